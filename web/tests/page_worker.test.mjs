// The page as a worker meets it, on a desk and on a phone: a refusal
// withdraws the result, what the page cannot read is refused as the command
// line refuses it, the shop options in force are always shown, every
// message has a Russian line, unsaved work is not lost without a question,
// the marking table keeps the strike order, fingers meet targets of 44 px,
// and the keyboard and screen readers reach every control.
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node --test web/tests/
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { catalogueFittings, chooserOf, formOf } from './catalogue.mjs';
import { DESK, servedSite, type } from './browser.mjs';

const CLI = process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli';
const PHONE = { width: 390, height: 844 };
// The start-up piece's and the two sections' fittings, and their forms.
let START, SECTIONS, R, G, ALL;

before(async () => {
  ({ startUp: START, sections: SECTIONS, all: ALL } = await catalogueFittings());
  [R, G] = [formOf(START), formOf(SECTIONS)];
});

const { open } = servedSite();

// What pertrak-cli writes to standard error for `args`, without the
// pointer to --help.
function cliRefusal(...args) {
  try {
    execFileSync(CLI, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    return e.stderr.toString().split('\n').filter((l) => l !== '' && !l.startsWith('Run with --help')).join('\n');
  }
  assert.fail(`pertrak-cli took ${args.join(' ')}`);
}

// The page's message once it shows one.
async function message(page, timeout = 5000) {
  await page.waitForSelector('#message:not([hidden])', { timeout });
  return page.textContent('#message');
}

async function noMessage(page) {
  await page.waitForSelector('#message[hidden]', { state: 'attached', timeout: 5000 });
}

// The page remade for what is typed, without waiting for its next frame.
async function settled(page) {
  await page.evaluate(() => window.pertrakPage.recalculate(false));
}

// Whether the 3D canvas has anything drawn on it.
function canvasInk(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('#solid canvas');
    if (canvas.width === 0 || canvas.height === 0) return 0;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let ink = 0;
    for (let i = 3; i < data.length; i += 4) ink += data[i] > 0 ? 1 : 0;
    return ink;
  });
}

const CYRILLIC = /[\u0400-\u04FF]/g;
const LATIN = /[A-Za-z]/g;
// A line a Russian reader reads: more Cyrillic letters than Latin ones.
function hasRussianLine(text) {
  return text.split('\n').some((line) => (line.match(CYRILLIC) ?? []).length > (line.match(LATIN) ?? []).length);
}

