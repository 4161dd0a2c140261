// The page in headless chromium, typed as a person would, against
// pertrak-cli: the same report lines, refusals with their message and the
// focus on the field.
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node --test web/tests/
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { catalogueFittings, chooserOf, formOf } from './catalogue.mjs';
import { servedSite, type } from './browser.mjs';

const CLI = process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli';
const CHECK_DXF = fileURLToPath(new URL('../../tests/check_dxf.py', import.meta.url));
// The start-up piece's and the two sections' fittings, and their forms.
let START, SECTIONS, R, G;

before(async () => {
  ({ startUp: START, sections: SECTIONS } = await catalogueFittings());
  [R, G] = [formOf(START), formOf(SECTIONS)];
});

const site = servedSite();
const { open } = site;

function cli(...args) {
  return execFileSync(CLI, args, { encoding: 'utf8' }).trimEnd().split('\n');
}

async function reportLines(page) {
  return (await page.textContent('#report')).split('\n');
}

// Waits until the report reads `lines` (the page remakes it on the next
// frame after a keystroke), then returns what it reads.
async function reportReads(page, lines) {
  await page.waitForFunction((text) => document.querySelector('#report').textContent === text, lines.join('\n'),
    { timeout: 5000 }).catch(() => undefined);
  return reportLines(page);
}

test('the start-up piece, typed, reads as pertrak-cli prints it', async () => {
  const { page, errors } = await open();
  const fields = { H: '310', S: '0,8', A1: '520', B1: '610', A2: '210', B2: '160', A3: '75', B3: '-90' };
  for (const [name, text] of Object.entries(fields)) await type(page, `${R} input[name=${name}]`, text);
  const args = Object.entries(fields).flatMap(([name, text]) => [`--${name}`, text.replace(',', '.')]);
  const expected = cli(...args);
  assert.deepEqual(await reportReads(page, expected), expected);
  // With shop options: four pieces with strips.
  await page.click('#options summary');
  await page.selectOption('#shop select[name=pieces]', '4');
  await type(page, '#shop input[name=bottom]', '8');
  const pieces = cli(...args, '--pieces', '4', '--bottom-allowance', '8');
  assert.deepEqual(await reportReads(page, pieces), pieces);
  assert.deepEqual(errors, []);
  await page.close();
});

test('an offset rectangle-to-circle piece reads as pertrak-cli prints it', async () => {
  const { page, errors } = await open();
  await page.click(chooserOf(SECTIONS));
  await type(page, `${G} input[name=top]`, 'd320');
  await type(page, `${G} input[name=A3]`, '75');
  await type(page, `${G} input[name=B3]`, '-55');
  await type(page, `${G} input[name=seam]`, '90');
  const general = cli('--bottom', '600x500', '--top', 'd320', '--A3', '75', '--B3', '-55', '--H', '400', '--S', '0.5',
    '--seam', '90');
  assert.deepEqual(await reportReads(page, general), general);
  assert.ok(await page.locator('#pattern svg polygon.cut').count() >= 1);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a bad value is named, marked, and Enter takes the focus to it', async () => {
  const { page } = await open();
  await type(page, `${R} input[name=B1]`, '100');
  // The page remade for all that is typed: the emptied field's own
  // refusal may show a frame before the digits come.
  await page.evaluate(() => window.pertrakPage.recalculate(false));
  await page.waitForSelector('#message:not([hidden])');
  const message = await page.textContent('#message');
  let refused = '';
  try {
    cli('--B1', '100');
  } catch (e) {
    refused = e.stderr.toString().trimEnd();
  }
  assert.equal(message, refused);
  assert.equal(await page.getAttribute(`${R} input[name=B1]`, 'aria-invalid'), 'true');
  await page.focus(`${R} input[name=H]`);
  await page.press(`${R} input[name=H]`, 'Enter');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('name')), 'B1');
  await page.close();
});

test('the files saved are the ones pertrak-cli writes', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-web-'));
  const save = async (file) => {
    const [saved] = await Promise.all([page.waitForEvent('download'), page.click(`#downloads button[data-file=${file}]`)]);
    const path = join(folder, saved.suggestedFilename());
    await saved.saveAs(path);
    return path;
  };
  await page.click('#options summary');
  await page.selectOption('#shop select[name=pieces]', '2');
  await type(page, '#shop input[name=top]', '6');
  const svg = await save('svg');
  const script = await save('script');
  const dxf = await save('dxf');
  assert.equal(basename(svg), '300x0.5x500x600x200x150x80x100.svg');
  execFileSync(resolve(CLI), ['--pieces', '2', '--top-allowance', '6', '--svg', 'cli.svg', '--scr', '--osmode', '4133'],
    { cwd: folder });
  assert.equal(readFileSync(svg, 'utf8'), readFileSync(join(folder, 'cli.svg'), 'utf8'));
  assert.equal(readFileSync(script, 'utf8'), readFileSync(join(folder, '300x0.5x500x600x200x150x80x100.scr'), 'utf8'));
  const checked = JSON.parse(execFileSync('/usr/bin/python3', [CHECK_DXF, dxf], { encoding: 'utf8' }));
  assert.equal(checked.errors, 0);
  assert.deepEqual(checked.closed, [true, true]);
  assert.ok(checked.entities.includes('LINE:MARK') && checked.texts.includes('#1') && checked.texts.includes('M2'));
  // The same vertices as the native DXF's.
  execFileSync(resolve(CLI), ['--pieces', '2', '--top-allowance', '6', '--dxf', 'cli.dxf'], { cwd: folder });
  const native = JSON.parse(execFileSync('/usr/bin/python3', [CHECK_DXF, join(folder, 'cli.dxf')], { encoding: 'utf8' }));
  assert.deepEqual(checked.vertices, native.vertices);
  assert.deepEqual(checked.texts, native.texts);
  assert.deepEqual(errors, []);
  await page.close();
});

