// The page's pattern view in headless chromium: its names, captions and
// fold angles lie apart and inside the view, and it is used from the
// keyboard.
//   PERTRAK_SITE=build-web/site node --test web/tests/pattern.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { catalogueFittings, chooserOf, formOf, loadCore } from './catalogue.mjs';
import { servedSite, type } from './browser.mjs';

// The start-up piece's and the two sections' fittings, and their forms.
let START, SECTIONS, R, G;

before(async () => {
  ({ startUp: START, sections: SECTIONS } = await catalogueFittings());
  [R, G] = [formOf(START), formOf(SECTIONS)];
});

const { open } = servedSite();

// Waits until the pattern shows `captions` captions ("#k"), and fold
// angles or none as `folds` says, then gives every text's box as drawn and
// the view's, in CSS pixels.
async function texts(page, captions, folds) {
  await page.waitForFunction(([n, f]) => {
    const all = [...document.querySelectorAll('#pattern svg text')].map((t) => t.textContent);
    return all.filter((t) => t.startsWith('#')).length === n && all.some((t) => t.includes('ВВЕРХ')) === f;
  }, [captions, folds], { timeout: 5000 });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate(() => {
    const svg = document.querySelector('#pattern svg');
    const box = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
    return {
      view: box(svg.getBoundingClientRect()),
      texts: [...svg.querySelectorAll('text')].map((t) => ({ text: t.textContent, ...box(t.getBoundingClientRect()) })),
    };
  });
}

function assertApartAndInside({ view, texts }, what) {
  for (const [i, a] of texts.entries()) {
    assert.ok(a.left >= view.left && a.right <= view.right && a.top >= view.top && a.bottom <= view.bottom,
      `${what}: «${a.text}» leaves the view`);
    for (const b of texts.slice(i + 1)) {
      const apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
      assert.ok(apart, `${what}: «${a.text}» on «${b.text}»`);
    }
  }
}

async function fourAtIWithStrips(page) {
  await page.click('#options summary');
  await page.selectOption('#shop select[name=pieces]', '4');
  await page.selectOption(`${R} select[name=seam]`, 'I');
  for (const name of ['seam_first', 'seam_second', 'bottom']) await type(page, `#shop input[name=${name}]`, '10');
  await type(page, '#shop input[name=top]', '8');
}

