// The page in inches beside millimetres: the unit and the inches' fraction
// chosen in the heading, kept in the browser, and carried by every
// request; a piece typed in inches is the same piece as in millimetres;
// the fields take the inch forms and refuse, naming the field, what is no
// length in inches; switching the unit writes the form's lengths again
// for the same piece; an inch job turns the page to inches; the DXF, the
// SVG and the script are drawn in inches as pertrak-cli draws them.
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node --test web/tests/units.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fittingsOf, formOf, loadCore } from './catalogue.mjs';
import { servedSite, type } from './browser.mjs';

const CLI = resolve(process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli');
const CHECK_DXF = fileURLToPath(new URL('../../tests/check_dxf.py', import.meta.url));
let core, START, R, INFO;

before(async () => {
  core = await loadCore();
  const found = fittingsOf(core.catalogue());
  START = found.startUp;
  R = formOf(START);
  INFO = found.all.find((f) => f.id === START);
});

const { open } = servedSite();

function cli(args, cwd) {
  return execFileSync(CLI, args, { encoding: 'utf8', cwd }).trimEnd().split('\n');
}

// Every number of `a` and `b`, which are alike but for their texts,
// within `tolerance` of each other.
function assertNumbersNear(a, b, tolerance, path = 'result') {
  if (typeof a === 'number' || typeof b === 'number') {
    assert.equal(typeof a, typeof b, path);
    assert.ok(Math.abs(a - b) <= tolerance, `${path}: ${a} ≠ ${b}`);
    return;
  }
  if (a === null || typeof a !== 'object') return;
  assert.deepEqual(Object.keys(a), Object.keys(b), path);
  for (const key of Object.keys(a)) assertNumbersNear(a[key], b[key], tolerance, `${path}.${key}`);
}

// The page's answer for what its forms hold now.
// The page's result remade, and the whole answer to its request: the
// page itself asks for no JSON result.
const answerOf = (page) => page.evaluate(() => {
  const shown = window.pertrakPage.recalculate(false);
  return shown.ok ? window.pertrakPage.core.workOut(window.pertrakPage.request()) : shown;
});

async function chooseUnits(page, units, fraction) {
  await page.selectOption('#units', units);
  if (fraction) await page.selectOption('#fraction', fraction);
  await page.waitForSelector('body[data-ready=true]');
}

async function save(page, file, folder) {
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click(`#downloads button[data-file=${file}]`)]);
  const path = join(folder, `page-${saved.suggestedFilename()}`);
  await saved.saveAs(path);
  return path;
}

