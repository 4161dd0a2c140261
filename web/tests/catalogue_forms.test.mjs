// The page's forms made from the core's catalogue, in headless chromium:
// a field per parameter of each fitting with its label and bounds, the
// shop options it takes, each form keeping its texts and result when
// another is shown, and a version 3 job of each fitting opening to the
// report the command line prints for it. Under node, the module refuses
// the options a fitting does not take, naming them.
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node --test web/tests/catalogue_forms.test.mjs
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chooserOf, fittingsOf, formOf, loadModule } from './catalogue.mjs';
import { servedSite } from './browser.mjs';

const CLI = resolve(process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli');
let send, catalogue, START, SECTIONS;

before(async () => {
  send = await loadModule();
  catalogue = send({ action: 'catalogue' });
  ({ startUp: START, sections: SECTIONS } = fittingsOf(catalogue));
});

const { open } = servedSite();

// The page remade for what is typed, without waiting for its next frame.
const settled = (page) => page.evaluate(() => window.pertrakPage.recalculate(false));
const report = (page) => page.textContent('#report');

// The command line's report for a fitting's texts and options, when it
// runs fittings by name; otherwise the module's own answer to the same
// request (its lines are pertrak-cli's for every fitting, as
// random_sets.test.mjs checks).
function expectedReport(fitting, parameters, args, request) {
  try {
    const printed = execFileSync(CLI, [fitting, ...Object.entries(parameters).flatMap(([n, t]) => [`--${n}`, t]), ...args],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    return { from: 'pertrak-cli', lines: printed.trimEnd().split('\n') };
  } catch (e) {
    if (!/not expected: /.test(String(e.stderr))) throw e;
  }
  const answer = send({ fitting, parameters, ...request });
  assert.equal(answer.ok, true, answer.message);
  return { from: 'the module', lines: answer.lines };
}

test('the module\'s catalogue is the one pertrak-cli fittings --json lists', () => {
  const listed = JSON.parse(execFileSync(CLI, ['fittings', '--json'], { encoding: 'utf8' }));
  assert.deepEqual(catalogue, listed);
  assert.ok(catalogue.fittings.length >= 2);
});

test('the chooser lists the catalogue, and each form has a field per parameter with its label and bounds', async () => {
  const { page, errors } = await open();
  assert.deepEqual(await page.locator('#fittings button').allTextContents(), catalogue.fittings.map((f) => f.title));
  for (const fitting of catalogue.fittings) {
    await page.click(chooserOf(fitting.id));
    const form = page.locator(formOf(fitting.id));
    assert.ok(await form.isVisible(), fitting.id);
    assert.equal(await page.locator('form.fitting-form:visible').count(), 1);
    assert.equal(await page.getAttribute(chooserOf(fitting.id), 'aria-pressed'), 'true');
    // The 3D view is named for the fitting shown.
    assert.equal(await page.textContent('#views button[data-view=solid]'), fitting.solid_title, fitting.id);
    assert.equal(await page.getAttribute('#solid', 'aria-label'), fitting.solid_title, fitting.id);
    const fields = await form.locator('.field').evaluateAll((divs) => divs.map((div) => {
      const control = div.querySelector('[name]');
      return {
        name: control.name, tag: control.tagName, value: control.value, title: control.title,
        label: div.querySelector('label .name').textContent,
        labelled: control.closest('label') !== null,
        described: (control.getAttribute('aria-describedby') ?? '').split(' ')
          .map((id) => document.getElementById(id)?.textContent ?? '').join(' '),
        choices: control.tagName === 'SELECT' ? [...control.options].map((o) => [o.value, o.textContent]) : null,
      };
    }));
    assert.deepEqual(fields.map((f) => f.name), fitting.parameters.map((p) => p.name), fitting.id);
    fitting.parameters.forEach((p, k) => {
      const f = fields[k];
      const where = `${fitting.id} ${p.name}`;
      assert.equal(f.label, p.label, where);
      assert.ok(f.labelled, where);
      assert.ok(f.title.startsWith(p.label) && f.title.includes(p.measures.slice(1)) &&
        f.title.toLowerCase().includes(p.bounds.toLowerCase()), `${where}: ${f.title}`);
      assert.equal(f.described, p.bounds, where);
      assert.equal(f.value, p.default, where);
      if (p.kind === 'choice') {
        assert.equal(f.tag, 'SELECT', where);
        assert.deepEqual(f.choices, p.choices.map((c, i) => [c, p.choice_labels[i]]), where);
      } else {
        assert.equal(f.tag, 'INPUT', where);
      }
    });
    // Its schematic where it draws one, the page's picture where not.
    assert.equal(await form.locator('.picture svg').count(), fitting.schematic ? 1 : 0, fitting.id);
    assert.equal(await form.locator('.picture img').count(), fitting.schematic ? 0 : 1, fitting.id);
    // The shop options shown are the ones it takes.
    await page.click('#options summary');
    const shown = await page.locator('#shop [data-option]').evaluateAll((els) =>
      els.map((e) => [e.dataset.option, !e.hidden && e.getBoundingClientRect().height > 0]));
    for (const [option, visible] of shown) {
      assert.equal(visible, fitting.options.includes(option), `${fitting.id} ${option}`);
    }
    await page.click('#options summary');
    // Its defaults calculate.
    await settled(page);
    assert.ok((await report(page)).length > 100, fitting.id);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('each form keeps its own texts and result when another is shown', async () => {
  const { page, errors } = await open();
  const [R, G] = [formOf(START), formOf(SECTIONS)];
  await page.fill(`${R} input[name=H]`, '350');
  await settled(page);
  const startUp = await report(page);
  assert.match(startUp, /Заготовка/);
  await page.click(chooserOf(SECTIONS));
  await page.fill(`${G} input[name=H]`, '420');
  await page.fill(`${G} input[name=top]`, 'o300x200');
  await settled(page);
  const sections = await report(page);
  assert.match(sections, /верх o300x200.*H 420/);
  // Back and forth: each form as it was left, with its result.
  await page.click(chooserOf(START));
  assert.equal(await page.inputValue(`${R} input[name=H]`), '350');
  assert.equal(await report(page), startUp);
  await page.click(chooserOf(SECTIONS));
  assert.equal(await page.inputValue(`${G} input[name=H]`), '420');
  assert.equal(await report(page), sections);
  // A refusal stays with its form: the other shows its result.
  await page.fill(`${G} input[name=H]`, '1');
  await settled(page);
  assert.ok(await page.locator('#withdrawn').isVisible());
  await page.click(chooserOf(START));
  assert.ok(await page.locator('#withdrawn').isHidden());
  assert.ok(await page.locator('#message').isHidden());
  assert.equal(await report(page), startUp);
  await page.click(chooserOf(SECTIONS));
  assert.ok(await page.locator('#withdrawn').isVisible());
  assert.equal(await page.getAttribute(`${G} input[name=H]`, 'aria-invalid'), 'true');
  assert.equal(await report(page), '');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a version 3 job of each fitting opens to the command line\'s report for it', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'pertrak-v3-'));
  // Each fitting's texts: every other parameter changed from its default
  // (a choice to its last choice, a length and an angle a little, a
  // section to another), the rest left to their defaults.
  const changed = (p) => {
    if (p.kind === 'choice') return p.choices[p.choices.length - 1];
    if (p.kind === 'section') return p.default.startsWith('d') ? 'o320x220' : 'd' + p.default.split('x')[0];
    if (p.kind === 'count') return String(Number(p.default) + 4);
    return String(Number(p.default) + (p.kind === 'angle' ? 30 : Number(p.default) >= 100 ? 15 : 0.25));
  };
  for (const fitting of catalogue.fittings) {
    // A parameter that is empty by default (it then means something of its
    // own, as an elbow's radius does) is left so.
    const parameters = Object.fromEntries(fitting.parameters.filter((p, k) => k % 2 === 0 && p.default !== '')
      .map((p) => [p.name, changed(p)]));
    // The shop options it takes: two pieces, and a strip along the bottom.
    const pieces = fitting.options.includes('pieces');
    const options = { ...(pieces ? { pieces: 2 } : {}), bottom_allowance: 5 };
    const args = [...(pieces ? ['--pieces', '2'] : []), '--bottom-allowance', '5'];
    const path = join(folder, `${fitting.id}.pertrak-job`);
    writeFileSync(path, JSON.stringify({ format: 'pertrak-job', version: 3, fitting: fitting.id, parameters, options }));
    const expected = expectedReport(fitting.id, parameters, args, { options });
    const { page, errors } = await open();
    await page.setInputFiles('#open-job', path);
    await page.waitForFunction((text) => document.querySelector('#report').textContent === text,
      expected.lines.join('\n'), { timeout: 5000 }).catch(() => undefined);
    assert.deepEqual((await report(page)).split('\n'), expected.lines, `${fitting.id} against ${expected.from}`);
    assert.ok(await page.locator(formOf(fitting.id)).isVisible());
    for (const p of fitting.parameters) {
      assert.equal(await page.inputValue(`${formOf(fitting.id)} [name=${p.name}]`), parameters[p.name] ?? p.default);
    }
    if (pieces) assert.equal(await page.inputValue('#shop [name=pieces]'), '2');
    assert.equal(await page.inputValue('#shop [name=bottom]'), '5');
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('the module refuses the shop options a fitting does not take, naming them, with a Russian line', () => {
  // A request's options and the catalogue's option each belongs to.
  const OPTIONS = [['pieces', 2, 'pieces'], ['seam_allowance', [5, 5], 'strips'], ['bottom_allowance', 5, 'strips'],
    ['top_allowance', 5, 'strips'], ['rotate', 'best', 'turn'], ['sheet', [1250, 2500], 'sheet']];
  let refusals = 0;
  for (const fitting of catalogue.fittings) {
    for (const [name, value, belongs] of OPTIONS) {
      const answer = send({ fitting: fitting.id, options: { [name]: value } });
      assert.equal(answer.ok, fitting.options.includes(belongs), `${fitting.id} ${name}: ${answer.message}`);
      if (answer.ok) continue;
      ++refusals;
      assert.equal(answer.field, name);
      assert.match(answer.detail, /[\u0400-\u04FF]{4}/);
    }
    const bench = send({ fitting: fitting.id, bench: true });
    assert.equal(bench.ok, fitting.options.includes('bench'), `${fitting.id} bench`);
    if (!bench.ok) {
      ++refusals;
      assert.equal(bench.field, '--bench');
      assert.match(bench.detail, /[\u0400-\u04FF]{4}/);
    }
  }
  // The catalogue has a fitting without the bench at least.
  assert.ok(refusals > 0);
  // A parameter is no shop option, and a shop option no parameter.
  const seam = send({ fitting: START, options: { seam: 'I' } });
  assert.equal(seam.field, 'seam');
  assert.match(seam.message, /not a shop option/);
  const pieces = send({ fitting: START, parameters: { pieces: '2' } });
  assert.equal(pieces.field, 'pieces');
  assert.match(pieces.detail, /нет параметра/);
});
