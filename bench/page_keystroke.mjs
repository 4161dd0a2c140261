// The page's keystroke for every fitting of the catalogue, as the user
// feels it: from the key typed into a length field until the frame that
// shows the new report and drawing has been painted. Not a test; it
// prints medians and passes or fails nothing.
//
//   scripts/build-web.sh && cmake --build build --target pertrak-cli
//   PERTRAK_SITE=build-web/site PERTRAK_CLI=build/cli/pertrak-cli node bench/page_keystroke.mjs [keys]
//
// Each fitting is typed with the pattern view showing and again with the
// 3D view showing: a warm-up of 10 keystrokes, then `keys` (default 30),
// each replacing the last digit of the fitting's first length field of
// three or more digits (a section's, d400's, where no length has one), so
// that every key makes a new request. The page
// remakes its result in the frame after the key (main.ts schedules it with
// requestAnimationFrame); the key's time runs from its keydown event's
// time stamp to a task posted from the end of that remake, which runs once
// the frame's style, layout and paint are done. Its parts:
//   frame   keydown to the remake's start (waiting for the next frame)
//   schem   the schematic's request and drawing, when the fitting has one
//   json    JSON.stringify of the requests and JSON.parse of the answers
//   wasm    the core's work in WebAssembly, the answer's text read out
//   report  the report, the marking table and what else the remake does
//   pattern the pattern's SVG rebuilt
//   3d      the piece in space drawn on its canvas (nothing while hidden)
//   paint   the remake's end to the frame painted (style, layout, paint)
// and, as the browser itself measures it (Event Timing, in steps of 8 ms,
// only from 16 ms up), how many keys took 16 ms or more to their next paint.
import { execFileSync } from 'node:child_process';
import { openPage, startSite } from '../web/tests/browser.mjs';
import { formOf } from '../web/tests/catalogue.mjs';

const CLI = process.env.PERTRAK_CLI ?? 'build/cli/pertrak-cli';
const KEYS = Number(process.argv[2] ?? 30);
const WARM_UP = 10;
const GOAL_MS = 16;

const fittings = JSON.parse(execFileSync(CLI, ['fittings', '--json'], { encoding: 'utf8' }));
const list = Array.isArray(fittings) ? fittings : fittings.fittings;

// Wraps the page's remake and the calls it makes so that each keystroke's
// time is split into its parts; runs in the page.
function instrument() {
  const page = window.pertrakPage;
  const core = page.core;
  const module = core.module;
  const state = { runs: [], current: null, events: [] };
  window.pertrakBench = state;
  const now = () => performance.now();
  // `object[name]` timed into the current keystroke's part `part`; a part
  // called from within another part is taken out of the outer one.
  let stack = [];
  const time = (object, name, part) => {
    const original = object[name];
    object[name] = function (...args) {
      const run = state.current;
      if (!run || run.end !== undefined) return original.apply(this, args);
      const start = now();
      stack.push(0);
      try {
        return original.apply(this, args);
      } finally {
        const inner = stack.pop();
        const spent = now() - start;
        run.parts[part] = (run.parts[part] ?? 0) + spent - inner;
        if (stack.length > 0) stack[stack.length - 1] += spent;
      }
    };
  };
  time(JSON, 'parse', 'json');
  time(JSON, 'stringify', 'json');
  time(module, '_pertrak_work_out', 'wasm');
  time(module, 'UTF8ToString', 'wasm');
  time(module, 'stringToUTF8', 'wasm');
  time(page.pattern, 'show', 'pattern');
  time(page.view3d, 'show', '3d');
  for (const form of page.forms) {
    if (!form.schematic) continue;
    time(form.schematic, 'show', 'schem');
    time(form.schematic, 'room', 'schem');
  }
  // The schematic's request is the schematic's part, wasm and JSON included.
  const workOut = core.workOut;
  core.workOut = function (request) {
    const run = state.current;
    if (!run || run.end !== undefined || request.action !== 'schematic') return workOut.call(this, request);
    const start = now();
    const before = { ...run.parts };
    try {
      return workOut.call(this, request);
    } finally {
      for (const part of ['json', 'wasm']) run.parts[part] = before[part] ?? 0;
      run.parts.schem = (run.parts.schem ?? 0) + now() - start;
    }
  };
  const recalculate = page.recalculate;
  page.recalculate = function (...args) {
    const run = state.current;
    if (!run || run.end !== undefined) return recalculate.apply(this, args);
    run.start = now();
    stack = [0];
    try {
      return recalculate.apply(this, args);
    } finally {
      run.end = now();
      run.answered = document.querySelector('#message').hidden;
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        run.shown = now();
        state.runs.push(run);
        state.current = null;
      };
      channel.port2.postMessage(null);
    }
  };
  document.addEventListener('keydown', (e) => {
    performance.mark('pertrak-keystroke');
    state.current = { key: e.timeStamp, parts: {} };
  }, true);
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'keydown') state.events.push(entry.duration);
    }
  }).observe({ type: 'event', durationThreshold: 16 });
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function keystrokes(page, field, count) {
  const base = await page.inputValue(field);
  const runs = [];
  for (let k = 0; k < count; k++) {
    // The last digit goes 1 to 8 and round again: never the one before.
    const digit = String(1 + (k % 8));
    await page.evaluate(({ field, text }) => {
      const input = document.querySelector(field);
      input.value = text;
      input.focus();
      input.setSelectionRange(text.length - 1, text.length);
      window.pertrakBench.current = null;
    }, { field, text: base });
    const done = await page.evaluate(() => window.pertrakBench.runs.length);
    await page.keyboard.press(digit);
    await page.waitForFunction((n) => window.pertrakBench.runs.length > n, done);
    runs.push(await page.evaluate(() => window.pertrakBench.runs.at(-1)));
    // A quiet frame or two between keys, as between a person's keys.
    await page.waitForTimeout(40);
  }
  await page.evaluate(({ field, text }) => { document.querySelector(field).value = text; }, { field, text: base });
  return runs;
}

