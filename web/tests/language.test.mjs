// The page in English beside Russian: the switch in the heading, kept in
// the browser; in English every text the page shows is English (the
// page's own, from the core's catalogue, and the core's), except the
// point names, which are the same in both, and the files saved are
// pertrak-cli's in English; switching back brings the Russian page back
// as it was. The module takes a request's language as
// "lang" and refuses any other.
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node --test web/tests/language.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chooserOf, fittingsOf, formOf, loadCore } from './catalogue.mjs';
import { servedSite, type } from './browser.mjs';

const CLI = resolve(process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli');
const CHECK_DXF = fileURLToPath(new URL('../../tests/check_dxf.py', import.meta.url));
let core, START, FITTINGS;

before(async () => {
  core = await loadCore();
  const found = fittingsOf(core.catalogue());
  START = found.startUp;
  FITTINGS = found.all.map((f) => f.id);
});

const { open } = servedSite();

function cli(args, cwd) {
  return execFileSync(CLI, args, { encoding: 'utf8', cwd }).trimEnd().split('\n');
}

// The texts of `text` with a Cyrillic letter that is no point name: a
// point is н or в with its number and primes (н0, в12'), or the letter
// alone.
function russianIn(text) {
  const left = text.replace(/(?<![\p{L}\p{N}])[нв]\d*'*(?![\p{L}])/gu, '');
  const found = [];
  for (const m of left.matchAll(/[^\n]*[\u0400-\u04FF][^\n]*/g)) found.push(m[0].trim());
  return found;
}

// Everything the page shows or names: its visible text, its title, and
// every title, placeholder, accessible name, picture's words and option,
// shown or not. The language switch is left out: it names each language
// in its own, for a reader of either to find.
function pageWords(page) {
  return page.evaluate(() => {
    const language = document.getElementById('language');
    language.hidden = true;
    const words = [document.title, document.body.innerText];
    language.hidden = false;
    for (const element of document.querySelectorAll('body *')) {
      if (language.contains(element)) continue;
      for (const name of ['title', 'placeholder', 'aria-label', 'alt']) {
        const v = element.getAttribute(name);
        if (v) words.push(`${element.tagName.toLowerCase()}[${name}]: ${v}`);
      }
      if (element instanceof HTMLOptionElement) words.push(`option: ${element.text}`);
    }
    return words.join('\n');
  });
}

async function speak(page, lang) {
  await page.click(`#language button[data-lang=${lang}]`);
  await page.waitForFunction((l) => document.documentElement.lang === l, lang);
}

// The report, the table and both views of the fitting shown, each looked
// at, with the bench's figures and without where the fitting has them.
async function everyView(page) {
  let words = '';
  await page.click('#options summary');
  const bench = page.locator('#shop input[name=bench]');
  for (const withBench of (await bench.isVisible()) ? [false, true] : [false]) {
    await bench.setChecked(withBench, { force: true });
    await page.evaluate(() => window.pertrakPage.recalculate(false));
    for (const tab of ['report', 'table']) {
      await page.click(`#tabs button[data-tab=${tab}]`);
      for (const view of ['pattern', 'solid']) {
        await page.click(`#views button[data-view=${view}]`);
        words += `${await pageWords(page)}\n`;
      }
    }
  }
  await bench.setChecked(false, { force: true });
  await page.evaluate(() => window.pertrakPage.recalculate(false));
  await page.click('#tabs button[data-tab=report]');
  await page.click('#views button[data-view=pattern]');
  await page.click('#options summary');
  return words;
}

test('the module answers in the language a request names, and refuses any other', () => {
  for (const lang of ['de', 'EN', '', 1, null, ['en']]) {
    const answer = core.workOut({ fitting: START, parameters: {}, options: {}, lang });
    assert.equal(answer.ok, false, JSON.stringify(lang));
    assert.equal(answer.field, 'lang', JSON.stringify(lang));
    assert.match(answer.message, /give ru or en/);
    assert.equal(core.workOut({ action: 'catalogue', lang }).ok, false, JSON.stringify(lang));
  }
  const russian = core.workOut({ fitting: START, parameters: {}, options: {}, lang: 'ru' });
  assert.deepEqual(russian.lines, core.workOut({ fitting: START, parameters: {}, options: {} }).lines);
  assert.deepEqual(russian.lines, cli([START]));
  const english = core.workOut({ fitting: START, parameters: {}, options: {}, lang: 'en' });
  assert.deepEqual(english.lines, cli([START, '--lang', 'en']));
  // The page's own texts from the catalogue; a template filled as the core fills one.
  const said = core.workOut({ action: 'say', lang: 'en', texts: ['Расчет', ['Шаблон не сохранен: {}', 'why']] });
  assert.deepEqual(said.texts, ['Calculation', 'Template not saved: why']);
  const same = core.workOut({ action: 'say', texts: ['Расчет', ['Шаблон не сохранен: {}', 'why']] });
  assert.deepEqual(same.texts, ['Расчет', 'Шаблон не сохранен: why']);
  assert.equal(core.workOut({ action: 'say', texts: [['a', 'b', 'c', 'd', 'e', 'f']] }).ok, false);
  assert.equal(core.workOut({ action: 'say', texts: 'Расчет' }).ok, false);
});

test('in English the page shows no Russian but the point names, for every fitting', async () => {
  const { page, errors } = await open();
  await speak(page, 'en');
  const left = [];
  for (const id of FITTINGS) {
    await page.click(chooserOf(id));
    await page.waitForSelector('body[data-ready=true]');
    for (const words of russianIn(await everyView(page))) left.push(`${id}: ${words}`);
    // The report is the command line's in English.
    assert.deepEqual((await page.textContent('#report')).split('\n'), cli([id, '--lang', 'en']), id);
  }
  assert.deepEqual([...new Set(left)], []);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a refusal in English shows its English message, not the Russian line', async () => {
  const { page } = await open();
  await speak(page, 'en');
  await page.click(chooserOf(START));
  await type(page, `${formOf(START)} input[name=B1]`, '100');
  const answer = core.workOut({ fitting: START, parameters: { B1: '100' }, options: {}, lang: 'en' });
  assert.equal(answer.ok, false);
  // The message once the page has caught up with the last keystroke.
  const expected = `${answer.field}: ${answer.message}`;
  await page.waitForFunction((text) => document.querySelector('#message').textContent === text, expected,
    { timeout: 5000 }).catch(() => undefined);
  assert.equal(await page.textContent('#message'), expected);
  assert.deepEqual(russianIn(await page.textContent('#withdrawn')), []);
  await page.close();
});

test('switching back brings the Russian page back as it was', async () => {
  const { page, errors } = await open();
  const russian = [];
  for (const id of FITTINGS) {
    await page.click(chooserOf(id));
    russian.push(await pageWords(page));
  }
  await page.click(chooserOf(FITTINGS[0]));
  await speak(page, 'en');
  await speak(page, 'ru');
  for (const [k, id] of FITTINGS.entries()) {
    await page.click(chooserOf(id));
    assert.equal(await pageWords(page), russian[k], id);
  }
  assert.equal(await page.getAttribute('#language button[data-lang=ru]', 'aria-pressed'), 'true');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the language chosen is kept in the browser, Russian without a choice', async () => {
  const { page } = await open();
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
  assert.equal(await page.getAttribute('#language button[data-lang=ru]', 'aria-pressed'), 'true');
  await speak(page, 'en');
  await page.reload();
  await page.waitForSelector('body[data-ready=true]');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  assert.equal(await page.getAttribute('#language button[data-lang=en]', 'aria-pressed'), 'true');
  assert.deepEqual(russianIn(await pageWords(page)), []);
  // The fitting the page opens with, in the language kept.
  const shown = await page.getAttribute('#fittings button[aria-pressed=true]', 'data-fitting');
  assert.deepEqual((await page.textContent('#report')).split('\n'), cli([shown, '--lang', 'en']));
  await speak(page, 'ru');
  await page.reload();
  await page.waitForSelector('body[data-ready=true]');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
  assert.deepEqual((await page.textContent('#report')).split('\n'), cli([shown]));
  await page.close();
});

test('the template and the marking card saved in English are the native ones in English', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-en-'));
  await speak(page, 'en');
  await page.click(chooserOf(START));
  await page.click('#options summary');
  await page.selectOption('#shop select[name=pieces]', '2');
  await page.check('#shop input[name=bench]');
  await page.evaluate(() => window.pertrakPage.recalculate(false));
  const save = async (file) => {
    const [saved] = await Promise.all([page.waitForEvent('download'), page.click(`#downloads button[data-file=${file}]`)]);
    const path = join(folder, `page-${saved.suggestedFilename()}`);
    await saved.saveAs(path);
    return path;
  };
  // The native writer sets "fl" and the like as ligatures: read as their letters.
  const text = (file) => execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).normalize('NFKC');
  const rows = (file) => text(file).split('\n').map((l) => l.trim()).filter((l) => l.length > 12).sort();
  const args = [START, '--lang', 'en', '--pieces', '2', '--bench'];
  cli([...args, '--pdf', 'cli.pdf', '--card', 'cli.card.pdf'], folder);
  const template = await save('pdf');
  assert.deepEqual(russianIn(text(template)), []);
  // The overview's heading and plan and the tiles' headings read as the native template's.
  const native = new Set(rows(join(folder, 'cli.pdf')));
  for (const row of rows(template).filter((r) => r.startsWith('Pertrak') || r.startsWith('Full-size'))) {
    assert.ok(native.has(row), row);
  }
  const card = await save('card');
  assert.deepEqual(russianIn(text(card)), []);
  assert.deepEqual(rows(card), rows(join(folder, 'cli.card.pdf')));
  assert.deepEqual(errors, []);
  await page.close();
});

