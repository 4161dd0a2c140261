// The page: the form of either fitting and the shop options in, the
// report, the marking table and the pattern out, remade as the user types.
import { Core, type Answer, type Fitting, type Request, type Table } from './core';
import { PatternView } from './pattern';
import { download, dxfDocument, filesOf } from './files';
import type { Card, Template } from './pdf';
import { View3D, type Solid } from './view3d';
import { SchematicView, type Schematic } from './schematic';

const KINDS = ['Прямоугольник', 'Со скругленными углами', 'Круг', 'Овал'];

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

function value(form: HTMLFormElement, name: string): string {
  const element = form.elements.namedItem(name) as HTMLInputElement | HTMLSelectElement | null;
  // A comma typed is the decimal point.
  return element ? element.value.trim().replace(/,/g, '.') : '';
}

// A section's text as the command line takes it: 600x500, 600x500r50,
// d300, o600x300.
function sectionText(form: HTMLFormElement, which: 'bottom' | 'top'): string {
  const kind = Number(value(form, `${which}-kind`));
  const a = value(form, `${which}-a`), b = value(form, `${which}-b`), r = value(form, `${which}-r`);
  switch (kind) {
    case 1: return `${a}x${b}r${r}`;
    case 2: return `d${a}`;
    case 3: return `o${a}x${b}`;
    default: return `${a}x${b}`;
  }
}

// Each kind's size fields as the window names them: what is shown, and
// what the field is when read out.
const SIZE_NAMES: [string, string][][] = [
  [['A, мм', 'сторона A'], ['B, мм', 'сторона B'], ['', '']],
  [['A, мм', 'сторона A'], ['B, мм', 'сторона B'], ['R углов, мм', 'радиус углов']],
  [['Диаметр, мм', 'диаметр'], ['', ''], ['', '']],
  [['Длина A, мм', 'длина A'], ['Ширина B, мм', 'ширина B'], ['', '']],
];

function showKindFields(form: HTMLFormElement, which: 'bottom' | 'top'): void {
  const kind = Number(value(form, `${which}-kind`));
  const where = which === 'bottom' ? 'нижнего' : 'верхнего';
  ['a', 'b', 'r'].forEach((letter, k) => {
    const input = form.elements.namedItem(`${which}-${letter}`) as HTMLInputElement;
    const label = input.parentElement as HTMLElement;
    const [shown, meaning] = SIZE_NAMES[kind]?.[k] ?? ['', ''];
    label.hidden = shown === '';
    if (shown === '') return;
    (label.querySelector('.size-name') as HTMLElement).textContent = shown;
    (label.querySelector('.size-meaning') as HTMLElement).textContent = ` — ${meaning} ${where} сечения`;
    input.title = `${meaning[0].toUpperCase()}${meaning.slice(1)} ${where} сечения, мм`;
  });
}

// A refusal as the command line prints it: the field, the message, and
// the second line (in Russian) when there is one.
function refusalText(answer: Answer): string {
  return [answer.field ? `${answer.field}: ${answer.message}` : answer.message, answer.detail]
    .filter(Boolean)
    .join('\n');
}

class Page {
  private fitting: Fitting = 'rectangular';
  private readonly rectangular = byId<HTMLFormElement>('rectangular');
  private readonly general = byId<HTMLFormElement>('general');
  private readonly shop = byId<HTMLFormElement>('shop');
  private readonly pattern = new PatternView(byId('pattern'));
  private readonly view3d = new View3D(byId('solid'));
  private readonly schematic = new SchematicView(byId('general-schematic'));
  private pending = false;
  // The form as it was when the page opened, or a job was last opened or
  // saved: leaving with anything else asks first.
  private saved = '';
  private readonly title = document.title;