test('names, captions and fold angles lie apart and inside the view', async () => {
  const { page, errors } = await open();
  await fourAtIWithStrips(page);
  assertApartAndInside(await texts(page, 4, false), 'four at I with strips');
  await page.check('#shop input[name=bench]');
  assertApartAndInside(await texts(page, 4, true), 'four at I with strips and folds');

  const six = { A1: '6000', B1: '6000', A2: '3000', B2: '2500', A3: '500', B3: '-400', H: '2000', S: '2' };
  await page.selectOption('#shop select[name=pieces]', '1');
  for (const name of ['seam_first', 'seam_second', 'bottom', 'top']) await type(page, `#shop input[name=${name}]`, '0');
  await page.selectOption(`${R} select[name=seam]`, '2-M2');
  for (const [name, text] of Object.entries(six)) await type(page, `${R} input[name=${name}]`, text);
  const sixMetres = await texts(page, 1, true);
  // The ten names, the caption, the three folds' angles, and as the
  // window shows them the blank's size under it and the note on the folds.
  assert.equal(sixMetres.texts.length, 10 + 1 + 3 + 2);
  assert.ok(sixMetres.texts.some((t) => /^[\d.]+ × [\d.]+ мм$/.test(t.text)), JSON.stringify(sixMetres.texts));
  assertApartAndInside(sixMetres, '6 m with folds');

  await page.uncheck('#shop input[name=bench]');
  await page.selectOption('#shop select[name=pieces]', '4');
  await page.click(chooserOf(SECTIONS));
  await texts(page, 4, false);
  // Another fitting is fitted as it is shown; a double click fits it again.
  await page.dblclick('#pattern svg');
  const general = await texts(page, 4, false);
  assert.ok(general.texts.length > 4 * 10, `${general.texts.length} texts in the general transition in four`);
  assertApartAndInside(general, 'the general transition in four');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the pattern takes the focus visibly, has a name and answers +, −, the arrows and F', async () => {
  const { page, errors } = await open();
  const svg = page.locator('#pattern svg');
  const name = await svg.getAttribute('aria-label');
  assert.ok(name && name.startsWith('Развертка'), name);
  // Reached with Tab.
  let reached = false;
  for (let i = 0; i < 80 && !reached; ++i) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement === document.querySelector('#pattern svg'));
  }
  assert.ok(reached, 'Tab never reaches the pattern');
  const outline = await page.evaluate(() => {
    const style = getComputedStyle(document.querySelector('#pattern svg'));
    return { style: style.outlineStyle, width: parseFloat(style.outlineWidth) };
  });
  assert.notEqual(outline.style, 'none');
  assert.ok(outline.width >= 2, `outline ${outline.width} px`);

  const box = async () => (await svg.getAttribute('viewBox')).split(' ').map(Number);
  const fitted = await box();
  const near = (a, b, what) => a.forEach((v, i) => assert.ok(Math.abs(v - b[i]) <= 1e-9 * fitted[2], `${what}: ${a} ≠ ${b}`));
  await page.keyboard.press('+');
  const [x1, y1, w1, h1] = await box();
  near([w1, h1], [fitted[2] * 0.8, fitted[3] * 0.8], 'zoomed in');
  // About the middle: the middle stays where it was.
  near([x1 + w1 / 2, y1 + h1 / 2], [fitted[0] + fitted[2] / 2, fitted[1] + fitted[3] / 2], 'the middle');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  const [x2, y2, w2, h2] = await box();
  near([x2, y2, w2, h2], [x1 + w1 * 0.1, y1 + h1 * 0.1, w1, h1], 'panned');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowUp');
  near(await box(), [x1, y1, w1, h1], 'panned back');
  await page.keyboard.press('-');
  await page.keyboard.press('-');
  const [, , w3] = await box();
  near([w3], [w1 * 1.25 * 1.25], 'zoomed out');
  await page.keyboard.press('f');
  near(await box(), fitted, 'fitted');
  // The page itself did not scroll with the arrows.
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

// The elbow's point names as drawn, each box on the screen, and how many
// labels its drawing has.
async function elbowNames(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate(() => {
    const svg = document.querySelector('#pattern svg');
    const box = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom, height: r.height });
    return [...svg.querySelectorAll('text.name')]
      .map((t) => ({ text: t.textContent, x: +t.getAttribute('x'), y: -t.getAttribute('y'),
        ...box(t.getBoundingClientRect()) }));
  });
}

