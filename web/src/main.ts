// The page: the core's catalogue of fittings makes its forms, each a
// fitting's parameters beside its picture; the shop options it takes in,
// the report, the marking table and the pattern out, remade as the user
// types. The page knows no fitting by name.
import {
  Core, type Answer, type FittingInfo, type Fraction, type Language, type Parameter, type Request, type Table, type Units,
} from './core';
import { PATTERN_NAME, PatternView } from './pattern';
import { download, dxfDocument, filesOf } from './files';
import type { Card, Template } from './pdf';
import { SOLID_NAME, View3D, type Solid } from './view3d';
import { SchematicView, type Schematic } from './schematic';

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

function value(form: HTMLFormElement, name: string): string {
  const element = form.elements.namedItem(name) as HTMLInputElement | HTMLSelectElement | null;
  // A comma typed is the decimal point.
  return element ? element.value.trim().replace(/,/g, '.') : '';
}

// The page's own text in the language chosen (Core.say).
type Say = (russian: string, ...values: string[]) => string;

// A refusal as the command line prints it: the field, the message, and
// the second line (in Russian) when there is one, in Russian only.
function refusalText(answer: Answer, language: Language): string {
  return [answer.field ? `${answer.field}: ${answer.message}` : answer.message, language === 'ru' ? answer.detail : '']
    .filter(Boolean)
    .join('\n');
}

// A label without its unit: «H, мм» and «H, дюйм» are H, «Шов, °» the seam.
function shortLabel(p: Parameter): string {
  return p.label.replace(/, (мм|mm|дюйм|in|°)$/, '');
}

// Where the browser keeps the language chosen: Russian without it.
const LANGUAGE_KEY = 'pertrak-language';

function storedLanguage(): Language {
  return localStorage.getItem(LANGUAGE_KEY) === 'en' ? 'en' : 'ru';
}

// Where the browser keeps the units chosen and the inches' fraction:
// millimetres and 1/16" without them.
const UNITS_KEY = 'pertrak-units';
const FRACTION_KEY = 'pertrak-fraction';
const FRACTIONS: Fraction[] = ['8', '16', '32', '64', 'decimal'];

function storedUnits(): Units {
  return localStorage.getItem(UNITS_KEY) === 'in' ? 'in' : 'mm';
}

function storedFraction(): Fraction {
  const kept = localStorage.getItem(FRACTION_KEY) as Fraction | null;
  return kept !== null && FRACTIONS.includes(kept) ? kept : '16';
}

// The page's texts written in index.html, in Russian, on the elements
// marked data-say: each text of the element's own and its name, title,
// placeholder and picture's words, as the HTML has them.
const written = new Map<Node, string>();
const SAID_ATTRIBUTES = ['aria-label', 'title', 'placeholder', 'alt'];

function sayWritten(say: Say): void {
  for (const element of document.querySelectorAll<HTMLElement>('[data-say]')) {
    for (const node of element.childNodes) {
      if (node.nodeType !== Node.TEXT_NODE || (node.textContent ?? '').trim() === '') continue;
      if (!written.has(node)) written.set(node, node.textContent ?? '');
      // The spaces about a text stay where the HTML puts them.
      const [, before, text, after] = /^(\s*)([^]*?)(\s*)$/.exec(written.get(node) as string) as RegExpExecArray;
      node.textContent = before + say(text) + after;
    }
    for (const name of SAID_ATTRIBUTES) {
      const attribute = element.getAttributeNode(name);
      if (!attribute) continue;
      if (!written.has(attribute)) written.set(attribute, attribute.value);
      attribute.value = say(written.get(attribute) as string);
    }
  }
}

// The shop options' fields of a width, typed in the page's unit.
const SHOP_LENGTHS = ['seam_first', 'seam_second', 'bottom', 'top'];

// The shop options' fields of a request, by the catalogue's option they
// belong to.
const OPTION_FIELDS: Record<string, string> = {
  pieces: 'pieces', seam_allowance: 'strips', bottom_allowance: 'strips', top_allowance: 'strips',
  seam_connector: 'strips', bottom_connector: 'strips', top_connector: 'strips', rotate: 'turn', sheet: 'sheet',
};

// Each edge's connector and the width it stands for, as a request names them.
const EDGES = [
  { connector: 'seam_connector', width: 'seam_allowance', place: 'seams' },
  { connector: 'bottom_connector', width: 'bottom_allowance', place: 'ends' },
  { connector: 'top_connector', width: 'top_allowance', place: 'ends' },
] as const;