// The page asks for no JSON result, and for the piece in space only while
// its view shows; what it gets is the whole answer less those.
test('the piece in space is worked out once its view shows, and the answer is otherwise whole', async () => {
  const { page, errors } = await open();
  await page.click(chooserOf(SECTIONS));
  await type(page, `${G} input[name=H]`, '450');
  await page.evaluate(() => window.pertrakPage.recalculate(false));
  const answers = () => page.evaluate(() => {
    const p = window.pertrakPage;
    const full = p.core.workOut(p.request());
    const bare = p.core.workOut({ ...p.request(), result: false, solid: false });
    return { shown: p.current.last.answer, full, bare, wrong: p.core.workOut({ ...p.request(), solid: 'no' }) };
  });
  const { shown, full, bare, wrong } = await answers();
  assert.ok(full.ok && full.result && full.solid);
  assert.equal(shown.result, undefined);
  assert.equal(shown.solid, undefined);
  const { result, solid, ...rest } = full;
  assert.deepEqual(bare, rest);
  assert.deepEqual(shown, rest);
  assert.equal(wrong.ok, false);
  assert.equal(wrong.kind, 'usage');
  // Shown, the piece in space is the one typed; typed with it showing,
  // every answer carries it.
  await page.click('#views button[data-view=solid]');
  assert.ok(await canvasInk(page) > 0);
  assert.deepEqual((await answers()).shown.solid, solid);
  await type(page, `${G} input[name=H]`, '500');
  await page.evaluate(() => window.pertrakPage.recalculate(false));
  const now = await answers();
  assert.deepEqual(now.shown.solid, now.full.solid);
  assert.notDeepEqual(now.full.solid, solid);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a refusal withdraws the result shown, and says why', async () => {
  const { page, errors } = await open();
  await type(page, `${R} input[name=H]`, '350');
  await page.press(`${R} input[name=H]`, 'Enter');
  await page.click('#views button[data-view=solid]');
  await page.waitForFunction(() => document.querySelector('#report').textContent.includes('Заготовка'));
  assert.ok(await canvasInk(page) > 0);
  await type(page, `${R} input[name=B1]`, '100');
  await message(page);
  // Nothing of H = 350 stays: report, table, pattern, piece in space.
  assert.equal(await page.textContent('#report'), '');
  assert.equal(await page.locator('#table tr').count(), 0);
  assert.equal(await page.locator('#pattern svg *').count(), 0);
  assert.equal(await canvasInk(page), 0);
  const why = await page.locator('#withdrawn');
  assert.ok(await why.isVisible());
  assert.match(await why.textContent(), /Результат снят: значения изменены и не приняты/);
  // Put right, the result comes back and the note goes.
  await type(page, `${R} input[name=B1]`, '600');
  await noMessage(page);
  assert.ok(await page.locator('#withdrawn').isHidden());
  assert.ok((await page.textContent('#report')).includes('Заготовка'));
  assert.ok(await canvasInk(page) > 0);
  // The pattern, hidden meanwhile, is drawn as it is shown.
  await page.click('#views button[data-view=pattern]');
  assert.ok(await page.locator('#pattern svg polygon.cut').count() >= 1);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a sheet, a seam or the bench the page cannot take is refused as the command line refuses it, and marked', async () => {
  const general = ['--bottom', '600x500', '--top', 'd300', '--A3', '60', '--B3', '-40', '--H', '400', '--S', '0.5'];
  // [form, what is typed or ticked, the control marked, the command line's
  // arguments for the same, or null when its words are the page's own].
  const cases = [
    ['startUp', ['#shop input[name=sheet]', 'abc'], '#shop input[name=sheet]', ['--sheet', 'abc']],
    ['startUp', ['#shop input[name=sheet]', '1250'], '#shop input[name=sheet]', ['--sheet', '1250']],
    ['sections', ['#shop input[name=sheet]', '0.5x2500'], '#shop input[name=sheet]', [...general, '--sheet', '0.5x2500']],
    ['sections', [`${G} input[name=seam]`, ''], `${G} input[name=seam]`, null],
  ];
  for (const [fitting, [selector, typed], marked, args] of cases) {
    const { page, errors } = await open();
    if (fitting === 'sections') await page.click(chooserOf(SECTIONS));
    await page.click('#options summary');
    if (typed === true) await page.check(selector);
    else await page.fill(selector, typed);
    await settled(page);
    const said = await message(page);
    if (args) {
      // Its first line is the command line's, word for word.
      assert.equal(said.split('\n')[0], cliRefusal(...args).split('\n')[0], `${selector} ${typed}`);
    } else {
      assert.match(said, /^seam: /);
    }
    assert.ok(hasRussianLine(said), said);
    assert.equal(await page.getAttribute(marked, 'aria-invalid'), 'true', `${selector} ${typed}`);
    assert.ok(await page.locator('#withdrawn').isVisible());
    assert.equal(await page.textContent('#report'), '');
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('the shop options in force show on the form in one line, and a job\'s as soon as it opens', async () => {
  const { page, errors } = await open();
  const line = () => page.textContent('#shop-line');
  assert.equal(await line(), 'Параметры цеха: нет');
  await page.click('#options summary');
  await page.selectOption('#shop select[name=pieces]', '4');
  await page.selectOption(`${R} select[name=seam]`, 'I');
  await type(page, '#shop input[name=seam_first]', '10');
  await type(page, '#shop input[name=seam_second]', '10');
  await type(page, '#shop input[name=bottom]', '10');
  await type(page, '#shop input[name=top]', '8');
  await page.waitForFunction(() => document.querySelector('#shop-line').textContent.includes('по верху 8'));
  // The seam is the fitting's parameter, on its form: the line names the
  // shop's options alone.
  assert.equal(await line(), 'Параметры цеха: 4 детали; припуски: на шов 10, по низу 10, по верху 8 мм');
  // The line stays in sight with the options folded away.
  await page.click('#options summary');
  assert.ok(await page.locator('#shop-line').isVisible());
  assert.ok(await page.locator('#shop select[name=pieces]').isHidden());
  // A job's options are in the line as soon as it opens.
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-line-'));
  const job = join(folder, 'g.pertrak-job');
  writeFileSync(job, JSON.stringify({
    format: 'pertrak-job', version: 2, fitting: 'general',
    fields: { bottom: '700x500', top: 'd300', A3: '0', B3: '0', H: '450', S: '1' },
    options: { seam_deg: 270, divisions: 24, pieces: 2, sheet: [1250, 2500] },
  }));
  await page.setInputFiles('#open-job', job);
  await page.waitForFunction(() => document.querySelector('#shop-line').textContent.includes('лист'));
  assert.equal(await line(), 'Параметры цеха: 2 детали; лист 1250 × 2500');
  assert.deepEqual(errors, []);
  await page.close();
});

test('every message the page shows has a Russian line', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-ru-'));
  const job = (name, text) => {
    const path = join(folder, name);
    writeFileSync(path, text);
    return path;
  };
  // [form, [selector, text typed | true to tick | a job file to open]]
  const cases = [
    ['startUp', [`${R} input[name=B1]`, '100']],
    ['startUp', [`${R} input[name=S]`, '0']],
    ['startUp', [`${R} input[name=H]`, 'abc']],
    ['startUp', ['#shop input[name=seam_first]', '-3']],
    ['startUp', ['#shop input[name=bottom]', 'x']],
    ['startUp', ['#shop input[name=top]', '-1']],
    ['startUp', ['#shop input[name=sheet]', 'abc']],
    ['sections', [`${G} input[name=bottom]`, 'x']],
    ['sections', [`${G} input[name=top]`, 'd0']],
    ['sections', [`${G} input[name=S]`, '0']],
    ['sections', [`${G} input[name=H]`, '1']],
    ['sections', [`${G} input[name=seam]`, '']],
    ['sections', [`${G} input[name=divisions]`, '7']],
    ['startUp', ['job', job('v9.pertrak-job', '{"format": "pertrak-job", "version": 9}')]],
    ['startUp', ['job', job('broken.pertrak-job', '{"format": ')]],
    ['startUp', ['job', job('pieces.pertrak-job', JSON.stringify({ format: 'pertrak-job', version: 1,
      fields: { H: '300', S: '0.5', A1: '500', B1: '600', A2: '200', B2: '150', A3: '80', B3: '100' },
      options: { pieces: 3 } }))]],
    // A template over the page limit.
    ['startUp', ['pdf', { H: '20000', A1: '20000', B1: '20000', A2: '200', B2: '200', A3: '0', B3: '0' }]],
  ];
  const foreign = [];
  // One page for each form; each case is undone before the next.
  const pages = new Map();
  for (const [fitting, [selector, what]] of cases) {
    if (!pages.has(fitting)) {
      const opened = await open();
      if (fitting === 'sections') await opened.page.click(chooserOf(SECTIONS));
      await opened.page.click('#options summary');
      pages.set(fitting, opened);
    }
    const { page } = pages.get(fitting);
    let undo = async () => undefined;
    if (selector === 'job') {
      await page.setInputFiles('#open-job', what);
    } else if (selector === 'pdf') {
      const was = {};
      for (const [name, text] of Object.entries(what)) {
        was[name] = await page.inputValue(`${R} input[name=${name}]`);
        await page.fill(`${R} input[name=${name}]`, text);
      }
      await noMessage(page);
      await page.click('#downloads button[data-file=pdf]');
      undo = async () => {
        for (const [name, text] of Object.entries(was)) await page.fill(`${R} input[name=${name}]`, text);
      };
    } else if (what === true) {
      await page.check(selector);
      undo = () => page.uncheck(selector);
    } else {
      const was = await page.inputValue(selector);
      await type(page, selector, what);
      undo = () => page.fill(selector, was);
    }
    const said = await message(page, 30000);
    if (!hasRussianLine(said)) foreign.push(`${selector} ${what}: ${said}`);
    await undo();
    await page.evaluate(() => window.pertrakPage.recalculate(false));
    await noMessage(page);
  }
  for (const { page, errors } of pages.values()) {
    assert.deepEqual(errors, []);
    await page.close();
  }
  assert.deepEqual(foreign, []);
});

test('leaving the page with unsaved changes asks first', async () => {
  // Does leaving `page` for another address ask first? The question is
  // answered no, and then the page stays.
  const leaving = async (page) => {
    const asked = page.waitForEvent('dialog', { timeout: 3000 })
      .then(async (d) => {
        await d.dismiss();
        return d.type() === 'beforeunload';
      })
      .catch(() => false);
    const left = page.goto('about:blank', { timeout: 4000 }).then(() => true).catch(() => false);
    return { asked: await asked, left: await left };
  };
  const untouched = await open();
  assert.deepEqual(await leaving(untouched.page), { asked: false, left: true });
  await untouched.page.close();

  const { page, errors } = await open();
  await type(page, `${R} input[name=H]`, '350');
  // The title says so once the page has taken the typing in.
  await page.waitForFunction(() => document.title.startsWith('*'), null, { timeout: 3000 }).catch(() => {});
  assert.equal(await page.title(), '* Pertrak — развертка перехода');
  assert.deepEqual(await leaving(page), { asked: true, left: false });
  assert.equal(await page.inputValue(`${R} input[name=H]`), '350');
  // Saved as a job, it leaves without a question.
  await Promise.all([page.waitForEvent('download'), page.click('#downloads button[data-file=job]')]);
  assert.equal(await page.title(), 'Pertrak — развертка перехода');
  assert.deepEqual(errors, []);
  assert.deepEqual(await leaving(page), { asked: false, left: true });
  await page.close();
});

test('the marking table numbers each piece\'s steps first, in compact rows', async () => {
  for (const viewport of [DESK, PHONE]) {
    const { page, errors } = await open(viewport);
    await page.click('#options summary');
    await page.selectOption('#shop select[name=pieces]', '2');
    await page.click('#tabs button[data-tab=table]');
    await page.waitForSelector('#table tbody tr');
    const headers = await page.locator('#table thead th').allTextContents();
    assert.equal(headers[0], '№');
    const rows = await page.locator('#table tbody tr').evaluateAll((trs) =>
      trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
    // The marks: the rows whose second cell is the piece's number.
    const marks = rows.filter((cells) => /^\d+$/.test(cells[1]));
    assert.ok(marks.length > 10);
    // Counting from 1 in each piece, one more each row.
    marks.forEach((cells, k) => {
      const first = k === 0 || cells[1] !== marks[k - 1][1];
      assert.equal(Number(cells[0]), first ? 1 : Number(marks[k - 1][0]) + 1, cells.join(' '));
    });
    assert.deepEqual(marks.filter((c) => c[0] === '1').map((c) => c[1]), ['1', '2']);
    // The rows after the marks (blanks, areas, masses) have no step.
    assert.ok(rows.slice(marks.length).every((cells) => cells[0] === ''));
    // One line a row.
    const heights = await page.locator('#table tbody tr').evaluateAll((trs) =>
      trs.map((tr) => tr.getBoundingClientRect().height));
    assert.ok(Math.max(...heights) <= 22, `rows ${Math.max(...heights)} px high`);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('on a phone every control is at least 44 × 44 px, and no field covers another or the picture', async () => {
  const { page, errors } = await open(PHONE);
  // Every control a finger can meet in sight, for each form and each tab.
  const small = async (where) => page.evaluate((where) => {
    const found = [];
    const controls = document.querySelectorAll('button, select, input, summary, label.open-job, [tabindex="0"]');
    for (const control of controls) {
      // The file input is out of sight; its label is the button.
      if (control.type === 'file') continue;
      const r = control.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      if (r.width < 44 || r.height < 44) {
        found.push(`${where}: ${control.tagName} ${control.getAttribute('name') ?? control.textContent.trim().slice(0, 20)} ` +
          `${Math.round(r.width)}×${Math.round(r.height)}`);
      }
    }
    return found;
  }, where);
  await page.click('#options summary');
  const found = [...await small('start-up piece')];
  // Every form's fields lie inside its form, clear of its picture, and
  // none covers another.
  const overlaps = async (form) => page.locator(`${form} .field`).evaluateAll((labels) => {
    const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const apart = (a, b) => a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
    const form = labels[0].closest('form');
    const [f, picture] = [box(form), box(form.querySelector('.picture'))];
    const fields = labels.map((l) => ({ name: l.querySelector('[name]').name, r: box(l) }));
    const found = [];
    for (const a of fields) {
      if (a.r[0] < f[0] || a.r[2] > f[2] || a.r[1] < f[1] || a.r[3] > f[3]) found.push(`${a.name} leaves its form`);
      if (!apart(a.r, picture)) found.push(`${a.name} covers the picture`);
      for (const b of fields) if (a !== b && !apart(a.r, b.r)) found.push(`${a.name} covers ${b.name}`);
    }
    return { count: fields.length, found };
  });
  const startUp = await overlaps(R);
  assert.equal(startUp.count, 10);
  assert.deepEqual(startUp.found, []);
  await page.click(chooserOf(SECTIONS));
  await page.click('#views button[data-view=solid]');
  await page.click('#tabs button[data-tab=table]');
  found.push(...await small('two sections'));
  assert.deepEqual(found, []);
  const sections = await overlaps(G);
  // A field for every parameter the catalogue gives the fitting.
  assert.equal(sections.count, ALL.find((f) => f.id === SECTIONS).parameters.length);
  assert.deepEqual(sections.found, []);
  // And nothing scrolls sideways.
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  assert.deepEqual(errors, []);
  await page.close();
});

test('the keyboard reaches the job\'s file and turns the piece in space; every control has a name', async () => {
  const { page, errors } = await open();
  // The file input's focus is seen on its button.
  await page.focus('#downloads button[data-file=job]');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'open-job');
  const ring = await page.evaluate(() => {
    const label = document.querySelector('label.open-job');
    const style = getComputedStyle(label);
    const r = label.getBoundingClientRect();
    return { style: style.outlineStyle, width: Number.parseFloat(style.outlineWidth), w: r.width, h: r.height };
  });
  assert.notEqual(ring.style, 'none');
  assert.ok(ring.width >= 2 && ring.w > 40 && ring.h > 20, JSON.stringify(ring));

  // The piece in space: the arrows turn it, + and − zoom, F fits it again.
  await page.click('#views button[data-view=solid]');
  const canvas = page.locator('#solid canvas');
  await canvas.focus();
  const picture = () => canvas.evaluate((c) => c.toDataURL());
  const start = await picture();
  await page.keyboard.press('+');
  const near = await picture();
  assert.notEqual(near, start);
  await page.keyboard.press('f');
  assert.equal(await picture(), start);
  await page.keyboard.press('-');
  assert.notEqual(await picture(), start);
  assert.notEqual(await picture(), near);
  await page.keyboard.press('F');
  for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']) {
    const before = await picture();
    await page.keyboard.press(key);
    assert.notEqual(await picture(), before, key);
  }

  // Every control's accessible name, as a screen reader gets it.
  const client = await page.context().newCDPSession(page);
  const names = async () => {
    const { nodes } = await client.send('Accessibility.getFullAXTree');
    return nodes.filter((n) => !n.ignored && ['textbox', 'combobox', 'checkbox', 'button', 'image'].includes(n.role?.value))
      .map((n) => [n.role.value, n.name?.value ?? '']);
  };
  await page.click('#options summary');
  const startUp = await names();
  // A field is named by its label and what it measures.
  for (const [letter, meaning] of [['A1', 'сторона A нижнего сечения'], ['B2', 'сторона B верхнего сечения'],
    ['H', 'высота перехода'], ['S', 'толщина листа'], ['A3', 'смещение верхнего сечения вдоль A']]) {
    assert.ok(startUp.some(([role, name]) => role === 'textbox' && name === `${letter}, мм — ${meaning}`), letter);
  }
  assert.ok(startUp.some(([role, name]) => role === 'combobox' && /^Шов — /.test(name)));
  assert.ok(startUp.some(([role, name]) => role === 'textbox' && /второй кромке/.test(name)));
  assert.ok(startUp.some(([role, name]) => role === 'image' && /Переход в пространстве/.test(name)));
  await page.click(chooserOf(SECTIONS));
  const sections = await names();
  assert.ok(sections.some(([role, name]) => role === 'textbox' && /^Нижнее сечение — \S/.test(name)));
  assert.ok(sections.some(([role, name]) => role === 'textbox' && /^Верхнее сечение — \S/.test(name)));
  assert.ok(sections.some(([role, name]) => role === 'combobox' && /^Размеры — /.test(name)));
  const unnamed = [...startUp, ...sections].filter(([, name]) => name.trim() === '');
  assert.deepEqual(unnamed, []);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the sections\' form draws its schematic from the sizes typed, the seam where it is cut', async () => {
  const { page, errors } = await open();
  await page.click(chooserOf(SECTIONS));
  const drawing = page.locator(`${G} .picture svg`);
  await page.waitForSelector(`${G} .picture svg polyline.seam`);
  const names = () => drawing.locator('text').allTextContents();
  assert.ok((await names()).some((n) => /шов/.test(n)));
  assert.ok((await names()).some((n) => /^H 400/.test(n)));
  // The seam's ruling in plan starts on the bottom section's side that
  // faces the seam: a 600 × 500 rectangle's faces at 0° and 180° are 600
  // apart along A, at 90° and 270° 500 apart along B.
  const seamStart = async (degrees) => {
    await page.fill(`${G} input[name=seam]`, String(degrees));
    await settled(page);
    // The first seam line drawn is the plan's: its first point.
    const points = await drawing.locator('polyline.seam').first().getAttribute('points');
    return points.split(' ')[0].split(',').map(Number);
  };
  const [east, west, north, south] = [await seamStart(0), await seamStart(180), await seamStart(90), await seamStart(270)];
  assert.ok(Math.abs(east[0] - west[0] - 600) < 1e-6 && Math.abs(east[1] - west[1]) < 1e-6, `${east} ${west}`);
  // The drawing's y runs down the page.
  assert.ok(Math.abs(south[1] - north[1] - 500) < 1e-6 && Math.abs(north[0] - south[0]) < 1e-6, `${north} ${south}`);
  // A size that does not read keeps the drawing and says which, under it.
  const before = await drawing.innerHTML();
  await page.fill(`${G} input[name=H]`, '4x');
  await settled(page);
  const note = page.locator(`${G} .picture .schematic-note`);
  await note.waitFor({ state: 'visible' });
  assert.equal(await note.textContent(), 'Размеры не читаются (H): показана прежняя схема.');
  assert.equal(await drawing.innerHTML(), before);
  const [svgBox, noteBox] = [await drawing.boundingBox(), await note.boundingBox()];
  assert.ok(noteBox.y >= svgBox.y + svgBox.height - 0.5, 'the note is under the drawing');
  await page.fill(`${G} input[name=H]`, '450');
  await settled(page);
  assert.ok(await note.isHidden());
  assert.ok((await names()).some((n) => /^H 450/.test(n)));
  // Every name lies inside the drawing.
  const outside = await drawing.evaluate((svg) => {
    const box = svg.getBoundingClientRect();
    return [...svg.querySelectorAll('text')].map((t) => [t.textContent, t.getBoundingClientRect()])
      .filter(([, r]) => r.left < box.left - 0.5 || r.right > box.right + 0.5 || r.top < box.top - 0.5 || r.bottom > box.bottom + 0.5)
      .map(([text]) => text);
  });
  assert.deepEqual(outside, []);
  assert.deepEqual(errors, []);
  await page.close();
});
