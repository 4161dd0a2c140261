// The files the page saves against the ones pertrak-cli writes: the 1:1
// template's overview prints the report's lines as the native overview
// does, and says as it does how many it leaves out; and a job saved with
// the bench's figures opens again, in the page and in the command line,
// to the same report.
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node --test web/tests/files.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { catalogueFittings, chooserOf, formOf } from './catalogue.mjs';
import { servedSite } from './browser.mjs';

const CLI = resolve(process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli');
// The start-up piece's and the two sections' fittings, and their forms.
let START, SECTIONS, R, G;

before(async () => {
  ({ startUp: START, sections: SECTIONS } = await catalogueFittings());
  [R, G] = [formOf(START), formOf(SECTIONS)];
});

const { open } = servedSite();

function cli(args, cwd) {
  return execFileSync(CLI, args, { encoding: 'utf8', cwd }).trimEnd().split('\n');
}

async function save(page, file, folder) {
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click(`#downloads button[data-file=${file}]`)]);
  const path = join(folder, saved.suggestedFilename());
  await saved.saveAs(path);
  return path;
}

async function reportReads(page, lines) {
  await page.waitForFunction((text) => document.querySelector('#report').textContent === text, lines.join('\n'),
    { timeout: 5000 }).catch(() => undefined);
  return (await page.textContent('#report')).split('\n');
}

// The lines of the overview page (the first) as pdftotext reads them.
function overview(pdf) {
  return execFileSync('pdftotext', ['-f', '1', '-l', '1', pdf, '-'], { encoding: 'utf8' })
    .split('\n').map((line) => line.trim()).filter((line) => line !== '');
}

test('the template\'s overview prints the native overview\'s report lines', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-overview-'));
  // The start-up piece, then others typed over it.
  const typed = {};
  for (const fields of [{}, { H: '350', A3: '40', B3: '-60' }, { A1: '1200', B1: '1800', S: '1.5' }]) {
    for (const [name, text] of Object.entries(fields)) {
      await page.fill(`${R} input[name=${name}]`, text);
      typed[name] = text;
    }
    const args = Object.entries(typed).flatMap(([name, text]) => [`--${name}`, text]);
    // The report as the command line prints it, after its two blank sizes.
    const report = cli(args, folder).slice(2);
    await reportReads(page, cli(args, folder));
    const ours = await save(page, 'pdf', folder);
    cli([...args, '--pdf', 'native.pdf'], folder);
    // The report's lines and the line that says how many are left out.
    const reported = (line) => report.includes(line) || line.startsWith('… и еще');
    const native = overview(join(folder, 'native.pdf')).filter(reported);
    const page_lines = overview(ours).filter(reported);
    assert.ok(native.length >= 5, JSON.stringify(native));
    assert.deepEqual(page_lines, native, JSON.stringify(typed));
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('a job saved with the bench\'s figures reopens to the same report', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-bench-job-'));
  await page.click('#options summary');
  await page.selectOption('#shop select[name=pieces]', '2');
  await page.check('#shop input[name=bench]');
  const expected = cli(['--bench', '--pieces', '2'], folder);
  assert.deepEqual(await reportReads(page, expected), expected);
  const job = await save(page, 'job', folder);
  // The command line runs the job with the bench's figures.
  assert.deepEqual(cli(['--job', job], folder), expected);
  // A fresh page, the bench unchecked, opens the job to the same report.
  const { page: fresh, errors: fresh_errors } = await open();
  assert.equal(await fresh.isChecked('#shop input[name=bench]'), false);
  await fresh.setInputFiles('#open-job', job);
  assert.deepEqual(await reportReads(fresh, expected), expected);
  assert.equal(await fresh.isChecked('#shop input[name=bench]'), true);
  // Saved without them, it opens without them.
  await fresh.click('#options summary');
  await fresh.uncheck('#shop input[name=bench]');
  const plain = cli(['--pieces', '2'], folder);
  assert.deepEqual(await reportReads(fresh, plain), plain);
  const again = await save(fresh, 'job', folder);
  await page.setInputFiles('#open-job', again);
  assert.deepEqual(await reportReads(page, plain), plain);
  assert.deepEqual(cli(['--job', again], folder), plain);
  assert.deepEqual([...errors, ...fresh_errors], []);
  await fresh.close();
  await page.close();
});
