// The 1:1 paper template as the native program prints it, drawn with
// pdf-lib from the plan the core makes: the overview page (the whole blank
// with its tiles, the blank's size, the report, a 50 mm control square),
// the report's own pages when it is long, and a page a tile (its part of the
// pattern, alignment marks in the overlaps, a 50 mm scale).
import fontkit from '@pdf-lib/fontkit';
import {
  PDFDocument, PDFFont, PDFPage, clip, degrees, endPath, grayscale, popGraphicsState, pushGraphicsState, rectangle, rgb,
} from 'pdf-lib';
import type { Scene } from './core';

export interface Template {
  title: string;
  blank_line: string;
  report: string[];
  report_pages: number;
  overview_lines: number;
  report_page_lines: number;
  refused: string;
  plan: {
    landscape: boolean; page_width: number; page_height: number; tile_width: number; tile_height: number;
    step_x: number; step_y: number; rows: number; columns: number; tiles: [number, number][];
  };
  overview: { left: number; top: number; width: number; height: number; scale: number;
    origin_x: number; origin_y: number; shift_x: number; shift_y: number };
  overview_labels: [number, number, number, number, string][];
  tile_labels: [number, number, number, number, string][];
  scene: Scene;
}

const PT = 72 / 25.4;  // points a millimetre

// The page's text in the language chosen, from the core's catalogue.
export type Say = (russian: string) => string;

// `text` with "%1", "%2", ... filled from `values`, as the native
// template's painter fills the same texts.
function arg(text: string, ...values: (string | number)[]): string {
  return text.replace(/%(\d)/g, (hole, k: string) => (Number(k) >= 1 && Number(k) <= values.length ? String(values[Number(k) - 1]) : hole));
}
const A4: [number, number] = [210, 297];

// A page drawn in millimetres from its top left corner.
class Sheet {
  constructor(readonly page: PDFPage, readonly height: number, readonly font: PDFFont, readonly bold: PDFFont) {}

  private y(mm: number): number { return (this.height - mm) * PT; }

  text(x: number, top: number, text: string, size: number, bold = false): void {
    // The text's cap height sits in the middle of a line `size` * 1.4 high.
    this.page.drawText(text, { x: x * PT, y: this.y(top + size * 1.05), size: size * PT, font: bold ? this.bold : this.font });
  }

  line(x1: number, y1: number, x2: number, y2: number, width: number, dash?: number[], grey = 0): void {
    this.page.drawLine({ start: { x: x1 * PT, y: this.y(y1) }, end: { x: x2 * PT, y: this.y(y2) }, thickness: width * PT,
      color: grayscale(grey), dashArray: dash?.map((d) => d * width * PT) });
  }

  rect(x: number, y: number, w: number, h: number, width: number, dash?: number[], grey = 0): void {
    this.page.drawRectangle({ x: x * PT, y: this.y(y + h), width: w * PT, height: h * PT, borderWidth: width * PT,
      borderColor: grayscale(grey), borderDashArray: dash?.map((d) => d * PT) });
  }

  shade(x: number, y: number, w: number, h: number): void {
    this.page.drawRectangle({ x: x * PT, y: this.y(y + h), width: w * PT, height: h * PT, color: rgb(0, 0, 0), opacity: 0.07 });
  }

  circle(x: number, y: number, r: number, width: number): void {
    this.page.drawCircle({ x: x * PT, y: this.y(y), size: r * PT, borderWidth: width * PT, borderColor: grayscale(0) });
  }

  clip(x: number, y: number, w: number, h: number): void {
    this.page.pushOperators(pushGraphicsState(), rectangle(x * PT, this.y(y + h), w * PT, h * PT), clip(), endPath());
  }

  unclip(): void { this.page.pushOperators(popGraphicsState()); }
}

// Page millimetres: left, top, right, bottom.
type Area = [number, number, number, number];

// The pattern through `map` (pattern mm to page mm), its lines in the
// painter's styles, and the names where the core placed them. With
// `visible` (a tile page), only the lines and names that reach into it
// are drawn: each line is a path of its own, so leaving out those that
// cannot show changes nothing on the page.
function pattern(sheet: Sheet, scene: Scene, map: (x: number, y: number) => [number, number], scale: number,
  cut: number, thin: number, size: number, labels: [number, number, number, number, string][], visible?: Area): void {
  const dashes: Record<string, number[] | undefined> = { fold: [12, 6], mark: [2, 4], roll: [6, 3, 1, 3] };
  const reach = 2 * Math.max(cut, thin);
  const near = (x1: number, y1: number, x2: number, y2: number, margin: number): boolean => !visible ||
    (Math.max(x1, x2) >= visible[0] - margin && Math.min(x1, x2) <= visible[2] + margin &&
     Math.max(y1, y2) >= visible[1] - margin && Math.min(y1, y2) <= visible[3] + margin);
  for (const path of scene.paths) {
    const points = path.points.map(([x, y]) => map(x, y));
    if (path.closed) points.push(points[0]);
    const width = path.kind === 'cut' ? cut : path.kind === 'check' ? thin * 0.6 : path.kind === 'roll' ? thin * 0.8 : thin;
    for (let i = 0; i + 1 < points.length; ++i) {
      const [x1, y1] = points[i], [x2, y2] = points[i + 1];
      if (near(x1, y1, x2, y2, reach)) sheet.line(x1, y1, x2, y2, width, dashes[path.kind]);
    }
  }
  for (const [x, y, w, h, text] of labels) {
    const [px, py] = map(x, y);
    const [halfW, halfH] = [(w * scale) / 2, (h * scale) / 2];
    if (!near(px - halfW, py - halfH, px + halfW, py + halfH, size)) continue;
    sheet.text(px - halfW, py - size * 0.55, text, size * 0.8);
  }
}