// The marking table's first column, for its tooltip.
const STEP_TITLE = 'Шаг разметки: порядок, в котором наносятся точки';

// Where the browser keeps a table of connectors the user loaded.
const CONNECTORS_KEY = 'pertrak-connectors';

let unique = 0;

// A fitting's form: its parameters in the catalogue's order, each with its
// label, what it measures and its bounds, beside its schematic or, where
// the fitting draws none, the page's picture of the piece.
class FittingForm {
  readonly form: HTMLFormElement;
  readonly schematic: SchematicView | null = null;
  // The last request worked out and its answer: a form keeps its result
  // while its texts and options are unchanged.
  last: { request: string; answer: Answer } | null = null;
  private readonly picture: HTMLElement;
  // Each parameter's texts, by its name: its label, what it measures, its
  // bounds and its control.
  private readonly fields = new Map<string, {
    name: HTMLElement; meaning: HTMLElement; bounds: HTMLElement; control: HTMLInputElement | HTMLSelectElement;
  }>();

  constructor(public info: FittingInfo, host: HTMLElement, private readonly say: Say) {
    const form = document.createElement('form');
    form.className = 'fitting-form';
    form.autocomplete = 'off';
    form.dataset.fitting = info.id;
    form.hidden = true;
    const picture = document.createElement('div');
    picture.className = 'picture';
    if (info.schematic) {
      picture.classList.add('drawn');
      picture.setAttribute('role', 'img');
      this.schematic = new SchematicView(picture, (name) => {
        const p = this.info.parameters.find((q) => q.name === name);
        return p ? shortLabel(p) : undefined;
      }, say);
    } else {
      picture.appendChild(document.createElement('img')).src = 'perexod-named.svg';
    }
    const fields = document.createElement('div');
    fields.className = 'fields';
    for (const p of info.parameters) fields.appendChild(this.field(p));
    form.append(picture, fields);
    host.appendChild(form);
    this.form = form;
    this.picture = picture;
    this.label(info, 'mm');
  }

  // One parameter: its label and, for a screen reader, what it measures;
  // the tooltip adds its bounds. A choice is a select.
  private field(p: Parameter): HTMLElement {
    const field = document.createElement('div');
    field.className = `field ${p.kind}`;
    const label = document.createElement('label');
    const name = document.createElement('span');
    name.className = 'name';
    const meaning = document.createElement('span');
    meaning.className = 'unseen';
    const bounds = document.createElement('span');
    bounds.className = 'unseen';
    bounds.id = `bounds-${++unique}`;
    let control: HTMLInputElement | HTMLSelectElement;
    if (p.kind === 'choice') {
      const select = document.createElement('select');
      for (const choice of p.choices ?? []) select.add(new Option(choice, choice));
      select.value = p.default;
      control = select;
    } else {
      const input = document.createElement('input');
      input.value = p.default;
      input.defaultValue = p.default;
      input.inputMode = p.kind === 'section' ? 'text' : 'decimal';
      input.enterKeyHint = 'done';
      input.spellcheck = false;
      control = input;
    }
    control.name = p.name;
    control.setAttribute('aria-describedby', bounds.id);
    // The bounds outside the label: they describe the field, and are no
    // part of its name.
    label.append(name, meaning, control);
    field.append(label, bounds);
    this.fields.set(p.name, { name, meaning, bounds, control });
    return field;
  }

  // Every text of the form from `info`: the catalogue as the language
  // chosen tells it. What is typed and chosen stays.
  label(info: FittingInfo, units: Units): void {
    this.info = info;
    this.form.setAttribute('aria-label', info.title);
    if (this.schematic) {
      this.picture.setAttribute('aria-label', this.say('{}: схема по введенным размерам', info.title));
    } else {
      this.picture.querySelector('img')!.alt = this.say('{}: схема детали с обозначениями размеров {}', info.title,
        info.parameters.filter((p) => p.kind !== 'choice').map(shortLabel).join(', '));
    }
    for (const p of info.parameters) {
      const f = this.fields.get(p.name);
      if (!f) continue;
      f.name.textContent = p.label;
      // Said once where the label says it already.
      f.meaning.textContent = p.measures.toLowerCase() === p.label.toLowerCase() ? '' : ` — ${p.measures}`;
      f.bounds.textContent = p.bounds;
      f.control.title = `${p.label}${f.meaning.textContent}. ${p.bounds[0].toUpperCase()}${p.bounds.slice(1)}`;
      if (f.control instanceof HTMLSelectElement) {
        [...f.control.options].forEach((o, k) => { o.text = p.choice_labels?.[k] ?? p.choices?.[k] ?? o.value; });
      } else if (p.kind === 'length') {
        // Inches are typed with ' " / - and spaces (5'10 3/16"), which a
        // decimal keypad lacks.
        f.control.inputMode = units === 'in' ? 'text' : 'decimal';
      }
    }
  }