test('the drawings saved in English are the ones pertrak-cli writes in English, for every fitting', async () => {
  const { page, errors } = await open();
  await speak(page, 'en');
  for (const id of FITTINGS) {
    const folder = mkdtempSync(join(tmpdir(), `pertrak-en-${id}-`));
    await page.click(chooserOf(id));
    await page.waitForSelector('body[data-ready=true]');
    const save = async (file) => {
      const [saved] = await Promise.all([page.waitForEvent('download'), page.click(`#downloads button[data-file=${file}]`)]);
      const path = join(folder, `page-${saved.suggestedFilename()}`);
      await saved.saveAs(path);
      return path;
    };
    const svg = await save('svg');
    const script = await save('script');
    const dxf = await save('dxf');
    cli([id, '--lang', 'en', '--svg', 'cli.svg', '--dxf', 'cli.dxf', '--scr', '--osmode', '4133'], folder);
    // The texts, each where the drawing has it: the coordinates' last
    // digits may differ between WebAssembly and the native build but for
    // the start-up piece.
    const svgTexts = (file) => [...readFileSync(file, 'utf8').matchAll(/<(title|desc|text)\b[^>]*>([^<]*)</g)]
      .map((m) => m[2]);
    assert.ok(svgTexts(svg).length > 2, id);
    assert.deepEqual(svgTexts(svg), svgTexts(join(folder, 'cli.svg')), id);
    const dxfTexts = (file) => JSON.parse(execFileSync('/usr/bin/python3', [CHECK_DXF, file], { encoding: 'utf8' })).texts;
    assert.deepEqual(dxfTexts(dxf), dxfTexts(join(folder, 'cli.dxf')), id);
    assert.deepEqual(russianIn(readFileSync(svg, 'utf8')), [], id);
    if (id === START) {
      assert.equal(readFileSync(svg, 'utf8'), readFileSync(join(folder, 'cli.svg'), 'utf8'));
      assert.equal(readFileSync(script, 'utf8'), readFileSync(join(folder, basename(script).replace(/^page-/, '')), 'utf8'));
    }
  }
  assert.deepEqual(errors, []);
  await page.close();
});
