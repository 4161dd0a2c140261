// The page's views as the window shows them: the pattern fitted again for
// another fitting or a drawing of much another size, and kept as zoomed
// for a small change; each blank's size under it, clear of the names; the
// piece in space with the names the surface hides from the viewer told
// apart from those in front, as the window greys them.
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node --test web/tests/views.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { transformSync } from 'esbuild';
import { chooserOf, fittingsOf, formOf, loadCore } from './catalogue.mjs';
import { servedSite, type } from './browser.mjs';

let core, START, ALL, view3d;

before(async () => {
  core = await loadCore();
  const found = fittingsOf(core.catalogue());
  START = found.startUp;
  ALL = found.all;
  // The 3D view's module as the page's build makes it JavaScript.
  const source = readFileSync(new URL('../src/view3d.ts', import.meta.url), 'utf8');
  const { code } = transformSync(source, { loader: 'ts', format: 'esm', target: 'es2020' });
  view3d = await import(`data:text/javascript;base64,${Buffer.from(code).toString('base64')}`);
});

const { open } = servedSite();

// A fitting of one section, straight, with mitred ends (the page finds it
// by its parameters), and the elbow (its turn angle and gores).
const mitreOf = () => ALL.find((f) => f.parameters.filter((p) => p.kind === 'section').length === 1 &&
  f.parameters.some((p) => p.name === 'H'));
const elbowOf = () => ALL.find((f) => f.parameters.filter((p) => p.kind === 'section').length === 2 &&
  f.parameters.some((p) => p.kind === 'count' && p.name !== 'divisions'));

const viewBox = (page) => page.locator('#pattern svg').getAttribute('viewBox').then((v) => v.split(' ').map(Number));

