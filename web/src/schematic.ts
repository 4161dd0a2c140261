// A fitting's schematic on its form, from the sizes as typed, drawn by the
// core, with the names where the core placed them. While a size does not read, the last drawing stays and a
// line under it names the field.
import type { Scene } from './core';
import { placedTextElement, SVG } from './svg_text';


// The core's answer to a "schematic" request.
export interface Schematic {
  ok: boolean;
  scene?: Scene;
  box?: [number, number, number, number];
  labels?: [number, number, number, number, string][];
  field?: string;
}

export class SchematicView {
  private readonly svg: SVGSVGElement;
  private readonly note: HTMLParagraphElement;
  private drawn = false;

  // `labelOf` gives a parameter's label, for the line under the drawing,
  // and `say` the page's texts in the language chosen.
  constructor(private readonly host: HTMLElement, private readonly labelOf: (name: string) => string | undefined,
    private readonly say: (russian: string, ...values: string[]) => string) {
    this.svg = document.createElementNS(SVG, 'svg');
    this.svg.setAttribute('aria-hidden', 'true');
    this.note = document.createElement('p');
    this.note.className = 'schematic-note';
    this.note.hidden = true;
    host.append(this.svg, this.note);
  }

  // The room the drawing has, in CSS pixels.
  room(): [number, number] {
    const r = this.svg.getBoundingClientRect();
    return [Math.max(r.width, 100), Math.max(r.height, 80)];
  }

  show(answer: Schematic): void {
    if (!answer.ok || !answer.scene || !answer.box) {
      const name = this.labelOf(answer.field ?? '');
      this.note.hidden = false;
      this.note.textContent = name
        ? this.say(this.drawn ? 'Размеры не читаются ({}): показана прежняя схема.' : 'Размеры не читаются ({}): схемы нет.',
          name)
        : this.say(this.drawn ? 'Размеры не читаются: показана прежняя схема.' : 'Размеры не читаются: схемы нет.');
      return;
    }
    this.note.hidden = true;
    this.drawn = true;
    const scene = answer.scene;
    const [x0, y0, x1, y1] = answer.box;
    this.svg.setAttribute('viewBox', `${x0} ${-y1} ${x1 - x0} ${y1 - y0}`);
    const g = document.createElementNS(SVG, 'g');
    const line = (points: [number, number][], closed: boolean, cls: string) => {
      const p = document.createElementNS(SVG, closed ? 'polygon' : 'polyline');
      p.setAttribute('points', points.map(([x, y]) => `${x},${-y}`).join(' '));
      p.setAttribute('class', cls);
      p.setAttribute('vector-effect', 'non-scaling-stroke');
      g.appendChild(p);
    };
    for (const path of scene.paths) line(path.points, path.closed, path.kind);
    for (const [a, b] of scene.seams) line([a, b], false, 'seam');
    for (const [x, y, , height, text] of answer.labels ?? []) g.appendChild(placedTextElement(x, y, height, text, 'name'));
    this.svg.replaceChildren(g);
  }
}
