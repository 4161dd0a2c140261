// 2,000 random sets, with shop options, sheets, turned blanks and bench
// figures, through the WebAssembly module and through pertrak-cli --json:
// every report line the same, every number within 1e-12 of the piece's
// size (WebAssembly's long double is wider than the x87's, so a stored
// double may differ in its last bits).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import { fittingsOf, loadModule } from './catalogue.mjs';

const CLI = resolve(process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli');
const SETS = Number(process.env.PERTRAK_SETS ?? 2000);

// A fixed sequence, so that a failure comes back.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Lengths within 1e-12 of the piece's size; areas, made of two lengths,
// within 1e-12 of its square, and masses, made of an area, as closely.
function compare(a, b, size, where) {
  if (typeof a === 'number' && typeof b === 'number') {
    const key = where.slice(where.lastIndexOf('.') + 1);
    const scale = /area/.test(where) ? size * size
      : /mass|steel|aluminium|copper|sheet_use/.test(key + where) ? 4 * Math.max(Math.abs(a), Math.abs(b))
      : size;
    assert.ok(Math.abs(a - b) <= 1e-12 * Math.max(scale, Math.abs(a), Math.abs(b)), `${where}: ${a} and ${b}`);
    return;
  }
  assert.equal(typeof a, typeof b, where);
  if (a === null || typeof a !== 'object') {
    assert.equal(a, b, where);
    return;
  }
  assert.deepEqual(Object.keys(a), Object.keys(b), where);
  for (const key of Object.keys(a)) compare(a[key], b[key], size, `${where}.${key}`);
}

// The first place where the page's answer and the command line's differ.
function firstDifference(page, cli) {
  if (Array.isArray(page) && Array.isArray(cli)) {
    const i = page.findIndex((line, k) => line !== cli[k]);
    const at = i < 0 ? Math.min(page.length, cli.length) : i;
    return `  line ${at + 1}: page    ${JSON.stringify(page[at])}\n  line ${at + 1}: command ${JSON.stringify(cli[at])}`;
  }
  return `  page    ${JSON.stringify(page)}\n  command ${JSON.stringify(cli)}`;
}

test(`${SETS} random sets: the module and pertrak-cli agree`, async () => {
  const workOut = await loadModule();
  const { startUp, sections } = fittingsOf(workOut({ action: 'catalogue' }));
  const next = random(20261216);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const number = (low, high, places) => (low + (high - low) * next()).toFixed(places);
  let compared = 0, refused = 0;
  const disagree = [];
  // First the sets the page and the command line once printed apart: a
  // blank whose two turns on the sheet have the same area, turned -71.38°
  // by the page and 18.62° by the command line.
  const fixed = [
    [{ H: '114.0', S: '0.55', A1: '629.1', B1: '1171.9', A2: '55.1', B2: '380', A3: '-135', B3: '168' },
      { seam: '3-M3', pieces: 2, dims: 'outside', bottom_allowance: 13, top_allowance: 11, rotate: 'best',
        sheet: [2500, 1250] },
      ['--seam', '3-M3', '--pieces', '2', '--dims', 'outside', '--bottom-allowance', '13', '--top-allowance', '11',
        '--rotate', 'best', '--sheet', '2500x1250']],
  ];
  for (let n = -fixed.length; n < SETS; ++n) {
    let request, args;
    if (n < 0) {
      const [fields, { seam, dims, ...options }, cliOptions] = fixed[n + fixed.length];
      request = { fitting: startUp, parameters: { ...fields, seam, dims }, options };
      args = Object.entries(fields).flatMap(([name, text]) => [`--${name}`, text]).concat(cliOptions);
    } else {
      const general = n % 5 === 4;
      const options = {};
      const cliOptions = [];
      if (n % 3 === 1) {
        options.pieces = pick([1, 2, 4]);
        options.bottom_allowance = Number(number(0, 20, 1));
        cliOptions.push('--pieces', String(options.pieces), '--bottom-allowance', String(options.bottom_allowance));
      }
      // Sheets of every shape, from too small for any blank to roomy enough
      // for both of a blank's turns, with the blanks as laid out or turned.
      if (n % 4 === 2 || n % 7 === 3) {
        options.sheet = [Number(number(300, 3000, 1)), Number(number(300, 3000, 1))];
        cliOptions.push('--sheet', options.sheet.join('x'));
      }
      if (n % 4 === 3 || n % 7 === 3) {
        options.rotate = 'best';
        cliOptions.push('--rotate', 'best');
      }
      if (n % 6 === 5) {
        options.seam_allowance = [Number(number(0, 25, 1)), Number(number(0, 25, 1))];
        options.top_allowance = Number(number(0, 15, 1));
        cliOptions.push('--seam-allowance', options.seam_allowance.join(','), '--top-allowance',
          String(options.top_allowance));
      }
      if (general) {
        const section = () => pick([
          () => `${number(200, 1200, 0)}x${number(200, 1200, 0)}`,
          () => `${number(300, 1200, 0)}x${number(300, 1200, 0)}r${number(10, 140, 0)}`,
          () => `d${number(150, 900, 1)}`,
          () => `o${number(500, 1200, 0)}x${number(150, 450, 0)}`,
        ])();
        const fields = { bottom: section(), top: section(), A3: number(-300, 300, 1), B3: number(-300, 300, 1),
          H: number(150, 900, 0), S: pick(['0.5', '1', '1.5']) };
        const seam = String(Number(pick(['0', '90', '270', number(0, 360, 1)])));
        const divisions = String(pick([8, 12, 24, 36]));
        request = { fitting: sections, parameters: { ...fields, seam, divisions }, options };
        args = ['--bottom', fields.bottom, '--top', fields.top, '--A3', fields.A3, '--B3', fields.B3, '--H', fields.H,
          '--S', fields.S, '--seam', seam, '--divisions', divisions, ...cliOptions];
      } else {
        const A1 = number(300, 1000, 1), B1 = number(Number(A1), Number(A1) + 300, 1);
        const A2 = number(50, 250, 1);
        const fields = { H: number(200, 1100, 1), S: pick(['0.5', '0.8', '1', '2']), A1, B1, A2,
          B2: number(Number(A2), 260, 1), A3: number(-40, 120, 2), B3: number(-60, 120, 2) };
        // The seam and the measure are the fitting's parameters.
        if (n % 5 === 2) {
          fields.seam = pick(['0-M', '1-M1', '2-M2', '3-M3', 'I', 'II', 'III', 'IV']);
          fields.dims = pick(['allowance', 'outside', 'inside', 'mean']);
        }
        request = { fitting: startUp, parameters: fields, options };
        args = Object.entries(fields).flatMap(([name, text]) => [`--${name}`, text]).concat(cliOptions);
        // Fold angles and check dimensions.
        if (n % 4 === 1 || n % 9 === 0) {
          request.bench = true;
          args.push('--bench');
        }
      }
    }
    const answer = workOut(request);
    let out = '', err = '';
    try {
      out = execFileSync(CLI, [...args, '--json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    } catch (e) {
      err = e.stderr.toString();
    }
    // Every set is run; the sets that disagree are listed at the end, each
    // with its command line.
    const where = `set ${n}: pertrak-cli ${args.map((a) => (/^[\w.,:+-]+$/.test(a) ? a : `'${a}'`)).join(' ')}`;
    try {
      if (!answer.ok) {
        ++refused;
        const said = [answer.field ? `${answer.field}: ${answer.message}` : answer.message, answer.detail].filter(Boolean).join('\n');
        assert.equal(said, err.trimEnd(), where);
        continue;
      }
      assert.equal(err, '', where);
      const json = JSON.parse(out);
      const printed = execFileSync(CLI, args, { encoding: 'utf8' }).trimEnd().split('\n');
      assert.deepEqual(answer.lines, printed, where);
      const size = Math.max(...(answer.scene.extent.map(Math.abs)), 1);
      compare(answer.result, json, size, where);
      ++compared;
    } catch (e) {
      if (!(e instanceof assert.AssertionError)) throw e;
      disagree.push(`${e.message}\n${firstDifference(e.actual, e.expected)}`);
    }
  }
  assert.deepEqual(disagree, [], `${disagree.length} of ${SETS} sets disagree:\n${disagree.join('\n\n')}`);
  assert.ok(compared > SETS / 2, `${compared} compared, ${refused} refused`);
});