test('once loaded, the page works offline', async () => {
  const context = await site.browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  await page.goto(site.address);
  await page.waitForSelector('body[data-ready=true]');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('body[data-ready=true]');
  await type(page, `${R} input[name=H]`, '350');
  const expected = cli('--H', '350');
  assert.deepEqual(await reportReads(page, expected), expected);
  await context.close();
});

test('jobs open and save as the window keeps them', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-job-'));
  const job = join(folder, 'g.pertrak-job');
  writeFileSync(job, JSON.stringify({
    format: 'pertrak-job', version: 2, fitting: 'general',
    fields: { bottom: '700x500r60', top: 'o400x200', A3: '-80', B3: '120', H: '450', S: '1' },
    options: { seam_deg: 30, divisions: 12, pieces: 2, top_allowance: 5 },
  }));
  await page.setInputFiles('#open-job', job);
  const expected = cli('--job', job);
  assert.deepEqual(await reportReads(page, expected), expected);
  assert.equal(await page.inputValue(`${G} input[name=bottom]`), '700x500r60');
  assert.equal(await page.inputValue(`${G} input[name=divisions]`), '12');
  // Saved again, it opens in the native program to the same report.
  await type(page, `${G} input[name=H]`, '460');
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#downloads button[data-file=job]')]);
  const again = join(folder, saved.suggestedFilename());
  await saved.saveAs(again);
  assert.equal(basename(again), '700x500r60xo400x200x-80x120x460x1.pertrak-job');
  const reread = cli('--job', again);
  assert.deepEqual(await reportReads(page, reread), reread);
  // A damaged job changes nothing and says why.
  writeFileSync(job, '{"format": "pertrak-job", "version": 9}');
  await page.setInputFiles('#open-job', job);
  await page.waitForSelector('#message:not([hidden])');
  // In Russian first, then as the command line says it.
  const [russian, english] = (await page.textContent('#message')).split('\n');
  assert.match(russian, /^Задание не открыто: версия задания \[9\] не поддерживается/);
  assert.match(english, /^job version \[9\] is not supported/);
  assert.equal(await page.inputValue(`${G} input[name=H]`), '460');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the 1:1 template has the native page plan and texts', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-pdf-'));
  await page.click('#options summary');
  await page.selectOption('#shop select[name=pieces]', '2');
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#downloads button[data-file=pdf]')]);
  const pdf = join(folder, saved.suggestedFilename());
  await saved.saveAs(pdf);
  execFileSync(resolve(CLI), ['--pieces', '2', '--pdf', 'cli.pdf'], { cwd: folder });
  const info = (file) => execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  const pages = (text) => text.match(/^Pages:\s+(\d+)/m)[1];
  const size = (file) => execFileSync('pdfinfo', ['-f', '1', '-l', '99', file], { encoding: 'utf8' })
    .split('\n').filter((l) => /^Page +\d+ size/.test(l)).map((l) => l.replace(/^Page +\d+ size:\s+/, '').replace(/ \(A4\)/, ''));
  assert.equal(pages(info(pdf)), pages(info(join(folder, 'cli.pdf'))));
  const ours = size(pdf).map((s) => s.split(' x ').map((v) => Math.round(Number.parseFloat(v))).join('x'));
  const theirs = size(join(folder, 'cli.pdf')).map((s) => s.split(' x ').map((v) => Math.round(Number.parseFloat(v))).join('x'));
  assert.deepEqual(ours, theirs);
  const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
  for (const expected of ['Pertrak — развертка 300x0.5x500x600x200x150x80x100', 'Заготовки: #1', 'Контрольный квадрат 50 × 50 мм.',
    'ряд 1 из', '50 мм — проверьте, что принтер не изменил масштаб']) {
    assert.ok(text.includes(expected), expected);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('the marking card has the native card\'s pages and rows', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-card-'));
  await page.click('#options summary');
  await page.selectOption('#shop select[name=pieces]', '2');
  for (const [name, value] of [['seam_first', '10'], ['seam_second', '10'], ['bottom', '8'], ['top', '8']]) {
    await type(page, `#shop input[name=${name}]`, value);
  }
  await page.check('#shop input[name=bench]');
  await page.waitForTimeout(300);
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#downloads button[data-file=card]')]);
  const card = join(folder, saved.suggestedFilename());
  await saved.saveAs(card);
  assert.equal(basename(card), '300x0.5x500x600x200x150x80x100.card.pdf');
  execFileSync(resolve(CLI), ['--bench', '--pieces', '2', '--seam-allowance', '10,10', '--bottom-allowance', '8',
    '--top-allowance', '8', '--card', 'cli.pdf'], { cwd: folder });
  const pages = (file) => execFileSync('pdfinfo', [file], { encoding: 'utf8' }).match(/^Pages:\s+(\d+)/m)[1];
  // A page a piece, as the native card has it.
  assert.equal(pages(join(folder, 'cli.pdf')), '2');
  assert.equal(pages(card), '2');
  // The same rows: the job, the blank, the steps, folds and checks.
  const rows = (file) => execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' })
    .split('\n').map((l) => l.trim()).filter((l) => l.length > 12).sort();
  assert.ok(rows(card).length > 40);
  assert.deepEqual(rows(card), rows(join(folder, 'cli.pdf')));
  assert.deepEqual(errors, []);
  await page.close();
});
