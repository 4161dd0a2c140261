// The files the page saves, as the native program writes them: the SVG and
// the AutoCAD script from the core itself, the DXF from the same scene and
// the same placed names through dxf-writer.
import Drawing from 'dxf-writer';
import type { Answer, Scene } from './core';

// The layers and their colours (AutoCAD colour numbers); the checks' layer
// is off until the worker turns it on (a negative colour).
const LAYERS: [string, number, string][] = [
  ['CUT', 1, 'cut'], ['FOLD', 5, 'fold'], ['TEXT', 3, ''], ['MARK', 6, 'mark'], ['ROLL', 2, 'roll'], ['CHECK', -4, 'check'],
];

// In inches `scene` and the texts' places are in inches, and the header
// says so, as the native DXF does; the texts are `height` high.
export function dxfDocument(scene: Scene, labels: [number, number, string][], notes: [number, number, string][],
  units: 'mm' | 'in' = 'mm', height = 5): string {
  const d = new Drawing();
  d.setUnits(units === 'in' ? 'Inches' : 'Millimeters');
  const kinds = new Set(scene.paths.map((p) => p.kind));
  for (const [name, colour, kind] of LAYERS) {
    if (kind === '' || kind === 'cut' || kind === 'fold' || kinds.has(kind)) d.addLayer(name, colour, 'CONTINUOUS');
  }
  d.setActiveLayer('CUT');
  for (const path of scene.paths) {
    if (path.kind === 'cut') d.drawPolyline(path.points, path.closed);
  }
  for (const path of scene.paths) {
    if (path.kind === 'cut') continue;
    d.setActiveLayer(LAYERS.find(([, , kind]) => kind === path.kind)![0]);
    for (let i = 0; i + 1 < path.points.length; ++i) {
      const [a, b] = [path.points[i], path.points[i + 1]];
      d.drawLine(a[0], a[1], b[0], b[1]);
    }
  }
  d.setActiveLayer('TEXT');
  for (const [x, y, text] of labels) d.drawText(x, y, height, 0, text, 'center', 'middle');
  for (const [x, y, text] of notes) d.drawText(x, y, height, 0, text, 'left', 'baseline');
  return d.toDxfString();
}

export function download(name: string, content: string | Uint8Array, type: string): void {
  const url = URL.createObjectURL(new Blob([content as BlobPart], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

export interface Files {
  name: string;
  svg: string;
  script: { name: string; content: string };
  // In inches also the scene in inches, which the DXF draws.
  dxf: { labels: [number, number, string][]; notes: [number, number, string][]; units: 'mm' | 'in'; height: number;
    scene?: Scene };
}

export function filesOf(answer: Answer): Files {
  return answer as unknown as Files;
}
