// Connectors by name on the page: the module reads them from the built-in
// table or from one the request gives, refuses a name with a width for the
// same edge or a name the table lacks, and the page offers each edge's
// connectors, its report then reading as pertrak-cli's with the same
// names; a table loaded from a file is kept in the browser.
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node --test web/tests/connectors.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fittingsOf, loadCore } from './catalogue.mjs';
import { servedSite } from './browser.mjs';

const CLI = resolve(process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli');
let core, START, SECTIONS;

before(async () => {
  core = await loadCore();
  ({ startUp: START, sections: SECTIONS } = fittingsOf(core.catalogue()));
});

const { open } = servedSite();

function cli(args, cwd) {
  return execFileSync(CLI, args, { encoding: 'utf8', cwd }).trimEnd().split('\n');
}

// The built-in table with the Pittsburgh lock's pocket made 30 mm.
function widerTable() {
  const table = JSON.parse(core.connectors().text);
  table.connectors.find((c) => c.name === 'pittsburgh').first.width = 30;
  return JSON.stringify(table, null, 2);
}

test('the module names connectors from the built-in table or the request\'s own', () => {
  const listed = core.connectors();
  assert.equal(listed.ok, true);
  assert.deepEqual(listed.text, execFileSync(CLI, ['connectors'], { encoding: 'utf8' }));
  assert.ok(listed.connectors.some((c) => c.name === 'pittsburgh' && c.place === 'seams'));
  assert.ok(listed.connectors.some((c) => c.name === 'drive' && c.place === 'ends'));
  for (const fitting of [START, SECTIONS]) {
    const answer = core.workOut({ fitting, parameters: {}, options: { seam_connector: 'pittsburgh', bottom_connector: 'drive' } });
    assert.equal(answer.ok, true, answer.message);
    assert.deepEqual(answer.lines, cli([fitting, '--seam-connector', 'pittsburgh', '--bottom-connector', 'drive']));
  }
  // The request's own table, as --connectors gives a file.
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-connectors-'));
  const file = join(folder, 'table.json');
  writeFileSync(file, widerTable());
  const own = core.workOut({ fitting: SECTIONS, parameters: {}, options: { seam_connector: 'pittsburgh' }, connectors: widerTable() });
  assert.equal(own.ok, true, own.message);
  assert.deepEqual(own.lines, cli([SECTIONS, '--seam-connector', 'pittsburgh', '--connectors', file]));
  assert.ok(own.lines.some((line) => line.includes('30.00 мм')), own.lines.join('\n'));
});

test('a connector with a width for its edge, a name the table lacks and a damaged table are refused', () => {
  const cases = [
    [{ seam_connector: 'pittsburgh', seam_allowance: [10, 5] }, {}, 'seam_connector'],
    [{ bottom_connector: 'pittsburgh' }, {}, 'bottom_connector'],
    [{ top_connector: 'nosuch' }, {}, 'top_connector'],
    [{ seam_connector: 'pittsburgh' }, { connectors: '{"format": "pertrak-connectors"' }, 'connectors'],
  ];
  for (const [options, extra, field] of cases) {
    const answer = core.workOut({ fitting: SECTIONS, parameters: {}, options, ...extra });
    assert.equal(answer.ok, false, JSON.stringify(options));
    assert.equal(answer.field, field, JSON.stringify(answer));
    assert.ok(answer.detail, JSON.stringify(answer));
  }
  assert.equal(core.connectors('not a table').ok, false);
});

test('the page offers each edge its connectors and keeps a loaded table', async () => {
  const { page, errors } = await open();
  await page.click('#options summary');
  const offered = await page.locator('#shop select[name=seam_connector] option').evaluateAll((o) => o.map((x) => x.value));
  assert.ok(offered.includes('pittsburgh') && !offered.includes('drive'), offered.join());
  await page.selectOption('#shop select[name=seam_connector]', 'pittsburgh');
  await page.selectOption('#shop select[name=top_connector]', 'flange');
  await page.evaluate(() => window.pertrakPage.recalculate(false));
  const expected = cli([START, '--seam-connector', 'pittsburgh', '--top-connector', 'flange']);
  assert.deepEqual((await page.textContent('#report')).split('\n'), expected);
  // A table from a file: used at once, and still there when the page is opened again.
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-connectors-'));
  const file = join(folder, 'table.json');
  writeFileSync(file, widerTable());
  const wider = cli([START, '--seam-connector', 'pittsburgh', '--top-connector', 'flange', '--connectors', file]);
  await page.setInputFiles('#open-connectors', file);
  // The file is read, then the result remade.
  await page.waitForFunction((text) => document.querySelector('#report').textContent === text, wider.join('\n'),
    { timeout: 5000 }).catch(() => undefined);
  assert.deepEqual((await page.textContent('#report')).split('\n'), wider);
  // The page opened again in the same browser.
  await page.reload();
  await page.waitForSelector('body[data-ready=true]');
  const again = page;
  await again.click('#options summary');
  await again.selectOption('#shop select[name=seam_connector]', 'pittsburgh');
  await again.selectOption('#shop select[name=top_connector]', 'flange');
  await again.evaluate(() => window.pertrakPage.recalculate(false));
  assert.deepEqual((await again.textContent('#report')).split('\n'), wider);
  // A damaged table changes nothing and says why.
  writeFileSync(file, '{"format": "pertrak-connectors"');
  await again.setInputFiles('#open-connectors', file);
  await again.waitForSelector('#message:not([hidden])');
  assert.match(await again.textContent('#message'), /Таблица соединений не загружена/);
  await again.evaluate(() => window.pertrakPage.recalculate(false));
  assert.deepEqual((await again.textContent('#report')).split('\n'), wider);
  assert.deepEqual(errors, []);
  await page.close();
});