  texts(): Record<string, string> {
    const texts: Record<string, string> = {};
    for (const p of this.info.parameters) texts[p.name] = value(this.form, p.name);
    return texts;
  }

  set(name: string, text: string): void {
    const element = this.form.elements.namedItem(name) as HTMLInputElement | HTMLSelectElement | null;
    if (element) element.value = text;
  }

  // Every text of the form typed in `from` written in `to`, for the same
  // piece; what does not read stays as typed.
  convert(core: Core, from: Units, to: Units): void {
    const texts = core.textsIn(this.info.id, this.texts(), from, to);
    for (const p of this.info.parameters) {
      if (p.kind === 'length' || p.kind === 'section') this.set(p.name, texts[p.name] ?? value(this.form, p.name));
    }
  }
}

class Page {
  private readonly forms: FittingForm[];
  private current: FittingForm;
  private readonly shop = byId<HTMLFormElement>('shop');
  private readonly pattern = new PatternView(byId('pattern'));
  private readonly view3d = new View3D(byId('solid'));
  private pending = false;
  // The fitting whose pattern the view shows last.
  private shownFitting = '';
  // The forms as they were when the page opened, or a job was last opened
  // or saved: leaving with anything else asks first.
  private saved = '';
  // The page's title in Russian, as index.html has it, and as shown.
  private readonly russianTitle = document.title;
  private title = document.title;
  // The connectors' table the user loaded, as its document; none: the built-in one.
  private connectorsText: string | undefined;

