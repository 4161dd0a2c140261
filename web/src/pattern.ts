// The pattern to scale in the page: the scene as SVG, Y up, with the
// wheel zooming about the pointer and a drag panning; a double click
// fits it again. From the keyboard, once it has the focus: + and −
// zoom about the middle, the arrows pan, F (or Home) fits it all. Each
// blank's size under it, the notes and the pieces' captions go where the
// core placed them for the fitted view, and grow with the drawing. The
// points' names and the folds' angles are placed again by the core for
// what the view shows whenever it is zoomed or panned (once a frame at
// most), written NAME_PIXELS high at any zoom, clear of each other, of
// the lines and of the other texts: a name that finds no such place is
// left out until the view is zoomed in enough to give it room. Another
// fitting, or a drawing much larger or smaller than the last, is fitted
// again; a change that keeps the drawing about its size keeps the zoom
// and the pan. While the view is hidden, only the last drawing given is
// kept, and drawn when it is shown.
import type { Scene } from './core';
import { placedTextElement, SVG } from './svg_text';


// What the core adds to the scene for this view: the fitted view's box
// [x0, y0, x1, y1] and each label's box [x, y, width, height] about its
// centre, in pattern millimetres, Y up. The letters are 1/1.2 of the box
// high, the rest being room for their ascent and descent.
// The blanks' sizes and the notes' lines, where shown, are [x, y, width,
// height, text] so.
type PlacedText = [number, number, number, number, string];
interface PlacedScene extends Scene {
  view?: {
    box: [number, number, number, number]; places: [number, number, number, number][];
    sizes?: PlacedText[]; notes?: PlacedText[];
  };
}

// The names placed for the part of the drawing shown, [x0, y0, x1, y1] in
// pattern millimetres (Y up), `height` millimetres high: each label's box
// as above, or null where it is left out; null where the core gives none.
export type PlaceNames = (view: [number, number, number, number], height: number) =>
  ([number, number, number, number] | null)[] | null;

// The height of a name's box on the screen, in CSS pixels, at any zoom.
const NAME_PIXELS = 14;
// Room kept free along the view's edges, in CSS pixels.
const EDGE_PIXELS = 2;

// How much larger or smaller than the last a drawing is fitted again.
const REFIT_RATIO = 1.5;

// The view's name for a screen reader, in Russian; the page says it in its language.
export const PATTERN_NAME =
  'Развертка в масштабе: плюс и минус — масштаб, стрелки — сдвиг, F — показать всю развертку';

export class PatternView {
  private svg: SVGSVGElement;
  private box = { x: 0, y: 0, w: 1, h: 1 };
  private drag: { x: number; y: number } | null = null;
  private scene: PlacedScene | null = null;
  // The last drawing shown, kept while none is.
  private lastShown: PlacedScene | null = null;
  // Where the names of the drawing shown are asked for, and what holds them.
  private placeNames: PlaceNames | null = null;
  private names: SVGGElement | null = null;
  private frame = 0;
  // The element's size in CSS pixels, as last observed.
  private size = { width: 0, height: 0 };
  // A drawing given while the view is hidden, drawn once it is shown.
  private pending: { scene: Scene; anew: boolean; place: PlaceNames | null } | null = null;

  constructor(private readonly host: HTMLElement) {
    this.svg = document.createElementNS(SVG, 'svg');
    this.svg.setAttribute('role', 'img');
    this.svg.setAttribute('tabindex', '0');
    this.svg.setAttribute('aria-label', PATTERN_NAME);
    host.appendChild(this.svg);
    this.svg.addEventListener('wheel', (e) => this.zoom(e), { passive: false });
    this.svg.addEventListener('pointerdown', (e) => {
      this.drag = { x: e.clientX, y: e.clientY };
      this.svg.setPointerCapture(e.pointerId);
    });
    this.svg.addEventListener('pointermove', (e) => this.pan(e));
    this.svg.addEventListener('pointerup', () => (this.drag = null));
    this.svg.addEventListener('dblclick', () => this.fit());
    this.svg.addEventListener('keydown', (e) => this.key(e));
    // Shown, or its size changed: the names are placed for the view as it
    // is. Its size is kept, so that placing the names for a new result
    // does not lay out the page before it is painted.
    new ResizeObserver((entries) => {
      const box = entries[entries.length - 1].borderBoxSize?.[0];
      const rect = box ? null : this.svg.getBoundingClientRect();
      this.size = box ? { width: box.inlineSize, height: box.blockSize } : { width: rect!.width, height: rect!.height };
      this.schedule();
    }).observe(this.svg);
  }