test('the module reads units and fraction, and refuses any other, naming them', () => {
  for (const units of ['cm', 'MM', '', 1, null, ['in']]) {
    const answer = core.workOut({ fitting: START, parameters: {}, options: {}, units });
    assert.equal(answer.ok, false, JSON.stringify(units));
    assert.equal(answer.field, 'units', JSON.stringify(units));
    assert.match(answer.message, /give mm or in/);
    assert.ok(answer.detail.length > 0);
    assert.equal(core.workOut({ action: 'catalogue', units }).ok, false, JSON.stringify(units));
  }
  for (const fraction of ['10', '1/3', 'Decimal', '', 16, null]) {
    const answer = core.workOut({ fitting: START, parameters: {}, options: {}, units: 'in', fraction });
    assert.equal(answer.ok, false, JSON.stringify(fraction));
    assert.equal(answer.field, 'fraction', JSON.stringify(fraction));
  }
  // In inches the report is the command line's in inches, to the fraction.
  const inches = { H: '12', A1: '19-11/16', B1: '23 5/8', A2: '7.875', B2: '5-7/8"', A3: '3-1/8', B3: '4', S: '0.02' };
  const args = Object.entries(inches).flatMap(([name, text]) => [`--${name}`, text]);
  for (const fraction of ['8', '16', '32', '64', 'decimal']) {
    const answer = core.workOut({ fitting: START, parameters: inches, options: {}, units: 'in', fraction });
    assert.equal(answer.ok, true, answer.message);
    assert.deepEqual(answer.lines, cli([START, ...args, '--units', 'in', '--fraction', fraction]), fraction);
  }
  // The catalogue's lengths are labelled in the unit.
  const labels = (units, lang) => core.workOut({ action: 'catalogue', units, lang }).fittings
    .find((f) => f.id === START).parameters.find((p) => p.name === 'H').label;
  assert.equal(labels('mm', 'ru'), 'H, мм');
  assert.equal(labels('in', 'ru'), 'H, дюйм');
  assert.equal(labels('in', 'en'), 'H, in');
  // And the sizes their bounds name.
  const bounds = (units) => core.workOut({ action: 'catalogue', units, lang: 'en' }).fittings
    .flatMap((f) => f.parameters.map((p) => p.bounds)).join('\n');
  assert.match(bounds('mm'), /100000/);
  assert.doesNotMatch(bounds('in'), /100000/);
  assert.match(bounds('in'), /3937"/);
});

test('the start-up piece typed in inches is the one typed in millimetres', async () => {
  const { page, errors } = await open();
  const millimetres = await answerOf(page);
  assert.equal(millimetres.ok, true);
  await chooseUnits(page, 'in');
  // Each length the same in inches, to 13 figures.
  for (const p of INFO.parameters.filter((q) => q.kind === 'length')) {
    await page.fill(`${R} input[name=${p.name}]`, String(Number((Number(p.default) / 25.4).toPrecision(13))));
  }
  const inches = await answerOf(page);
  assert.equal(inches.ok, true, inches.message);
  // The JSON says the unit, and keeps its numbers in millimetres.
  assert.equal(inches.result.units, 'in');
  assert.equal(millimetres.result.units ?? 'mm', 'mm');
  delete inches.result.units;
  delete millimetres.result.units;
  const size = Math.max(...millimetres.scene.extent.map(Math.abs));
  assertNumbersNear(inches.result, millimetres.result, 1e-9 * size);
  assertNumbersNear(inches.scene.extent, millimetres.scene.extent, 1e-9 * size, 'extent');
  assert.match(await page.textContent('#report'), /"/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the fields take the inch forms, and a text that is no length in inches is refused naming its field', async () => {
  const { page, errors } = await open();
  await chooseUnits(page, 'in');
  // Feet, inches, a space, a hyphen, a stroke and the marks all reach the core.
  await type(page, `${R} input[name=H]`, `1'-0 3/16"`);
  const read = await answerOf(page);
  assert.equal(read.ok, true, read.message);
  assert.ok(Math.abs(read.result.dims.H - (12 + 3 / 16) * 25.4) < 1e-9, String(read.result.dims.H));
  assert.equal(await page.locator(`${R} input[name=H]`).inputValue(), `1'-0 3/16"`);
  assert.equal(await page.locator(`${R} input[name=H]`).getAttribute('inputmode'), 'text');
  await type(page, `${R} input[name=B1]`, '23-5/8-1');
  await page.keyboard.press('Enter');
  const message = await page.textContent('#message');
  assert.match(message, /^B1: .*not a length in inches/);
  assert.equal(await page.getAttribute(`${R} input[name=B1]`, 'aria-invalid'), 'true');
  assert.equal(await page.evaluate(() => document.activeElement.name), 'B1');
  assert.equal(await page.textContent('#report'), '');
  assert.deepEqual(errors, []);
  await page.close();
});

test('switching the unit writes the form\'s lengths again for the same piece', async () => {
  const { page, errors } = await open();
  const field = (name) => page.locator(`${R} input[name=${name}]`);
  await type(page, `${R} input[name=H]`, '300.0375');
  await type(page, `${R} input[name=A3]`, '25.4');
  await chooseUnits(page, 'in');
  // A whole number of 1/64" as a fraction, any other length in four places.
  assert.equal(await field('H').inputValue(), '11-13/16');
  assert.equal(await field('A3').inputValue(), '1');
  assert.equal(await field('A1').inputValue(), '19.685');
  assert.equal(await page.textContent(`${R} .field:has(input[name=H]) .name`), 'H, дюйм');
  await chooseUnits(page, 'mm');
  assert.equal(await field('H').inputValue(), '300.0375');
  assert.equal(await field('A3').inputValue(), '25.4');
  assert.equal(await field('A1').inputValue(), '499.999');
  assert.equal(await page.textContent(`${R} .field:has(input[name=H]) .name`), 'H, мм');
  assert.deepEqual(errors, []);
  await page.close();
});

// The shop's widths and sheet are typed in the page's unit: in inches
// the forms of a length in inches, kept in millimetres, refused naming
// the option; switching the unit writes them again, and a job keeps them
// in millimetres.
test('the shop\'s widths and sheet are typed in the page\'s unit', async () => {
  const { page, errors } = await open();
  const shop = (name) => page.locator(`#shop input[name=${name}]`);
  await page.click('#options summary');
  await type(page, '#shop input[name=seam_first]', '10');
  await chooseUnits(page, 'in');
  assert.equal(await shop('seam_first').inputValue(), '0.3937');
  assert.equal(await shop('seam_first').getAttribute('inputmode'), 'text');
  assert.match(await page.textContent('#shop label[for=seam-first]'), /, дюйм$/);
  for (const [name, text] of [['seam_first', '3/8'], ['seam_second', '1/4'], ['bottom', '1-1/2'], ['sheet', "4'x8'"]]) {
    await type(page, `#shop input[name=${name}]`, text);
  }
  const read = await answerOf(page);
  assert.equal(read.ok, true, read.message);
  assert.deepEqual(read.result.options.seam_allowance, [9.525, 6.35]);
  assert.equal(read.result.options.bottom_allowance, 38.1);
  assert.deepEqual(read.result.options.sheet, [1219.2, 2438.4]);
  assert.match(read.shop_line, /3\/8" и 1\/4"/);
  // What the command line takes is taken alike.
  const json = JSON.parse(execFileSync(CLI, ['--units', 'in', '--seam-allowance', '3/8,1/4', '--bottom-allowance', '1-1/2',
    '--sheet', "4'x8'", '--json'], { encoding: 'utf8' }));
  assert.deepEqual(read.result.options, json.options);
  // A job keeps millimetres, and opens in inches as typed in them.
  const job = core.workOut({ ...(await page.evaluate(() => window.pertrakPage.request())), action: 'write_job' });
  assert.equal(job.ok, true, job.message);
  assert.deepEqual(JSON.parse(job.text).options.seam_allowance, [9.525, 6.35]);
  // Back in millimetres, the same widths.
  await chooseUnits(page, 'mm');
  assert.equal(await shop('seam_first').inputValue(), '9.525');
  assert.equal(await shop('sheet').inputValue(), '1219.2x2438.4');
  assert.match(await page.textContent('#shop label[for=seam-first]'), /, мм$/);
  // A width that is no length in inches is refused naming its option.
  await chooseUnits(page, 'in');
  await type(page, '#shop input[name=top]', '3/');
  const refused = await page.evaluate(() => window.pertrakPage.recalculate(false));
  assert.equal(refused.ok, false);
  assert.equal(refused.field, 'top_allowance');
  assert.match(refused.message, /width in inches/);
  assert.match(refused.detail, /в дюймах/);
  assert.equal(await shop('top').getAttribute('aria-invalid'), 'true');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the units and the fraction chosen survive a reload', async () => {
  const { page, errors } = await open();
  await chooseUnits(page, 'in', '32');
  await page.reload();
  await page.waitForSelector('body[data-ready=true]');
  assert.equal(await page.locator('#units').inputValue(), 'in');
  assert.equal(await page.locator('#fraction').inputValue(), '32');
  assert.equal(await page.locator('#fraction-choice').isVisible(), true);
  // The defaults written in inches, and the report to 1/32".
  assert.equal(await page.locator(`${R} input[name=H]`).inputValue(), '11.811');
  assert.match(await page.textContent('#report'), /\/32"/);
  await chooseUnits(page, 'mm');
  await page.reload();
  await page.waitForSelector('body[data-ready=true]');
  assert.equal(await page.locator('#units').inputValue(), 'mm');
  assert.equal(await page.locator('#fraction-choice').isVisible(), false);
  assert.equal(await page.locator(`${R} input[name=H]`).inputValue(), INFO.parameters.find((p) => p.name === 'H').default);
  assert.deepEqual(errors, []);
  await page.close();
});

test('an inch job opens the page in inches, and a job saved in inches keeps them', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-inch-job-'));
  const typed = { H: '12-1/2', A1: '20', B1: '24', A2: '8', B2: '6', A3: '3-1/8', B3: '4', S: '0.02' };
  const written = core.workOut({ action: 'write_job', fitting: START, parameters: typed, options: {}, units: 'in', fraction: '8' });
  assert.equal(written.ok, true, written.message);
  const job = join(folder, 'inches.pertrak-job');
  writeFileSync(job, written.text);
  await page.setInputFiles('#open-job', job);
  await page.waitForFunction(() => document.querySelector('#units').value === 'in');
  assert.equal(await page.locator('#fraction').inputValue(), '8');
  for (const [name, text] of Object.entries(typed)) {
    assert.equal(await page.locator(`${R} input[name=${name}]`).inputValue(), text, name);
  }
  const args = Object.entries(typed).flatMap(([name, text]) => [`--${name}`, text]);
  assert.deepEqual((await page.textContent('#report')).split('\n'), cli([START, ...args, '--units', 'in', '--fraction', '8']));
  const saved = JSON.parse(readFileSync(await save(page, 'job', folder), 'utf8'));
  assert.equal(saved.units, 'in');
  assert.equal(saved.fraction, '1/8');
  assert.deepEqual(errors, []);
  await page.close();
});

test('in inches the DXF says inches and the drawings are pertrak-cli\'s in inches', async () => {
  const { page, errors } = await open();
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-inch-files-'));
  const dxf = (file) => JSON.parse(execFileSync('/usr/bin/python3', [CHECK_DXF, file], { encoding: 'utf8' }));
  const inMillimetres = dxf(await save(page, 'dxf', folder));
  assert.equal(inMillimetres.units, 4);
  await chooseUnits(page, 'in');
  const typed = { H: '12', A1: '19-11/16', B1: '23-5/8', A2: '7-7/8', B2: '6', A3: '3-1/8', B3: '4', S: '0.02' };
  for (const [name, text] of Object.entries(typed)) await type(page, `${R} input[name=${name}]`, text);
  const page_dxf = await save(page, 'dxf', folder);
  const svg = await save(page, 'svg', folder);
  const args = Object.entries(typed).flatMap(([name, text]) => [`--${name}`, text]);
  cli([START, ...args, '--units', 'in', '--dxf', 'cli.dxf', '--svg', 'cli.svg'], folder);
  const ours = dxf(page_dxf), theirs = dxf(join(folder, 'cli.dxf'));
  assert.equal(readFileSync(page_dxf, 'utf8').match(/\$INSUNITS\s+70\s+(\d+)/)[1], '1');
  assert.equal(ours.units, 1);
  assert.equal(ours.errors, 0);
  assert.deepEqual(ours.texts, theirs.texts);
  assertNumbersNear(ours.vertices, theirs.vertices, 1e-9, 'vertices');
  assertNumbersNear(ours.folds, theirs.folds, 1e-9, 'folds');
  // The outline in inches: the millimetres' outline over 25.4.
  const largest = (d) => Math.max(...d.vertices.flat(2).map(Math.abs));
  assert.ok(largest(ours) > 10 && largest(ours) < 60, String(largest(ours)));
  const svgTexts = (file) => [...readFileSync(file, 'utf8').matchAll(/<(title|desc|text)\b[^>]*>([^<]*)</g)].map((m) => m[2]);
  assert.deepEqual(svgTexts(svg), svgTexts(join(folder, 'cli.svg')));
  assert.match(readFileSync(svg, 'utf8'), /width="[\d.]+in"/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('in English the unit choice is said in English', async () => {
  const { page, errors } = await open();
  await page.click('#language button[data-lang=en]');
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  await chooseUnits(page, 'in');
  const said = await page.textContent('#unit-choice');
  assert.doesNotMatch(said, /[\u0400-\u04FF]/);
  assert.match(said, /Units/);
  assert.equal(await page.textContent(`${R} .field:has(input[name=H]) .name`), 'H, in');
  assert.deepEqual(errors, []);
  await page.close();
});
