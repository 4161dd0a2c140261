// The core in WebAssembly: one request in, one answer out, both JSON.

interface PertrakModule {
  _malloc(size: number): number;
  _free(pointer: number): void;
  _pertrak_work_out(request: number): number;
  _pertrak_free(answer: number): void;
  lengthBytesUTF8(text: string): number;
  stringToUTF8(text: string, pointer: number, size: number): void;
  UTF8ToString(pointer: number): string;
}

declare function createPertrak(): Promise<PertrakModule>;

// The languages the page speaks: every request carries one as "lang".
export type Language = 'ru' | 'en';

// The units a fitting's lengths are typed in, and how inches are printed:
// every request carries them as "units" and "fraction".
export type Units = 'mm' | 'in';
export type Fraction = '8' | '16' | '32' | '64' | 'decimal';

// The core's catalogue of fittings, as {"action": "catalogue"} answers it.
export interface Parameter {
  name: string;
  label: string;
  measures: string;
  kind: 'length' | 'angle' | 'count' | 'section' | 'choice';
  default: string;
  bounds: string;
  choices?: string[];
  choice_labels?: string[];
}
export interface FittingInfo {
  id: string;
  title: string;
  // The 3D view's name for it.
  solid_title: string;
  parameters: Parameter[];
  // Among pieces, strips, turn, sheet and bench.
  options: string[];
  schematic: boolean;
}
export interface Catalogue { fittings: FittingInfo[] }

// A table of connectors: its document, and each connector's name, title
// and where it goes ("seams" or "ends").
export interface ConnectorsAnswer {
  ok: boolean;
  text?: string;
  connectors?: { name: string; title: string; place: 'seams' | 'ends' }[];
  message?: string;
  detail?: string;
}

export interface Request {
  action?: string;
  lang?: Language;
  units?: Units;
  fraction?: Fraction;
  fitting: string;
  parameters: Record<string, string>;
  options: Record<string, unknown>;
  // The connectors' table the options name them from, its document's text.
  connectors?: string;
  bench?: boolean;
  checks?: boolean;
  files?: boolean;
  // Whether the answer carries the result as pertrak-cli --json prints it,
  // and the piece in space (both by default).
  result?: boolean;
  solid?: boolean;
  osmode?: string;
  room?: [number, number];
  // A place_names request's view [x0, y0, x1, y1] and names' height, in
  // pattern millimetres.
  view?: [number, number, number, number];
  name_height?: number;
  text?: string;
  // A texts_in request's units: the texts' own, and the one to write them in.
  from?: Units;
  to?: Units;
}

export interface ScenePath { kind: string; closed: boolean; points: [number, number][] }
export interface SceneLabel { at: [number, number]; away: [number, number]; text: string; kind: string }
export interface Scene {
  paths: ScenePath[];
  labels: SceneLabel[];
  extent: [number, number, number, number];
  blanks: { rect: [number, number, number, number]; size: string }[];
  seams: [[number, number], [number, number]][];
  notes: string[];
}
export interface Table {
  columns: string[];
  marks: (string | number)[][];
  bench: (string | number)[][];
  totals: [string, string][];
}
export interface Answer {
  ok: boolean;
  lines?: string[];
  result?: unknown;
  scene?: Scene;
  table?: Table;
  // The piece in space (web/solid.h), where the request asked for it.
  solid?: unknown;
  kind?: string;
  field?: string;
  message?: string;
  detail?: string;
  // The shop options in force, as one line; absent when they are refused.
  shop_line?: string;
}

export class Core {
  // The language requests are answered in, unless one names its own.
  language: Language = 'ru';
  // The units requests are read and printed in, unless one names its own.
  units: Units = 'mm';
  fraction: Fraction = '16';
  // The page's own texts already asked for, by language and Russian.
  private readonly said = new Map<string, string>();

  private constructor(private readonly module: PertrakModule) {}

  // The module the page's script tag loaded, or the one `create` makes
  // (under node, from the site's files).
  static async load(create: () => Promise<PertrakModule> = createPertrak): Promise<Core> {
    return new Core(await create());
  }

  catalogue(): Catalogue {
    return this.send({ action: 'catalogue' }) as unknown as Catalogue;
  }

  // The table of connectors from its document's text (the built-in one
  // without), or what is wrong with it.
  connectors(text?: string): ConnectorsAnswer {
    return this.send(text === undefined ? { action: 'connectors' } : { action: 'connectors', text }) as ConnectorsAnswer;
  }

  workOut(request: Request): Answer {
    return this.send(request) as Answer;
  }

  // The texts of the fitting `fitting` typed in `from`, written in `to`
  // for the same piece; a text that does not read stays as typed.
  textsIn(fitting: string, parameters: Record<string, string>, from: Units, to: Units): Record<string, string> {
    const answer = this.send({ action: 'texts_in', fitting, parameters, from, to }) as
      { ok: boolean; parameters?: Record<string, string> };
    return answer.ok && answer.parameters ? answer.parameters : parameters;
  }

  // The shop options' texts (strips' widths, and the sheet under "sheet")
  // typed in `from`, written in `to`; a text that does not read stays as
  // typed.
  lengthsIn(texts: Record<string, string>, from: Units, to: Units): Record<string, string> {
    const answer = this.send({ action: 'lengths_in', texts, from, to }) as
      { ok: boolean; texts?: Record<string, string> };
    return answer.ok && answer.texts ? answer.texts : texts;
  }

  // One of the page's own texts, written in Russian, in the language
  // chosen: its English is the core's catalogue's, as the core's texts
  // are. A template's "{}" are filled from `values` in order.
  say(russian: string, ...values: string[]): string {
    if (this.language === 'ru' && values.length === 0) return russian;
    const key = `${this.language}\n${russian}`;
    if (values.length === 0 && this.said.has(key)) return this.said.get(key) as string;
    const answer = this.send({ action: 'say', texts: [values.length === 0 ? russian : [russian, ...values]] }) as
      { ok: boolean; texts?: string[] };
    const text = answer.ok && answer.texts ? answer.texts[0] : russian;
    if (values.length === 0) this.said.set(key, text);
    return text;
  }

  private send(request: object): unknown {
    const m = this.module;
    const text = JSON.stringify({ lang: this.language, units: this.units, fraction: this.fraction, ...request });
    const size = m.lengthBytesUTF8(text) + 1;
    const input = m._malloc(size);
    m.stringToUTF8(text, input, size);
    const output = m._pertrak_work_out(input);
    m._free(input);
    const answer = m.UTF8ToString(output);
    m._pertrak_free(output);
    return JSON.parse(answer);
  }
}