export async function templatePdf(t: Template, fontBytes: ArrayBuffer, say: Say): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  doc.registerFontkit(fontkit);
  const font = await doc.embedFont(fontBytes, { subset: true });
  doc.setTitle(`Pertrak ${t.title}`);
  const plan = t.plan;
  const o = t.overview;

  // The overview page.
  const first = new Sheet(doc.addPage([A4[0] * PT, A4[1] * PT]), A4[1], font, font);
  first.text(10, 10, arg(say('Pertrak — развертка %1'), t.title), 4.5, true);
  first.text(10, 18, arg(say('Шаблон 1:1 на %1 листах A4 (%2, сетка %3 ряд. × %4 кол.), перекрытие 10 мм'),
    plan.tiles.length, say(plan.landscape ? 'альбомная' : 'книжная'), plan.rows, plan.columns), 3.2);
  for (const [row, column] of plan.tiles) {
    const x = o.origin_x + column * plan.step_x * o.scale, y = o.origin_y + row * plan.step_y * o.scale;
    first.rect(x, y, plan.tile_width * o.scale, plan.tile_height * o.scale, 0.2, [1, 1], 0.47);
    first.text(x + 1, y + 0.5, `${row + 1}.${column + 1}`, 2.5);
  }
  pattern(first, t.scene, (x, y) => [o.scale * x + o.shift_x, -o.scale * y + o.shift_y], o.scale, 0.35, 0.2, 3,
    t.overview_labels);
  let y = o.top + o.height + 5;
  first.text(10, y, t.blank_line, 3.6, true);
  y += 6.5;
  if (t.report.length > t.overview_lines) {
    first.text(10, y, say('Расчет — на следующих листах.'), 3);
  } else {
    // As the native overview: the lines that fit above the square, five
    // millimetres apart; a line says how many are left out.
    const room = Math.floor((232 - y) / 5);
    const shown = t.report.length <= room ? t.report.length : room - 1;
    for (const line of t.report.slice(0, shown)) {
      first.text(10, y, line, 3);
      y += 5;
    }
    if (shown < t.report.length) {
      first.text(10, y, arg(say('… и еще %1 строк расчета: полный расчет — в шаблоне 1:1 (PDF) и в окне программы.'),
        t.report.length - shown), 2.4);
    }
  }
  first.rect(10, 235, 50, 50, 0.3);
  say('Контрольный квадрат 50 × 50 мм.\nЕсли при печати его сторона не равна 50 мм,\n' +
    'отключите масштабирование и напечатайте снова.').split('\n').forEach((line, i) => first.text(65, 235 + i * 4.2, line, 3));

  // The report's own pages.
  for (let page = 0; page < t.report_pages; ++page) {
    const sheet = new Sheet(doc.addPage([A4[0] * PT, A4[1] * PT]), A4[1], font, font);
    sheet.text(10, 10, arg(say('Pertrak %1 — расчет'), t.title), 3.6, true);
    t.report.slice(page * t.report_page_lines, (page + 1) * t.report_page_lines)
      .forEach((line, i) => sheet.text(10, 22 + i * 5, line, 3));
  }

  // A page a tile, at 1:1.
  const e = t.scene.extent;
  const border = 5, overlap = 10, half = overlap / 2;
  for (const [row, column] of plan.tiles) {
    const sheet = new Sheet(doc.addPage([plan.page_width * PT, plan.page_height * PT]), plan.page_height, font, font);
    sheet.text(10, 10, arg(say('Pertrak %1 — ряд %2 из %3, колонка %4 из %5'), t.title, row + 1, plan.rows, column + 1,
      plan.columns), 3.6, true);
    const left = 10, top = 22, w = plan.tile_width, h = plan.tile_height;
    const ax = column * plan.step_x, ay = row * plan.step_y;
    sheet.clip(left, top, w, h);
    pattern(sheet, t.scene, (x, yy) => [x + left - ax + border - e[0], -yy + top - ay + border + e[3]], 1, 0.4, 0.25, 4,
      t.tile_labels, [left, top, left + w, top + h]);
    const hasLeft = column > 0, hasRight = column + 1 < plan.columns, hasTop = row > 0, hasBottom = row + 1 < plan.rows;
    const xs = [left + w / 2], ys = [top + h / 2];
    if (hasLeft) xs.push(left + half);
    if (hasRight) xs.push(left + w - half);
    if (hasTop) ys.push(top + half);
    if (hasBottom) ys.push(top + h - half);
    const cross = (cx: number, cy: number) => {
      sheet.line(cx - 5, cy, cx + 5, cy, 0.2);
      sheet.line(cx, cy - 5, cx, cy + 5, 0.2);
      sheet.circle(cx, cy, 2.5, 0.2);
    };
    for (const cy of ys) {
      if (hasLeft) cross(left + half, cy);
      if (hasRight) cross(left + w - half, cy);
    }
    for (const cx of xs) {
      if (hasTop) cross(cx, top + half);
      if (hasBottom) cross(cx, top + h - half);
    }
    sheet.unclip();
    if (hasLeft) sheet.shade(left, top, overlap, h);
    if (hasRight) sheet.shade(left + w - overlap, top, overlap, h);
    if (hasTop) sheet.shade(left, top, w, overlap);
    if (hasBottom) sheet.shade(left, top + h - overlap, w, overlap);
    sheet.rect(left, top, w, h, 0.2);
    const bar = plan.page_height - 13;
    sheet.line(10, bar, 60, bar, 0.3);
    for (let mm = 0; mm <= 50; mm += 10) sheet.line(10 + mm, bar, 10 + mm, bar - (mm % 50 === 0 ? 3 : 1.5), 0.3);
    sheet.text(63, bar - 3, say('50 мм — проверьте, что принтер не изменил масштаб'), 2.6);
  }
  return doc.save();
}

