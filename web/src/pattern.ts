// The pattern to scale in the page: the scene as SVG, Y up, with the
// wheel zooming about the pointer and a drag panning; a double click
// fits it again.
import type { Scene } from './core';

const SVG = 'http://www.w3.org/2000/svg';

export class PatternView {
  private svg: SVGSVGElement;
  private box = { x: 0, y: 0, w: 1, h: 1 };
  private drag: { x: number; y: number } | null = null;
  private scene: Scene | null = null;

  constructor(private readonly host: HTMLElement) {
    this.svg = document.createElementNS(SVG, 'svg');
    this.svg.setAttribute('role', 'img');
    host.appendChild(this.svg);
    this.svg.addEventListener('wheel', (e) => this.zoom(e), { passive: false });
    this.svg.addEventListener('pointerdown', (e) => {
      this.drag = { x: e.clientX, y: e.clientY };
      this.svg.setPointerCapture(e.pointerId);
    });
    this.svg.addEventListener('pointermove', (e) => this.pan(e));
    this.svg.addEventListener('pointerup', () => (this.drag = null));
    this.svg.addEventListener('dblclick', () => this.fit());
  }

  show(scene: Scene | null): void {
    // A new drawing that the view does not hold is fitted again.
    const [a0, b0, a1, b1] = scene?.extent ?? [0, 0, 0, 0];
    const fresh = this.scene === null || a0 < this.box.x || a1 > this.box.x + this.box.w ||
      -b1 < this.box.y || -b0 > this.box.y + this.box.h;
    this.scene = scene;
    this.svg.replaceChildren();
    if (!scene) return;
    const [x0, y0, x1, y1] = scene.extent;
    const size = Math.max(x1 - x0, y1 - y0, 1);
    const g = document.createElementNS(SVG, 'g');
    const line = (points: [number, number][], closed: boolean, cls: string) => {
      const p = document.createElementNS(SVG, closed ? 'polygon' : 'polyline');
      p.setAttribute('points', points.map(([x, y]) => `${x},${-y}`).join(' '));
      p.setAttribute('class', cls);
      p.setAttribute('vector-effect', 'non-scaling-stroke');
      g.appendChild(p);
    };
    for (const b of scene.blanks) {
      const [bx0, by0, bx1, by1] = b.rect;
      line([[bx0, by0], [bx1, by0], [bx1, by1], [bx0, by1]], true, 'blank');
    }
    for (const path of scene.paths) line(path.points, path.closed, path.kind);
    for (const [a, b] of scene.seams) line([a, b], false, 'seam');
    const font = size / 60;
    for (const label of scene.labels) {
      const t = document.createElementNS(SVG, 'text');
      const [x, y] = label.at;
      const [ax, ay] = label.away;
      t.setAttribute('x', String(x + ax * font * 0.9));
      t.setAttribute('y', String(-(y + ay * font * 0.9)));
      t.setAttribute('font-size', String(label.kind === 'caption' ? font * 1.4 : font));
      t.setAttribute('text-anchor', ax > 0.3 ? 'start' : ax < -0.3 ? 'end' : 'middle');
      t.setAttribute('dominant-baseline', ay > 0.3 ? 'auto' : ay < -0.3 ? 'hanging' : 'middle');
      t.setAttribute('class', 'name');
      t.textContent = label.text;
      g.appendChild(t);
    }
    this.svg.appendChild(g);
    if (fresh) this.fit();
    else this.apply();
  }

  fit(): void {
    if (!this.scene) return;
    const [x0, y0, x1, y1] = this.scene.extent;
    const margin = Math.max(x1 - x0, y1 - y0) * 0.06 + 1;
    this.box = { x: x0 - margin, y: -y1 - margin, w: x1 - x0 + 2 * margin, h: y1 - y0 + 2 * margin };
    this.apply();
  }

  private apply(): void {
    const { x, y, w, h } = this.box;
    this.svg.setAttribute('viewBox', `${x} ${y} ${w} ${h}`);
  }

  private zoom(e: WheelEvent): void {
    e.preventDefault();
    const rect = this.svg.getBoundingClientRect();
    const factor = e.deltaY > 0 ? 1.15 : 1 / 1.15;
    // The point under the pointer stays where it is.
    const scale = Math.max(this.box.w / rect.width, this.box.h / rect.height);
    const px = this.box.x + (e.clientX - rect.left - (rect.width - this.box.w / scale) / 2) * scale;
    const py = this.box.y + (e.clientY - rect.top - (rect.height - this.box.h / scale) / 2) * scale;
    this.box = {
      x: px - (px - this.box.x) * factor,
      y: py - (py - this.box.y) * factor,
      w: this.box.w * factor,
      h: this.box.h * factor,
    };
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