  // The view's name as the page says it.
  name(text: string): void {
    this.svg.setAttribute('aria-label', text);
  }

  // Shows `scene`; `anew` (another fitting's) fits it whatever was shown.
  // `place` places its names for the view shown; without it they stay as
  // placed for the fitted view.
  show(scene: Scene | null, anew = false, place: PlaceNames | null = null): void {
    if (this.host.hidden && scene !== null) {
      this.pending = { scene, anew: anew || (this.pending?.anew ?? false), place };
      return;
    }
    this.pending = null;
    const placed = scene as PlacedScene | null;
    // A new drawing that the view does not hold is fitted again, and so is
    // one whose size is much changed: it would show tiny in the old zoom,
    // or the zoom would be of something no longer there.
    const [a0, b0, a1, b1] = placed?.view?.box ?? placed?.extent ?? [0, 0, 0, 0];
    // The drawing withdrawn while a text was refused still counts: typing
    // through a text that does not read keeps the zoom.
    const was = this.scene ?? this.lastShown;
    const [c0, d0, c1, d1] = was?.view?.box ?? was?.extent ?? [0, 0, 0, 0];
    const resized = (now: number, before: number) => now > before * REFIT_RATIO || before > now * REFIT_RATIO;
    const fresh = anew || was === null || a0 < this.box.x || a1 > this.box.x + this.box.w ||
      -b1 < this.box.y || -b0 > this.box.y + this.box.h || resized(a1 - a0, c1 - c0) || resized(b1 - b0, d1 - d0);
    this.scene = placed;
    this.placeNames = placed ? place : null;
    this.names = null;
    if (placed) this.lastShown = placed;
    this.svg.replaceChildren();
    if (!placed) return;
    const [x0, y0, x1, y1] = placed.extent;
    const size = Math.max(x1 - x0, y1 - y0, 1);
    const g = document.createElementNS(SVG, 'g');
    const line = (points: [number, number][], closed: boolean, cls: string) => {
      const p = document.createElementNS(SVG, closed ? 'polygon' : 'polyline');
      p.setAttribute('points', points.map(([x, y]) => `${x},${-y}`).join(' '));
      p.setAttribute('class', cls);
      p.setAttribute('vector-effect', 'non-scaling-stroke');
      g.appendChild(p);
    };
    for (const b of placed.blanks) {
      const [bx0, by0, bx1, by1] = b.rect;
      line([[bx0, by0], [bx1, by0], [bx1, by1], [bx0, by1]], true, 'blank');
    }
    for (const path of placed.paths) line(path.points, path.closed, path.kind);
    for (const [a, b] of placed.seams) line([a, b], false, 'seam');
    const names = document.createElementNS(SVG, 'g');
    g.appendChild(names);
    this.names = names;
    // Until they are placed for the view (and wherever the core does not
    // place them), as placed for the fitted view.
    const font = size / 60;
    this.writeNames(placed.labels.map((label, i) => placed.view?.places[i] ??
      [label.at[0] + label.away[0] * font * 2, label.at[1] + label.away[1] * font * 2, 0, font * 1.2]));
    // The blanks' sizes, grey, and the notes, as the window writes them.
    const placedText = ([x, y, , height, text]: PlacedText, cls: string) => {
      g.appendChild(placedTextElement(x, y, height, text, cls));
    };
    for (const size of placed.view?.sizes ?? []) placedText(size, 'size');
    for (const note of placed.view?.notes ?? []) placedText(note, 'note');
    this.svg.appendChild(g);
    if (fresh) this.fit();
    else this.apply();
    // A new result's names are placed at once, not a frame later.
    cancelAnimationFrame(this.frame);
    this.frame = 0;
    this.place();
  }

  // The view shown again: a drawing given while it was hidden is drawn.
  reveal(): void {
    const pending = this.pending;
    if (pending) this.show(pending.scene, pending.anew, pending.place);
  }

  // The names at `places` (by label; null: left out), each written 1/1.2
  // of its box high.
  private writeNames(places: ([number, number, number, number] | null)[]): void {
    const scene = this.scene;
    if (!scene || !this.names) return;
    const texts: SVGTextElement[] = [];
    scene.labels.forEach((label, i) => {
      const place = places[i];
      if (!place) return;
      const [x, y, , height] = place;
      texts.push(placedTextElement(x, y, height, label.text, 'name'));
    });
    this.names.replaceChildren(...texts);
  }