export interface Card {
  job_line: string;
  pieces: { heading: string; lines: string[]; scene: Scene; numbers: string[];
    folds: [number, number, number, number, string][];
    frame: [number, number, number, number]; scale: number;
    labels: [number, number, number, number, string, boolean][] }[];
  pages: { piece: number; drawing: boolean; texts: [number, number, number, boolean, string][] }[];
}

// A piece's drawing on its card as the native card draws it: the lines,
// the names centred where the core placed them with each step number in a
// box, each fold's angle along its fold on a white ground.
function cardDrawing(sheet: Sheet, piece: Card['pieces'][number], font: PDFFont): void {
  const [left, top, w, h] = piece.frame;
  const [x0, y0, x1, y1] = piece.scene.extent;
  const s = piece.scale, cx = left + w / 2, cy = top + h / 2;
  const map = (x: number, y: number): [number, number] => [cx + (x - (x0 + x1) / 2) * s, cy - (y - (y0 + y1) / 2) * s];
  pattern(sheet, piece.scene, map, s, 0.35, 0.25, CARD_NAME, []);
  const width = (text: string) => font.widthOfTextAtSize(text, CARD_NAME * PT) / PT;
  piece.labels.forEach(([x, y, , , text, shown], i) => {
    if (!shown) return;
    const [px, py] = map(x, y);
    const whole = width(text), left = px - whole / 2;
    // The baseline where Qt centres a line of DejaVu Sans in its box.
    sheet.text(left, py + 0.346 * CARD_NAME - 1.05 * CARD_NAME, text, CARD_NAME);
    const number = piece.numbers[i];
    if (number) sheet.rect(left - 0.12 * CARD_NAME, py - 0.55 * CARD_NAME, width(number) + 0.24 * CARD_NAME, 1.05 * CARD_NAME, 0.2);
  });
  for (const [x, y, ux, uy, text] of piece.folds) {
    const [px, py] = map(x, y);
    const length = Math.hypot(ux, uy) || 1;
    const [u, v] = [ux / length, uy / length];  // along the text, PDF's y up
    const [nu, nv] = [-v, u];                     // the text's up
    const turn = degrees(Math.atan2(v, u) * 180 / Math.PI);
    const t = width(text);
    const c = [px * PT, (sheet.height - py) * PT];
    const corner = (along: number, up: number) => [c[0] + (along * u + up * nu) * PT, c[1] + (along * v + up * nv) * PT];
    const [rx, ry] = corner(-t / 2 - 0.3, -0.6 * CARD_NAME);
    sheet.page.drawRectangle({ x: rx, y: ry, width: (t + 0.6) * PT, height: 1.2 * CARD_NAME * PT, color: rgb(1, 1, 1), rotate: turn });
    const [tx, ty] = corner(-t / 2, -0.346 * CARD_NAME);
    sheet.page.drawText(text, { x: tx, y: ty, size: CARD_NAME * PT, font, rotate: turn });
  }
}

const CARD_NAME = 2.8;  // the drawing's names and angles, mm

// The marking card: the pages the core laid out, each row where it put it.
export async function cardPdf(card: Card, fontBytes: ArrayBuffer, say: Say): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  doc.registerFontkit(fontkit);
  const font = await doc.embedFont(fontBytes, { subset: true });
  doc.setTitle(say('Pertrak — карта разметки'));
  for (const page of card.pages) {
    const sheet = new Sheet(doc.addPage([A4[0] * PT, A4[1] * PT]), A4[1], font, font);
    if (page.drawing) cardDrawing(sheet, card.pieces[page.piece], font);
    for (const [x, y, size, bold, text] of page.texts) sheet.text(x, y, text, size, bold);
  }
  return doc.save();
}
