// A text the core has placed, as an SVG element of a drawing whose Y runs
// up (the drawing is flipped, so its texts are set at -y): centred on
// (x, y), its letters 1/1.2 of the box's height, with room for their ascent
// and descent.
export const SVG = 'http://www.w3.org/2000/svg';

export function placedTextElement(x: number, y: number, height: number, text: string, cls: string): SVGTextElement {
  const t = document.createElementNS(SVG, 'text');
  t.setAttribute('x', String(x));
  t.setAttribute('y', String(-y));
  t.setAttribute('font-size', String(height / 1.2));
  t.setAttribute('text-anchor', 'middle');
  t.setAttribute('dominant-baseline', 'central');
  t.setAttribute('class', cls);
  t.textContent = text;
  return t;
}
