// The module under node, and the catalogue's fittings as the tests meet
// them: found by what they are made of, never by their ids, which the
// page's files do not name either.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

export const SITE = resolve(process.env.PERTRAK_SITE ?? 'build-web/site');

// The module's request-to-answer function, each as JSON.
export async function loadModule(site = SITE) {
  const createPertrak = createRequire(import.meta.url)(join(site, 'pertrak.js'));
  const m = await createPertrak({ wasmBinary: readFileSync(join(site, 'pertrak.wasm')) });
  return (request) => {
    const text = JSON.stringify(request);
    const size = m.lengthBytesUTF8(text) + 1;
    const input = m._malloc(size);
    m.stringToUTF8(text, input, size);
    const output = m._pertrak_work_out(input);
    m._free(input);
    const answer = m.UTF8ToString(output);
    m._pertrak_free(output);
    return JSON.parse(answer);
  };
}

// {startUp, sections, all}: the id of the start-up piece (the fitting of
// the eight lengths A1 … B3, H and S), of the fitting between two sections
// of any shape, and the whole catalogue.
export function fittingsOf(catalogue) {
  const has = (f, name) => f.parameters.some((p) => p.name === name);
  const startUp = catalogue.fittings.find((f) => ['A1', 'B1', 'A2', 'B2', 'A3', 'B3', 'H', 'S'].every((n) => has(f, n)));
  const sections = catalogue.fittings.find((f) => f.parameters.filter((p) => p.kind === 'section').length === 2);
  if (!startUp || !sections) throw new Error('the catalogue lacks a fitting the tests know');
  return { startUp: startUp.id, sections: sections.id, all: catalogue.fittings };
}

export async function catalogueFittings(site = SITE) {
  return fittingsOf((await loadModule(site))({ action: 'catalogue' }));
}

// The page's form of the fitting `id`, as a selector.
export const formOf = (id) => `form[data-fitting="${id}"]`;
// The chooser's button of the fitting `id`.
export const chooserOf = (id) => `#fittings button[data-fitting="${id}"]`;