  constructor(private readonly core: Core) {
    const nav = byId('fittings');
    const host = byId('forms');
    const say: Say = (russian, ...values) => core.say(russian, ...values);
    core.language = storedLanguage();
    core.fraction = storedFraction();
    this.forms = core.catalogue().fittings.map((info) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.fitting = info.id;
      button.textContent = info.title;
      button.setAttribute('aria-pressed', 'false');
      button.addEventListener('click', () => this.choose(info.id));
      nav.appendChild(button);
      return new FittingForm(info, host, say);
    });
    // The forms open on the catalogue's defaults, in millimetres; the
    // units kept in the browser write them in inches.
    this.measureIn(storedUnits());
    this.sayPage();
    for (const button of document.querySelectorAll<HTMLButtonElement>('#language button')) {
      button.addEventListener('click', () => this.speak(button.dataset.lang === 'en' ? 'en' : 'ru'));
    }
    const units = byId<HTMLSelectElement>('units');
    const fraction = byId<HTMLSelectElement>('fraction');
    units.addEventListener('change', () => {
      this.measureIn(units.value === 'in' ? 'in' : 'mm');
      this.choose(this.current.info.id);
    });
    fraction.addEventListener('change', () => {
      this.roundTo(fraction.value as Fraction);
      this.recalculate(false);
    });
    this.current = this.forms[0];
    // The keyboard for the shop's lengths is set with their labels (sayPage).
    for (const input of this.shop.querySelectorAll<HTMLInputElement>('input:not([type=checkbox])')) {
      input.enterKeyHint = 'done';
    }
    for (const form of [...this.forms.map((f) => f.form), this.shop]) {
      form.addEventListener('input', () => this.schedule());
      form.addEventListener('change', () => this.schedule());
      form.addEventListener('submit', (e) => {
        e.preventDefault();
        this.recalculate(true);
      });
      // Enter calculates, as in the window, and takes the focus to a
      // refused field.
      form.addEventListener('keydown', (e) => {
        if (e.key !== 'Enter' || !(e.target instanceof HTMLInputElement)) return;
        e.preventDefault();
        this.recalculate(true);
      });
    }
    for (const button of document.querySelectorAll<HTMLButtonElement>('#tabs button')) {
      button.addEventListener('click', () => this.tab(button.dataset.tab as string));
    }
    for (const button of document.querySelectorAll<HTMLButtonElement>('#views button')) {
      button.addEventListener('click', () => this.view(button.dataset.view as string));
    }
    for (const button of document.querySelectorAll<HTMLButtonElement>('#downloads button')) {
      button.addEventListener('click', () => this.save(button.dataset.file as string));
    }
    this.useConnectors(localStorage.getItem(CONNECTORS_KEY) ?? undefined);
    byId('load-connectors').addEventListener('click', () => byId<HTMLInputElement>('open-connectors').click());
    // Choosing the file changes no shop option: the result is remade once
    // the table is read, and a remake now would clear what the reading says.
    byId('open-connectors').addEventListener('input', (e) => e.stopPropagation());
    byId<HTMLInputElement>('open-connectors').addEventListener('change', async (e) => {
      e.stopPropagation();
      const input = e.target as HTMLInputElement;
      const file = input.files?.[0];
      input.value = '';
      if (file) this.loadConnectors(await file.text());
    });
    byId('save-connectors').addEventListener('click', () => {
      download('connectors.json', this.core.connectors(this.connectorsText).text ?? '', 'application/json');
    });
    byId<HTMLInputElement>('open-job').addEventListener('change', async (e) => {
      const input = e.target as HTMLInputElement;
      const file = input.files?.[0];
      input.value = '';
      if (file) this.openJob(await file.text());
    });
    // Unsaved work is not lost without a question.
    window.addEventListener('beforeunload', (e) => {
      if (!this.changed()) return;
      e.preventDefault();
      e.returnValue = '';
    });
    this.choose(this.current.info.id);
    this.markSaved();
  }

  // The table of connectors the selects offer and requests name them
  // from: `text` where it reads, else the built-in one.
  private useConnectors(text: string | undefined): boolean {
    let answer = this.core.connectors(text);
    const read = answer.ok;
    if (!read) answer = this.core.connectors();
    this.connectorsText = read ? text : undefined;
    for (const edge of EDGES) {
      const select = this.shop.elements.namedItem(edge.connector) as HTMLSelectElement;
      const chosen = select.value;
      select.replaceChildren(new Option(this.core.say('по припуску'), ''));
      for (const c of answer.connectors ?? []) {
        if (c.place === edge.place) select.add(new Option(`${c.title} (${c.name})`, c.name));
      }
      select.value = [...select.options].some((o) => o.value === chosen) ? chosen : '';
    }
    return read;
  }

  // A table of connectors from a file: kept in the browser and used from
  // now on; one that does not read changes nothing and says why.
  private loadConnectors(text: string): void {
    const answer = this.core.connectors(text);
    if (!answer.ok) {
      this.say(this.core.language === 'ru'
        ? `Таблица соединений не загружена: ${answer.detail ?? ''} (${answer.message ?? ''})`
        : this.core.say('Таблица соединений не загружена: {}', answer.message ?? ''));
      return;
    }
    localStorage.setItem(CONNECTORS_KEY, text);
    this.useConnectors(text);
    this.recalculate(false);
  }

  // Lengths in `units` from now on, kept in the browser: every form's
  // lengths and sections written again in them for the same piece, and
  // the labels saying them. The caller remakes the result.
  private measureIn(units: Units): void {
    const from = this.core.units;
    if (units !== from) {
      for (const form of this.forms) form.convert(this.core, from, units);
      this.writeShopIn(from, units);
      this.core.units = units;
    }
    localStorage.setItem(UNITS_KEY, units);
    this.relabel();
    this.sayPage();
    byId<HTMLSelectElement>('units').value = units;
    const fraction = byId<HTMLSelectElement>('fraction');
    fraction.value = this.core.fraction;
    // The fraction is the inches' only.
    byId('fraction-choice').hidden = units !== 'in';
  }

  // The shop options' widths and sheet typed in `from`, written in `to`.
  private writeShopIn(from: Units, to: Units): void {
    const names = [...SHOP_LENGTHS, 'sheet'];
    const texts: Record<string, string> = {};
    for (const name of names) {
      const typed = value(this.shop, name);
      if (typed !== '') texts[name] = typed.replace(/[×хХ*]/g, 'x');
    }
    const written = this.core.lengthsIn(texts, from, to);
    for (const [name, text] of Object.entries(written)) {
      (this.shop.elements.namedItem(name) as HTMLInputElement).value = text;
    }
  }

  // Inches printed to `fraction` from now on, kept in the browser.
  private roundTo(fraction: Fraction): void {
    this.core.fraction = FRACTIONS.includes(fraction) ? fraction : '16';
    localStorage.setItem(FRACTION_KEY, this.core.fraction);
    byId<HTMLSelectElement>('fraction').value = this.core.fraction;
  }

  // Every form's and chooser's texts from the catalogue in the language
  // and the units chosen.
  private relabel(): void {
    const fittings = this.core.catalogue().fittings;
    for (const form of this.forms) {
      const info = fittings.find((f) => f.id === form.info.id);
      if (!info) continue;
      form.label(info, this.core.units);
      const button = document.querySelector<HTMLButtonElement>(`#fittings button[data-fitting="${info.id}"]`);
      if (button) button.textContent = info.title;
    }
  }

  // The page in `language` from now on, kept in the browser: its own
  // texts, the catalogue's and the result remade in it. What is typed
  // and chosen stays.
  speak(language: Language): void {
    if (language === this.core.language) return;
    this.core.language = language;
    localStorage.setItem(LANGUAGE_KEY, language);
    this.relabel();
    this.sayPage();
    this.useConnectors(this.connectorsText);
    this.choose(this.current.info.id);
  }

  // The texts the page does not remake with each result, in the language chosen.
  private sayPage(): void {
    const say = (russian: string) => this.core.say(russian);
    document.documentElement.lang = this.core.language;
    // The shop's widths and sheet are typed in the page's unit, and their
    // labels say it.
    const inches = this.core.units === 'in';
    sayWritten((russian) => say(inches ? russian.replace(/, мм$/, ', дюйм') : russian));
    const sheet = this.shop.elements.namedItem('sheet') as HTMLInputElement;
    sheet.placeholder = inches ? '48x96' : '1250x2500';
    // Fractions and the foot and inch marks need the whole keyboard.
    for (const name of [...SHOP_LENGTHS, 'sheet']) {
      (this.shop.elements.namedItem(name) as HTMLInputElement).inputMode = inches ? 'text' : 'decimal';
    }
    this.title = say(this.russianTitle);
    this.showChanged();
    this.pattern.name(say(PATTERN_NAME));
    this.view3d.name(say(SOLID_NAME));
    for (const button of document.querySelectorAll<HTMLButtonElement>('#language button')) {
      button.setAttribute('aria-pressed', String(button.dataset.lang === this.core.language));
    }
    const step = document.querySelector<HTMLElement>('#table th.step');
    if (step) step.title = say(STEP_TITLE);
  }

  // Every field of every form and every shop option, whichever is shown.
  private state(): string {
    const controls = document.querySelectorAll<HTMLInputElement | HTMLSelectElement>('#forms [name], #shop [name]');
    return JSON.stringify(Array.from(controls, (c) =>
      c instanceof HTMLInputElement && c.type === 'checkbox' ? String(c.checked) : c.value));
  }

  changed(): boolean {
    return this.state() !== this.saved;
  }

  private markSaved(): void {
    this.saved = this.state();
    this.showChanged();
  }

  private showChanged(): void {
    document.title = this.changed() ? `* ${this.title}` : this.title;
  }

  // Shows the form of the fitting `id` with the shop options it takes.
  private choose(id: string): void {
    this.current = this.forms.find((f) => f.info.id === id) ?? this.forms[0];
    for (const f of this.forms) f.form.hidden = f !== this.current;
    for (const element of this.shop.querySelectorAll<HTMLElement>('[data-option]')) {
      element.hidden = !this.current.info.options.includes(element.dataset.option as string);
    }
    for (const button of document.querySelectorAll<HTMLButtonElement>('#fittings button')) {
      button.setAttribute('aria-pressed', String(button.dataset.fitting === this.current.info.id));
    }
    const solid = this.current.info.solid_title;
    document.querySelector<HTMLButtonElement>('#views button[data-view=solid]')!.textContent = solid;
    byId('solid').setAttribute('aria-label', solid);
    this.recalculate(false);
  }

  private tab(name: string): void {
    byId('report').hidden = name !== 'report';
    byId('table').hidden = name !== 'table';
    for (const button of document.querySelectorAll<HTMLButtonElement>('#tabs button')) {
      button.setAttribute('aria-pressed', String(button.dataset.tab === name));
    }
  }

  private view(name: string): void {
    byId('pattern').hidden = name !== 'pattern';
    byId('solid').hidden = name !== 'solid';
    if (name === 'pattern') this.pattern.reveal();
    if (name === 'solid') {
      const last = this.current.last?.answer;
      if (last?.ok && last.solid === undefined) this.recalculate(false);
      this.view3d.redraw();
    }
    for (const button of document.querySelectorAll<HTMLButtonElement>('#views button')) {
      button.setAttribute('aria-pressed', String(button.dataset.view === name));
    }
  }

  private schedule(): void {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      // A recalculation since has already made it.
      if (this.pending) this.recalculate(false);
    });
  }

  request(): Request {
    const s = this.shop;
    // A width in millimetres as a number; in inches as typed (3/8), for
    // the core to read or refuse.
    const width = (name: string): number | string => {
      const typed = value(s, name) || '0';
      return this.core.units === 'in' ? typed : Number(typed);
    };
    const takes = (option: string) => this.current.info.options.includes(option);
    const all: Record<string, unknown> = {
      pieces: Number(value(s, 'pieces')),
      seam_allowance: [width('seam_first'), width('seam_second')],
      bottom_allowance: width('bottom'),
      top_allowance: width('top'),
      rotate: value(s, 'rotate'),
    };
    // The sheet as typed, for the core to read or refuse (× and the
    // Cyrillic х are taken for x).
    const sheet = value(s, 'sheet').replace(/[×хХ*]/g, 'x');
    if (sheet !== '') all.sheet = sheet;
    // An edge with a connector takes its strips, not a width.
    for (const edge of EDGES) {
      const name = value(s, edge.connector);
      if (name === '') continue;
      all[edge.connector] = name;
      delete all[edge.width];
    }
    // Only the options the fitting takes: the core refuses the others.
    const options = Object.fromEntries(Object.entries(all).filter(([name]) => takes(OPTION_FIELDS[name])));
    const request: Request = { fitting: this.current.info.id, parameters: this.current.texts(), options };
    if (this.core.language !== 'ru') request.lang = this.core.language;
    // A result is remade when the units or the fraction change.
    request.units = this.core.units;
    request.fraction = this.core.fraction;
    if (this.connectorsText !== undefined) request.connectors = this.connectorsText;
    if (takes('bench')) request.bench = (s.elements.namedItem('bench') as HTMLInputElement).checked;
    return request;
  }

  // Remakes the result; `focus` moves the focus to a refused field. A
  // refusal withdraws the result shown, and says why.
  recalculate(focus: boolean): Answer {
    this.pending = false;
    const form = this.current;
    const request = this.request();
    const key = JSON.stringify(request);
    // The page reads no result, and draws the piece in space only while
    // its view shows: switching to it remakes a result made without.
    const solid = !byId('solid').hidden;
    const work = { ...request, result: false, solid };
    if (form.schematic) {
      const room = form.schematic.room();
      form.schematic.show(this.core.workOut({ ...request, action: 'schematic', room }) as unknown as Schematic);
    }
    // A form whose texts and options are as they were keeps its result.
    const kept = form.last?.request === key && (!solid || !form.last.answer.ok || form.last.answer.solid !== undefined);
    const answer = kept && form.last ? form.last.answer : this.core.workOut(work);
    form.last = { request: key, answer };
    this.showChanged();
    byId('shop-line').textContent = answer.shop_line ?? this.core.say('Параметры цеха: не приняты — см. сообщение.');
    for (const input of document.querySelectorAll('input.wrong, select.wrong')) {
      input.classList.remove('wrong');
      input.removeAttribute('aria-invalid');
    }
    if (!answer.ok) {
      this.say(refusalText(answer, this.core.language));
      const input = this.fieldOf(answer.field ?? '');
      if (input) {
        input.classList.add('wrong');
        input.setAttribute('aria-invalid', 'true');
        if (focus) input.focus();
      }
      this.withdraw(answer, input !== null);
      return answer;
    }
    this.say('');
    byId('withdrawn').hidden = true;
    byId('report').textContent = (answer.lines ?? []).join('\n');
    this.showTable(answer.table);
    // Another fitting's pattern is fitted to the view.
    // Its names are placed again for each zoom, from the request that made it.
    this.pattern.show(answer.scene ?? null, this.shownFitting !== form.info.id, (view, height) => {
      const placed = this.core.workOut({ ...work, action: 'place_names', view, name_height: height }) as
        unknown as { ok: boolean; places?: ([number, number, number, number] | null)[] };
      return placed.ok && placed.places ? placed.places : null;
    });
    this.shownFitting = form.info.id;
    this.view3d.show((answer as unknown as { solid?: Solid }).solid ?? null);
    document.body.dataset.ready = 'true';
    return answer;
  }

  // A message under the form; an empty text hides it.
  private say(text: string): void {
    const message = byId<HTMLParagraphElement>('message');
    message.hidden = text === '';
    message.textContent = text;
  }

  // Nothing of a result stays beside a refusal: the report, the table,
  // the pattern and the piece in space go, and a line says why.
  private withdraw(answer: Answer, marked: boolean): void {
    byId('report').textContent = '';
    this.showTable(undefined);
    this.pattern.show(null);
    this.view3d.show(null);
    const note = byId('withdrawn');
    note.hidden = false;
    note.textContent = this.core.say(answer.kind === 'geometry'
      ? 'Результат снят: по этим значениям развертка не строится (см. сообщение).'
      : `Результат снят: значения изменены и не приняты${marked ? ' — исправьте отмеченное поле' : ''} (см. сообщение).`);
    document.body.dataset.ready = 'true';
  }

  // Fills a form and the shop options from a job's text and shows that
  // form; a damaged job changes nothing and says why.
  openJob(text: string): void {
    const answer = this.core.workOut({ action: 'read_job', text } as Request);
    if (!answer.ok) {
      // The Russian line first, the reason as the command line gives it after.
      this.say(answer.detail && this.core.language === 'ru'
        ? `Задание не открыто: ${answer.detail}\n${answer.message}`
        : this.core.say('Задание не открыто: {}', answer.message ?? ''));
      return;
    }
    const job = answer as unknown as {
      fitting: string; parameters: Record<string, string>; options: Record<string, any>; bench?: boolean;
      units?: Units; fraction?: Fraction;
    };
    const form = this.forms.find((f) => f.info.id === job.fitting);
    if (!form) {
      this.say(this.core.say('Задание не открыто: детали «{}» нет в перечне.', job.fitting));
      return;
    }
    // A job typed in inches turns the page to inches (the other forms'
    // texts written in them) and to its fraction; its own texts are as
    // typed.
    if (job.fraction) this.roundTo(job.fraction);
    this.measureIn(job.units === 'in' ? 'in' : 'mm');
    // A parameter the job leaves out takes its default, which is in
    // millimetres.
    for (const p of form.info.parameters) {
      const kept = job.parameters[p.name];
      form.set(p.name, kept ?? this.core.textsIn(form.info.id, { [p.name]: p.default }, 'mm', this.core.units)[p.name]);
    }
    const set = (name: string, v: unknown) => {
      const element = this.shop.elements.namedItem(name) as HTMLInputElement | HTMLSelectElement | null;
      if (element) element.value = String(v);
    };
    const o = job.options;
    set('pieces', o.pieces ?? 1);
    set('seam_first', o.seam_allowance?.[0] ?? 0);
    set('seam_second', o.seam_allowance?.[1] ?? 0);
    set('bottom', o.bottom_allowance ?? 0);
    set('top', o.top_allowance ?? 0);
    set('rotate', o.rotate ?? 'none');
    for (const edge of EDGES) {
      const name = (o as Record<string, unknown>)[edge.connector];
      const select = this.shop.elements.namedItem(edge.connector) as HTMLSelectElement;
      select.value = typeof name === 'string' && [...select.options].some((c) => c.value === name) ? name : '';
    }
    set('sheet', o.sheet ? `${o.sheet[0]}x${o.sheet[1]}` : '');
    // A job keeps its widths and sheet in millimetres.
    if (this.core.units !== 'mm') this.writeShopIn('mm', this.core.units);
    // A job saved with the bench's figures brings them back.
    (this.shop.elements.namedItem('bench') as HTMLInputElement).checked = job.bench === true;
    this.choose(form.info.id);
    this.markSaved();
  }

  // Saves one of the result's files; a refused input saves nothing and says why.
  save(file: string): void {
    // The result shown first catches up with the last keystroke, so that
    // what is saved is what is shown, and no late remake hides what the
    // saving says.
    if (this.pending) this.recalculate(false);
    if (file === 'job') {
      const job = this.core.workOut({ ...this.request(), action: 'write_job' });
      if (!job.ok) {
        this.recalculate(true);
        return;
      }
      const { name, text } = job as unknown as { name: string; text: string };
      download(`${name}.pertrak-job`, text, 'application/json');
      this.markSaved();
      return;
    }
    const answer = this.core.workOut({ ...this.request(), files: true });
    if (!answer.ok) {
      this.recalculate(true);
      return;
    }
    const f = filesOf(answer);
    if (file === 'svg') download(`${f.name}.svg`, f.svg, 'image/svg+xml');
    if (file === 'script') download(f.script.name, f.script.content, 'application/octet-stream');
    if (file === 'dxf') {
      download(`${f.name}.dxf`, dxfDocument(f.dxf.scene ?? answer.scene!, f.dxf.labels, f.dxf.notes, f.dxf.units,
        f.dxf.height), 'application/dxf');
    }
    if (file === 'pdf') void this.savePdf(f.name, (answer as unknown as { pdf: Template }).pdf);
    if (file === 'card') void this.saveCard(f.name, (answer as unknown as { card?: Card }).card);
  }

  private async saveCard(name: string, card: Card | undefined): Promise<void> {
    if (!card) {
      this.say(this.core.say(
        'Карта разметки не сохранена: у этой детали нет углов сгибов и контрольных размеров, по которым она составляется.'));
      return;
    }
    const [{ cardPdf }, font] = await Promise.all([
      import('./pdf'),
      fetch('DejaVuSans.ttf').then((response) => response.arrayBuffer()),
    ]);
    download(`${name}.card.pdf`, await cardPdf(card, font, (russian) => this.core.say(russian)), 'application/pdf');
  }

  private async savePdf(name: string, template: Template): Promise<void> {
    if (template.refused) {
      const russian = (template as Template & { refused_ru?: string }).refused_ru;
      this.say([russian, this.core.say('Шаблон не сохранен: {}', template.refused)].filter(Boolean).join('\n'));
      return;
    }
    const [{ templatePdf }, font] = await Promise.all([
      import('./pdf'),
      fetch('DejaVuSans.ttf').then((response) => response.arrayBuffer()),
    ]);
    download(`${name}.pdf`, await templatePdf(template, font, (russian) => this.core.say(russian)), 'application/pdf');
  }

  // The control a refusal names: the form's parameter, or the shop
  // option as the command line ("--bottom-allowance") or a request
  // ("bottom_allowance") names it.
  private fieldOf(field: string): HTMLInputElement | null {
    const name = field.replace(/^--/, '');
    const option = name.replace(/-/g, '_');
    const shopName = ({ seam_allowance: 'seam_first', bottom_allowance: 'bottom', top_allowance: 'top' } as
      Record<string, string>)[option] ?? option;
    return (this.current.form.elements.namedItem(name) as HTMLInputElement | null) ??
      (this.shop.elements.namedItem(shopName) as HTMLInputElement | null);
  }

  // The marking table with the step number first: the order in which each
  // piece's points are struck. The folds, checks and totals have none.
  private showTable(table: Table | undefined): void {
    const host = byId('table');
    host.replaceChildren();
    if (!table) return;
    const t = document.createElement('table');
    const head = t.createTHead().insertRow();
    const step = head.appendChild(document.createElement('th'));
    step.textContent = '№';
    step.className = 'step';
    step.title = this.core.say(STEP_TITLE);
    for (const column of table.columns) head.appendChild(document.createElement('th')).textContent = column;
    const body = t.createTBody();
    const row = (cells: (string | number)[], number: string) => {
      const tr = body.insertRow();
      const first = tr.insertCell();
      first.className = 'step';
      first.textContent = number;
      for (const cell of cells) tr.insertCell().textContent = String(cell);
    };
    // Each piece is struck from its own first point: its steps count from 1.
    let number = 0;
    table.marks.forEach((cells, k) => {
      number = k > 0 && cells[0] === table.marks[k - 1][0] ? number + 1 : 1;
      row(cells, String(number));
    });
    for (const cells of table.bench) row(cells, '');
    for (const [name, v] of table.totals) {
      const tr = body.insertRow();
      tr.insertCell().className = 'step';
      tr.insertCell().textContent = name;
      const cell = tr.insertCell();
      cell.colSpan = table.columns.length - 1;
      cell.textContent = v;
    }
    host.appendChild(t);
  }
}

// Offline once loaded: the service worker keeps the page's files.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => undefined);
}

Core.load().then((core) => {
  (window as unknown as { pertrakPage: Page }).pertrakPage = new Page(core);
});