const PARTS = ['frame', 'schem', 'json', 'wasm', 'report', 'pattern', '3d', 'paint'];
const fixed = (x) => x.toFixed(1).padStart(6);

const site = await startSite();
try {
  console.log(`${KEYS} keystrokes after ${WARM_UP} of warm-up, medians in ms; goal under ${GOAL_MS} ms`);
  console.log(`${'fitting'.padEnd(11)}${'view'.padEnd(8)}${'field'.padEnd(7)}${'shown'.padStart(6)}` +
    `${'work'.padStart(6)}${PARTS.map((p) => p.padStart(8)).join('')}  keys >= 16 ms (Event Timing)`);
  for (const fitting of list) {
    const id = fitting.id ?? fitting.name ?? fitting;
    const { page, errors } = await openPage(site.browser, site.address);
    await page.click(`#fittings button[data-fitting="${id}"]`);
    await page.evaluate(instrument);
    // The first length whose default has three or more digits, else the
    // first section whose default ends in them (the elbow's d400: its
    // diameter), as the catalogue orders the parameters.
    const pick = (kind) => fitting.parameters.find((p) => p.kind === kind && /^\d{3,}$/.test(p.default)) ??
      fitting.parameters.find((p) => p.kind === 'section' && /\d{3,}$/.test(p.default));
    const name = pick('length')?.name;
    if (!name) throw new Error(`${id}: no length field of three digits to type into`);
    const field = `${formOf(id)} input[name="${name}"]`;
    for (const view of ['pattern', 'solid']) {
      await page.click(`#views button[data-view=${view}]`);
      await keystrokes(page, field, WARM_UP);
      await page.evaluate(() => { window.pertrakBench.events.length = 0; });
      const runs = await keystrokes(page, field, KEYS);
      const slow = await page.evaluate(() => window.pertrakBench.events.slice());
      const refused = runs.filter((r) => !r.answered).length;
      const parts = (r) => {
        const p = { ...r.parts };
        p.frame = r.start - r.key;
        p.paint = r.shown - r.end;
        const named = ['schem', 'json', 'wasm', 'pattern', '3d'].reduce((s, q) => s + (p[q] ?? 0), 0);
        p.report = r.end - r.start - named;
        return p;
      };
      const split = runs.map(parts);
      const shown = median(runs.map((r) => r.shown - r.key));
      const work = median(runs.map((r) => r.shown - r.start));
      console.log(`${id.padEnd(11)}${view.padEnd(8)}${name.padEnd(7)}${fixed(shown)}${fixed(work)}` +
        PARTS.map((part) => fixed(median(split.map((p) => p[part] ?? 0))).padStart(8)).join('') +
        `  ${slow.length} of ${KEYS}${slow.length ? ` (median ${median(slow)})` : ''}` +
        (refused ? `  ${refused} refused!` : '') + (shown >= GOAL_MS ? '  over the goal' : ''));
    }
    if (errors.length) console.log(`${id}: the page threw: ${errors.join('; ')}`);
    await page.close();
  }
} finally {
  await site.close();
}
