// The module under node through the page's own code, and the catalogue's
// fittings as the tests meet them: found by what they are made of, never
// by their ids, which the page's files do not name either.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { transformSync } from 'esbuild';

export const SITE = resolve(process.env.PERTRAK_SITE ?? 'build-web/site');

// The page's own module over the core (src/core.ts), made JavaScript by
// esbuild as the page's build makes it, and its Core over the site's module.
export async function loadCore(site = SITE) {
  const source = readFileSync(new URL('../src/core.ts', import.meta.url), 'utf8');
  const { code } = transformSync(source, { loader: 'ts', format: 'esm', target: 'es2020' });
  const { Core } = await import(`data:text/javascript;base64,${Buffer.from(code).toString('base64')}`);
  const createPertrak = createRequire(import.meta.url)(join(site, 'pertrak.js'));
  return Core.load(() => createPertrak({ wasmBinary: readFileSync(join(site, 'pertrak.wasm')) }));
}

// The module's request-to-answer function, each as JSON, as the page sends them.
export async function loadModule(site = SITE) {
  const core = await loadCore(site);
  return (request) => core.workOut(request);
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

// The same, found in the catalogue as the page looks it up.
export async function catalogueFittings(site = SITE) {
  return fittingsOf((await loadCore(site)).catalogue());
}

// The page's form of the fitting `id`, as a selector.
export const formOf = (id) => `form[data-fitting="${id}"]`;
// The chooser's button of the fitting `id`.
export const chooserOf = (id) => `#fittings button[data-fitting="${id}"]`;