async function shown(page) {
  await page.waitForSelector('body[data-ready=true]');
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The box the view takes once fitted (F).
async function fitted(page) {
  await page.focus('#pattern svg');
  await page.keyboard.press('f');
  return viewBox(page);
}

test('another fitting, or a much larger piece, is fitted; a small change keeps the zoom', async () => {
  const { page, errors } = await open();
  const elbow = elbowOf(), mitre = mitreOf();
  assert.ok(elbow && mitre, 'the catalogue has an elbow and a mitred duct');
  await page.click(chooserOf(elbow.id));
  await shown(page);
  await page.click(chooserOf(mitre.id));
  await shown(page);
  const chosen = await viewBox(page);
  assert.deepEqual(chosen, await fitted(page), 'the mitred duct shown in the elbow\'s zoom');
  // Zoomed out, then a small change: the zoom stays.
  await page.keyboard.press('-');
  const zoomed = await viewBox(page);
  const form = formOf(mitre.id);
  await type(page, `${form} input[name=S]`, '0.6');
  await shown(page);
  assert.deepEqual(await viewBox(page), zoomed);
  // Three times as long: fitted again.
  await type(page, `${form} input[name=H]`, '1500');
  await shown(page);
  const longer = await viewBox(page);
  assert.deepEqual(longer, await fitted(page));
  assert.ok(longer[2] > zoomed[2] * 1.5 || longer[3] > zoomed[3] * 1.5, `${longer} after ${zoomed}`);
  // And back to the start-up piece, fitted too.
  await page.click(chooserOf(START));
  await shown(page);
  assert.deepEqual(await viewBox(page), await fitted(page));
  assert.deepEqual(errors, []);
  await page.close();
});

// Typed while the piece in space shows: the pattern, shown again, is the
// last result's, fitted again if a change on the way asked for it.
test('the pattern shown again is the last result, fitted as any change on the way asked', async () => {
  const { page, errors } = await open();
  const mitre = mitreOf();
  const form = formOf(mitre.id);
  await page.click(chooserOf(mitre.id));
  await shown(page);
  const before = await viewBox(page);
  const cuts = () => page.locator('#pattern svg polygon.cut, #pattern svg polyline.cut').evaluateAll(
    (list) => list.map((p) => p.getAttribute('points')).join('|'));
  const drawn = await cuts();
  await page.click('#views button[data-view=solid]');
  // Three times as long (fitted again), then a little thicker (the zoom
  // kept): the first still asks for the fit.
  await type(page, `${form} input[name=H]`, '1500');
  await shown(page);
  await type(page, `${form} input[name=S]`, '0.6');
  await shown(page);
  await page.click('#views button[data-view=pattern]');
  await shown(page);
  const after = await viewBox(page);
  assert.notEqual(await cuts(), drawn);
  assert.deepEqual(after, await fitted(page));
  assert.ok(after[2] > before[2] * 1.5 || after[3] > before[3] * 1.5, `${after} after ${before}`);
  // What it shows is what the same texts show typed with the pattern in view.
  const shownThen = await cuts();
  await type(page, `${form} input[name=S]`, '0.5');
  await shown(page);
  await type(page, `${form} input[name=S]`, '0.6');
  await shown(page);
  assert.equal(await cuts(), shownThen);
  assert.deepEqual(errors, []);
  await page.close();
});

test('each blank\'s size shows under it, clear of every name', async () => {
  const { page, errors } = await open();
  for (const [id, units] of [[START, 'mm'], [mitreOf().id, 'in'], [elbowOf().id, 'in']]) {
    await page.selectOption('#units', units);
    await page.click(chooserOf(id));
    await shown(page);
    const { texts, blanks } = await page.evaluate(() => {
      const svg = document.querySelector('#pattern svg');
      const box = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
      return {
        texts: [...svg.querySelectorAll('text')].map((t) => ({ text: t.textContent, size: t.classList.contains('size'),
          ...box(t.getBoundingClientRect()) })),
        blanks: [...svg.querySelectorAll('.blank')].map((b) => box(b.getBoundingClientRect())),
      };
    });
    const sizes = texts.filter((t) => t.size);
    assert.ok(sizes.length >= 1, `${id}: no blank's size shown`);
    for (const s of sizes) {
      assert.match(s.text, units === 'in' ? /"$/ : / мм$/, id);
      // Under a blank, within its width.
      assert.ok(blanks.some((b) => s.top >= b.bottom - 1 && s.left >= b.left - 1 && s.right <= b.right + 1),
        `${id}: «${s.text}» under no blank`);
      for (const t of texts) {
        if (t === s) continue;
        const apart = s.right <= t.left || t.right <= s.left || s.bottom <= t.top || t.bottom <= s.top;
        assert.ok(apart, `${id}: «${s.text}» on «${t.text}»`);
      }
    }
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('in space the names behind the surface are told from those in front', () => {
  const mitre = mitreOf();
  // Three times as long as it is wide: no name of the bottom shows
  // through the open top.
  const answer = core.workOut({ fitting: mitre.id, parameters: { H: '1500' }, options: {} });
  assert.equal(answer.ok, true, answer.message);
  const { faces, names } = answer.solid;
  const all = faces.flat();
  const low = [0, 1, 2].map((k) => Math.min(...all.map((p) => p[k])));
  const high = [0, 1, 2].map((k) => Math.max(...all.map((p) => p[k])));
  const middle = [0, 1, 2].map((k) => (low[k] + high[k]) / 2);
  const size = Math.hypot(...[0, 1, 2].map((k) => high[k] - low[k]));
  const toward = view3d.towardViewer(view3d.FIRST_YAW, view3d.FIRST_PITCH);
  // Seen from above: the top's every name shows through the open end; of
  // the bottom's, those on the side away from the viewer are behind the
  // duct's near wall, those on the near side in front.
  assert.ok(toward[2] > 0);
  let behind = 0, before = 0;
  for (const [x, y, z, name] of names) {
    const hidden = view3d.hiddenBySurface(faces, [x, y, z], toward, size);
    const facing = ((x - middle[0]) * toward[0] + (y - middle[1]) * toward[1]) /
      Math.hypot(x - middle[0], y - middle[1]) / Math.hypot(toward[0], toward[1]);
    if (z > middle[2]) {
      assert.equal(hidden, false, name);
    } else if (facing < -0.3) {
      assert.equal(hidden, true, name);
      ++behind;
    } else if (facing > 0.3) {
      assert.equal(hidden, false, name);
      ++before;
    }
  }
  assert.ok(behind >= 4 && before >= 4, `${behind} behind, ${before} in front`);
  // From below, the other way about: the top's far names are behind.
  const below = view3d.towardViewer(view3d.FIRST_YAW, -view3d.FIRST_PITCH);
  const hiddenTop = names.filter(([x, y, z]) => z > middle[2] && view3d.hiddenBySurface(faces, [x, y, z], below, size));
  assert.ok(hiddenTop.length >= 4, `${hiddenTop.length} of the top's names hidden from below`);
});