test('the elbow\'s crowded names are left out at the fitted view and come back zoomed in', async () => {
  const { page, errors } = await open();
  const { all } = await catalogueFittings();
  const elbow = all.find((f) => f.parameters.filter((p) => p.kind === 'section').length === 2 &&
    f.parameters.some((p) => p.kind === 'count' && p.name !== 'divisions'));
  assert.ok(elbow, 'the catalogue has an elbow');
  await page.click(chooserOf(elbow.id));
  const form = formOf(elbow.id);
  await type(page, `${form} input[name=section]`, 'd400');
  await type(page, `${form} input[name=gores]`, '5');
  await page.waitForSelector('body[data-ready=true]');
  // The drawing's labels: every gore's point names and its caption.
  const core = await loadCore();
  const answer = core.workOut({ fitting: elbow.id, parameters: { section: 'd400', gores: '5' }, options: {} });
  assert.ok(answer.ok, JSON.stringify(answer));
  const points = answer.scene.labels.filter((l) => l.kind === 'point');
  await page.dblclick('#pattern svg');
  const fitted = await elbowNames(page);
  // The captions stay where the fitted view placed them, as large as the
  // drawing; a point's name keeps clear of them and of the other names.
  for (const [i, a] of fitted.entries()) {
    for (const b of fitted.slice(i + 1)) {
      if (a.text.startsWith('#') && b.text.startsWith('#')) continue;
      const apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
      assert.ok(apart, `fitted: «${a.text}» on «${b.text}»`);
    }
  }
  const shownPoints = fitted.filter((t) => points.some((l) => l.text === t.text));
  assert.ok(shownPoints.length < points.length, `${shownPoints.length} of ${points.length} names shown at the fitted view`);
  assert.ok(shownPoints.length > 0, 'no name shown at the fitted view');
  const heights = shownPoints.map((t) => t.height);

  // Zoomed in on the first gore: every one of its names shows, as high on
  // the screen as before.
  const gore = answer.scene.paths.find((p) => p.closed) ?? answer.scene.paths[0];
  const xs = gore.points.map(([x]) => x), ys = gore.points.map(([, y]) => y);
  const middle = [(Math.min(...xs) + Math.max(...xs)) / 2, (Math.min(...ys) + Math.max(...ys)) / 2];
  // The gore's middle dragged to the view's middle, then zoomed in about
  // it as far as keeps the whole gore (and a tenth more) in the view.
  const toScreen = (point) => page.evaluate(([x, y]) => {
    const svg = document.querySelector('#pattern svg');
    const p = svg.createSVGPoint();
    p.x = x; p.y = -y;
    const s = p.matrixTransform(svg.getScreenCTM());
    return [s.x, s.y];
  }, point);
  const from = await toScreen(middle);
  const view = await page.locator('#pattern svg').boundingBox();
  await page.mouse.move(from[0], from[1]);
  await page.mouse.down();
  await page.mouse.move(view.x + view.width / 2, view.y + view.height / 2, { steps: 5 });
  await page.mouse.up();
  const { at, steps } = await page.evaluate(([[x, y], corners]) => {
    const svg = document.querySelector('#pattern svg');
    const m = svg.getScreenCTM();
    const screen = ([px, py]) => {
      const p = svg.createSVGPoint();
      p.x = px; p.y = -py;
      const s = p.matrixTransform(m);
      return [s.x, s.y];
    };
    const [mx, my] = screen([x, y]);
    const [[l, t], [r, b]] = corners.map(screen);
    const v = svg.getBoundingClientRect();
    const room = Math.min((mx - v.left) / (mx - Math.min(l, r)), (v.right - mx) / (Math.max(l, r) - mx),
      (my - v.top) / (my - Math.min(t, b)), (v.bottom - my) / (Math.max(t, b) - my)) / 1.1;
    return { at: [mx, my], steps: Math.floor(Math.log(room) / Math.log(1.15)) };
  }, [middle, [[Math.min(...xs), Math.max(...ys)], [Math.max(...xs), Math.min(...ys)]]]);
  assert.ok(steps >= 2, `the first gore can be zoomed in only ${steps} steps`);
  await page.mouse.move(at[0], at[1]);
  for (let i = 0; i < steps; ++i) await page.mouse.wheel(0, -100);
  const zoomed = await elbowNames(page);
  const inGore = (l) => gore.points.some(([x, y]) => Math.hypot(x - l.at[0], y - l.at[1]) < 1e-6);
  // The gores' names repeat: a name shown is the one of the point it is
  // nearest among those of its text.
  const goreNames = points.filter(inGore);
  assert.ok(goreNames.length > 0, 'the first gore has no names');
  const distance = (l, t) => Math.hypot(l.at[0] - t.x, l.at[1] - t.y);
  for (const name of goreNames) {
    const same = points.filter((l) => l.text === name.text);
    const shown = zoomed.some((t) => t.text === name.text &&
      same.every((l) => distance(name, t) <= distance(l, t)));
    assert.ok(shown, `«${name.text}» of the first gore not shown zoomed in: ${zoomed.map((t) => t.text)}`);
  }
  const pointTexts = new Set(points.map((l) => l.text));
  for (const t of zoomed.filter((z) => pointTexts.has(z.text))) {
    assert.ok(Math.abs(t.height - heights[0]) < 1, `«${t.text}» ${t.height} px high zoomed in, ${heights[0]} px fitted`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});