  constructor(private readonly core: Core) {
    for (const which of ['bottom', 'top'] as const) {
      const select = this.general.elements.namedItem(`${which}-kind`) as HTMLSelectElement;
      KINDS.forEach((name, k) => select.add(new Option(name, String(k))));
      select.value = which === 'bottom' ? '0' : '2';
      showKindFields(this.general, which);
    }
    for (const input of document.querySelectorAll<HTMLInputElement>('input:not([type=checkbox])')) {
      input.inputMode = 'decimal';
      input.enterKeyHint = 'done';
    }
    for (const form of [this.rectangular, this.general, this.shop]) {
      form.addEventListener('input', (e) => {
        const target = e.target as HTMLElement;
        if (target instanceof HTMLSelectElement && target.name.endsWith('-kind')) {
          showKindFields(this.general, target.name.startsWith('bottom') ? 'bottom' : 'top');
        }
        this.schedule();
      });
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
    for (const button of document.querySelectorAll<HTMLButtonElement>('#fittings button')) {
      button.addEventListener('click', () => this.choose(button.dataset.fitting as Fitting));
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
    this.recalculate(false);
    this.markSaved();
  }

  // Every field and option of both forms, whichever is shown.
  private state(): string {
    const controls = document.querySelectorAll<HTMLInputElement | HTMLSelectElement>(
      '#rectangular [name], #general [name], #shop [name]');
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

  private choose(fitting: Fitting): void {
    this.fitting = fitting;
    this.rectangular.hidden = fitting !== 'rectangular';
    this.general.hidden = fitting !== 'general';
    (byId('seam-row') as HTMLElement).hidden = fitting === 'general';
    for (const button of document.querySelectorAll<HTMLButtonElement>('#fittings button')) {
      button.setAttribute('aria-pressed', String(button.dataset.fitting === fitting));
    }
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
    const options: Record<string, unknown> = {
      pieces: Number(value(s, 'pieces')),
      seam_allowance: [Number(value(s, 'seam_first') || '0'), Number(value(s, 'seam_second') || '0')],
      bottom_allowance: Number(value(s, 'bottom') || '0'),
      top_allowance: Number(value(s, 'top') || '0'),
      rotate: value(s, 'rotate'),
    };
    if (value(s, 'dims')) options.dims = value(s, 'dims');
    // The sheet as typed, for the core to read or refuse (× and the
    // Cyrillic х are taken for x).
    const sheet = value(s, 'sheet').replace(/[×хХ*]/g, 'x');
    if (sheet !== '') options.sheet = sheet;
    const bench = (s.elements.namedItem('bench') as HTMLInputElement).checked;
    if (this.fitting === 'rectangular') {
      options.seam = value(s, 'seam');
      const fields: Record<string, string> = {};
      for (const name of ['H', 'S', 'A1', 'B1', 'A2', 'B2', 'A3', 'B3']) fields[name] = value(this.rectangular, name);
      return { fitting: 'rectangular', fields, options, bench };
    }
    const g = this.general;
    // The direction and the count as typed: the core reads them as every
    // front end does (a comma is the point).
    options.seam_deg = value(g, 'seam_deg');
    options.divisions = value(g, 'divisions');
    const fields: Record<string, string> = { bottom: sectionText(g, 'bottom'), top: sectionText(g, 'top') };
    for (const name of ['A3', 'B3', 'H', 'S']) fields[name] = value(g, name);
    return { fitting: 'general', fields, options, bench };
  }

  // Remakes the result; `focus` moves the focus to a refused field. A
  // refusal withdraws the result shown, and says why.
  recalculate(focus: boolean): Answer {
    this.pending = false;
    const request = this.request();
    if (request.fitting === 'general') {
      const room = this.schematic.room();
      this.schematic.show(this.core.workOut({ ...request, action: 'schematic', room } as unknown as Request) as Schematic);
    }
    const answer = this.core.workOut(request);
    this.showChanged();
    byId('shop-line').textContent = answer.shop_line ?? 'Параметры цеха: не приняты — см. сообщение.';
    for (const input of document.querySelectorAll('input.wrong, select.wrong')) {
      input.classList.remove('wrong');
      input.removeAttribute('aria-invalid');
    }
    if (!answer.ok) {
      this.say(refusalText(answer));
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
    this.pattern.show(answer.scene ?? null);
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
    note.textContent = answer.kind === 'geometry'
      ? 'Результат снят: по этим значениям развертка не строится (см. сообщение).'
      : `Результат снят: значения изменены и не приняты${marked ? ' — исправьте отмеченное поле' : ''} (см. сообщение).`;
    document.body.dataset.ready = 'true';
  }

  // Fills the forms from a job's text; a damaged one changes nothing and
  // says why.
  openJob(text: string): void {
    const answer = this.core.workOut({ action: 'read_job', text } as unknown as Request);
    if (!answer.ok) {
      // The Russian line first, the reason as the command line gives it after.
      this.say(answer.detail ? `Задание не открыто: ${answer.detail}\n${answer.message}` : `Задание не открыто: ${answer.message}`);
      return;
    }
    const job = answer as unknown as { fitting: Fitting; fields: Record<string, string>; options: Record<string, any> };
    const set = (form: HTMLFormElement, name: string, v: unknown) => {
      const element = form.elements.namedItem(name) as HTMLInputElement | HTMLSelectElement | null;
      if (element) element.value = String(v);
    };
    if (job.fitting === 'general') {
      for (const which of ['bottom', 'top'] as const) {
        const text = job.fields[which];
        const kind = /^[dD]/.test(text) ? 2 : /^[oO]/.test(text) ? 3 : /[rR]/.test(text) ? 1 : 0;
        const [a, b, r] = text.replace(/^[dDoO]/, '').split(/[xXrR]/);
        set(this.general, `${which}-kind`, kind);
        set(this.general, `${which}-a`, a ?? '');
        if (b !== undefined) set(this.general, `${which}-b`, b);
        if (r !== undefined) set(this.general, `${which}-r`, r);
        showKindFields(this.general, which);
      }
      for (const name of ['A3', 'B3', 'H', 'S']) set(this.general, name, job.fields[name]);
      set(this.general, 'seam_deg', job.options.seam_deg);
      set(this.general, 'divisions', job.options.divisions);
    } else {
      for (const [name, text] of Object.entries(job.fields)) set(this.rectangular, name, text);
      set(this.shop, 'seam', job.options.seam);
    }
    const o = job.options;
    set(this.shop, 'pieces', o.pieces);
    set(this.shop, 'dims', o.dims);
    set(this.shop, 'seam_first', o.seam_allowance[0]);
    set(this.shop, 'seam_second', o.seam_allowance[1]);
    set(this.shop, 'bottom', o.bottom_allowance);
    set(this.shop, 'top', o.top_allowance);
    set(this.shop, 'rotate', o.rotate);
    set(this.shop, 'sheet', o.sheet ? `${o.sheet[0]}x${o.sheet[1]}` : '');
    // A job saved with the bench's figures brings them back.
    (this.shop.elements.namedItem('bench') as HTMLInputElement).checked = o.bench === true;
    this.choose(job.fitting);
    this.markSaved();
  }

  // Saves one of the result's files; a refused input saves nothing and says why.
  save(file: string): void {
    // The result shown first catches up with the last keystroke, so that
    // what is saved is what is shown, and no late remake hides what the
    // saving says.
    if (this.pending) this.recalculate(false);
    if (file === 'job') {
      const job = this.core.workOut({ ...this.request(), action: 'write_job' } as unknown as Request);
      if (!job.ok) {
        this.recalculate(true);
        return;
      }
      download(`${this.name()}.pertrak-job`, (job as unknown as { text: string }).text, 'application/json');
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
    if (file === 'dxf') download(`${f.name}.dxf`, dxfDocument(answer.scene!, f.dxf.labels, f.dxf.notes), 'application/dxf');
    if (file === 'pdf') void this.savePdf(f.name, (answer as unknown as { pdf: Template }).pdf);
    if (file === 'card') void this.saveCard(f.name, (answer as unknown as { card?: Card }).card);
  }

  private async saveCard(name: string, card: Card | undefined): Promise<void> {
    if (!card) {
      this.say('Карта разметки — для перехода с прямоугольника на прямоугольник.');
      return;
    }
    const [{ cardPdf }, font] = await Promise.all([
      import('./pdf'),
      fetch('DejaVuSans.ttf').then((response) => response.arrayBuffer()),
    ]);
    download(`${name}.card.pdf`, await cardPdf(card, font), 'application/pdf');
  }

  private async savePdf(name: string, template: Template): Promise<void> {
    if (template.refused) {
      const russian = (template as Template & { refused_ru?: string }).refused_ru;
      this.say([russian, `Шаблон не сохранен: ${template.refused}`].filter(Boolean).join('\n'));
      return;
    }
    const [{ templatePdf }, font] = await Promise.all([
      import('./pdf'),
      fetch('DejaVuSans.ttf').then((response) => response.arrayBuffer()),
    ]);
    download(`${name}.pdf`, await templatePdf(template, font), 'application/pdf');
  }

  // The files' name: the fields joined by x, as the native program names them.
  private name(): string {
    const r = this.request();
    const f = r.fields;
    return r.fitting === 'general' ? [f.bottom, f.top, f.A3, f.B3, f.H, f.S].join('x')
      : [f.H, f.S, f.A1, f.B1, f.A2, f.B2, f.A3, f.B3].join('x');
  }

  private fieldOf(field: string): HTMLInputElement | null {
    const form = this.fitting === 'rectangular' ? this.rectangular : this.general;
    const name = field === 'bottom' || field === '--bottom' ? 'bottom-a' : field === 'top' || field === '--top' ? 'top-a' : field;
    // An option as the command line ("--bottom-allowance") or a request
    // ("bottom_allowance") names it: the shop form's field.
    const option = name.replace(/^--/, '').replace(/-/g, '_');
    const shopName = ({ seam_allowance: 'seam_first', bottom_allowance: 'bottom', top_allowance: 'top' } as
      Record<string, string>)[option] ?? option;
    return (form.elements.namedItem(name) as HTMLInputElement | null) ??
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
    step.title = 'Шаг разметки: порядок, в котором наносятся точки';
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