  // One placement of the names in the next frame, however many zooms and
  // pans come before it.
  private schedule(): void {
    if (this.frame !== 0 || !this.placeNames) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.place();
    });
  }

  // The names placed for what the view shows now; none while the view
  // has no size (hidden).
  private place(): void {
    if (!this.scene || !this.placeNames) return;
    const { width, height } = this.size;
    if (width <= 0 || height <= 0 || this.box.w <= 0 || this.box.h <= 0) return;
    // Millimetres a pixel, as the viewBox is fitted in the element (its
    // middle in the element's middle).
    const scale = Math.max(this.box.w / width, this.box.h / height);
    const cx = this.box.x + this.box.w / 2;
    const cy = this.box.y + this.box.h / 2;
    const halfW = width * scale / 2 - EDGE_PIXELS * scale;
    const halfH = height * scale / 2 - EDGE_PIXELS * scale;
    if (halfW <= 0 || halfH <= 0) return;
    const places = this.placeNames([cx - halfW, -(cy + halfH), cx + halfW, -(cy - halfH)], NAME_PIXELS * scale);
    if (places) this.writeNames(places);
  }

  fit(): void {
    if (!this.scene) return;
    const [x0, y0, x1, y1] = this.scene.view?.box ?? this.scene.extent;
    this.box = { x: x0, y: -y1, w: x1 - x0, h: y1 - y0 };
    this.apply();
  }

  private apply(): void {
    const { x, y, w, h } = this.box;
    this.svg.setAttribute('viewBox', `${x} ${y} ${w} ${h}`);
    this.schedule();
  }

  // Zooms by `factor` (above 1: out) about the point of the drawing at
  // (cx, cy) of the element's box, which stays where it is.
  private zoomAbout(cx: number, cy: number, factor: number): void {
    const rect = this.svg.getBoundingClientRect();
    const scale = Math.max(this.box.w / rect.width, this.box.h / rect.height);
    const px = this.box.x + (cx - (rect.width - this.box.w / scale) / 2) * scale;
    const py = this.box.y + (cy - (rect.height - this.box.h / scale) / 2) * scale;
    this.box = {
      x: px - (px - this.box.x) * factor,
      y: py - (py - this.box.y) * factor,
      w: this.box.w * factor,
      h: this.box.h * factor,
    };
    this.apply();
  }

  private zoom(e: WheelEvent): void {
    e.preventDefault();
    const rect = this.svg.getBoundingClientRect();
    this.zoomAbout(e.clientX - rect.left, e.clientY - rect.top, e.deltaY > 0 ? 1.15 : 1 / 1.15);
  }

  private key(e: KeyboardEvent): void {
    if (!this.scene || e.ctrlKey || e.altKey || e.metaKey) return;
    const rect = this.svg.getBoundingClientRect();
    // A tenth of what shows a press.
    const step = 0.1;
    if (e.key === '+' || e.key === '=') {
      this.zoomAbout(rect.width / 2, rect.height / 2, 1 / 1.25);
    } else if (e.key === '-' || e.key === '−' || e.key === '_') {
      this.zoomAbout(rect.width / 2, rect.height / 2, 1.25);
    } else if (e.key === 'ArrowLeft') {
      this.box.x -= this.box.w * step;
    } else if (e.key === 'ArrowRight') {
      this.box.x += this.box.w * step;
    } else if (e.key === 'ArrowUp') {
      this.box.y -= this.box.h * step;
    } else if (e.key === 'ArrowDown') {
      this.box.y += this.box.h * step;
    } else if (e.code === 'KeyF' || e.key === 'Home') {
      this.fit();
    } else {
      return;
    }
    e.preventDefault();
    this.apply();
  }

  private pan(e: PointerEvent): void {
    if (!this.drag) return;
    const rect = this.svg.getBoundingClientRect();
    const scale = Math.max(this.box.w / rect.width, this.box.h / rect.height);
    this.box.x -= (e.clientX - this.drag.x) * scale;
    this.box.y -= (e.clientY - this.drag.y) * scale;
    this.drag = { x: e.clientX, y: e.clientY };
    this.apply();
  }
}
