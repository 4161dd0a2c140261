// The piece in space on a canvas: faces shaded, far ones first, the edges
// or marking rulings, the cuts in red and the points' names, those the
// surface hides from the viewer faint, as the window draws them; a drag
// turns it.
// From the keyboard: the arrows turn it, + and − zoom, F fits it again.
export interface Solid {
  faces: [number, number, number][][];
  edges: [[number, number, number], [number, number, number]][];
  cuts: [[number, number, number], [number, number, number]][];
  names: [number, number, number, string][];
}

type P3 = [number, number, number];

// The view's name for a screen reader, in Russian; the page says it in its language.
export const SOLID_NAME = 'Переход в пространстве: плюс и минус — масштаб, стрелки — поворот, F — показать весь переход';

export class View3D {
  private readonly canvas: HTMLCanvasElement;
  private solid: Solid | null = null;
  // The host's room in CSS pixels, as last measured.
  private room = { width: 0, height: 0 };
  private yaw = FIRST_YAW;
  private pitch = FIRST_PITCH;
  private zoom = 1;
  private drag: { x: number; y: number } | null = null;

  constructor(host: HTMLElement) {
    this.canvas = document.createElement('canvas');
    this.canvas.tabIndex = 0;
    this.canvas.setAttribute('role', 'img');
    this.canvas.setAttribute('aria-label', SOLID_NAME);
    host.appendChild(this.canvas);
    this.canvas.addEventListener('keydown', (e) => {
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      if (!this.key(e.code === 'KeyF' ? 'F' : e.key)) return;
      e.preventDefault();
      this.draw();
    });
    this.canvas.addEventListener('pointerdown', (e) => {
      this.drag = { x: e.clientX, y: e.clientY };
      this.canvas.setPointerCapture(e.pointerId);
    });
    this.canvas.addEventListener('pointermove', (e) => {
      if (!this.drag) return;
      this.yaw += (e.clientX - this.drag.x) * 0.01;
      this.pitch = Math.min(1.5, Math.max(-1.5, this.pitch + (e.clientY - this.drag.y) * 0.01));
      this.drag = { x: e.clientX, y: e.clientY };
      this.draw();
    });
    this.canvas.addEventListener('pointerup', () => (this.drag = null));
    // Its room is kept as last observed, so that a new result is drawn
    // without laying out the page before it is painted.
    new ResizeObserver(() => this.redraw()).observe(host);
  }

  // Turns, zooms or fits for a key (F by its place on the keyboard, in
  // any layout); false for a key it does not take.
  private key(key: string): boolean {
    const step = 0.1;
    switch (key) {
      case 'ArrowLeft': this.yaw -= step; return true;
      case 'ArrowRight': this.yaw += step; return true;
      case 'ArrowUp': this.pitch = Math.max(-1.5, this.pitch - step); return true;
      case 'ArrowDown': this.pitch = Math.min(1.5, this.pitch + step); return true;
      case '+': case '=': this.zoom = Math.min(20, this.zoom * 1.25); return true;
      case '-': case '−': case '_': this.zoom = Math.max(0.05, this.zoom / 1.25); return true;
      case 'f': case 'F': this.zoom = 1; return true;
      default: return false;
    }
  }

  // The view's name as the page says it.
  name(text: string): void {
    this.canvas.setAttribute('aria-label', text);
  }

  // Draws the piece again at the room the view has now: once it is shown,
  // without waiting for the resize to be noticed.
  redraw(): void {
    const host = this.canvas.parentElement as HTMLElement;
    this.room = { width: host.clientWidth, height: host.clientHeight };
    this.draw();
  }

  show(solid: Solid | null): void {
    this.solid = solid;
    this.draw();
  }

  private draw(): void {
    const ratio = window.devicePixelRatio || 1;
    const { width, height } = this.room;
    if (width === 0 || height === 0) return;
    this.canvas.width = width * ratio;
    this.canvas.height = height * ratio;
    this.canvas.style.width = `${width}px`;
    this.canvas.style.height = `${height}px`;
    const c = this.canvas.getContext('2d') as CanvasRenderingContext2D;
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.clearRect(0, 0, width, height);
    const s = this.solid;
    if (!s || s.faces.length === 0) return;
    const all = s.faces.flat();
    const low = [0, 1, 2].map((k) => Math.min(...all.map((p) => p[k])));
    const high = [0, 1, 2].map((k) => Math.max(...all.map((p) => p[k])));
    const middle = [0, 1, 2].map((k) => (low[k] + high[k]) / 2);
    const reach = Math.max(1e-9, Math.hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]) / 2);
    const scale = this.zoom * (Math.min(width, height) - 40) / (2 * reach);
    const [cy, sy, cp, sp] = [Math.cos(this.yaw), Math.sin(this.yaw), Math.cos(this.pitch), Math.sin(this.pitch)];
    // Turned about z by yaw, then tilted by pitch: x right, y away, z up.
    const turn = (p: P3): P3 => {
      const x = p[0] - middle[0], y = p[1] - middle[1], z = p[2] - middle[2];
      const x1 = x * cy - y * sy, y1 = x * sy + y * cy;
      return [x1, y1 * cp - z * sp, y1 * sp + z * cp];
    };
    const map = (p: P3): [number, number] => {
      const t = turn(p);
      return [width / 2 + t[0] * scale, height / 2 - t[2] * scale];
    };
    const faces = s.faces
      .map((face) => ({ face, depth: face.reduce((sum, p) => sum + turn(p)[1], 0) / face.length }))
      .sort((a, b) => b.depth - a.depth);
    for (const { face } of faces) {
      c.beginPath();
      face.forEach((p, i) => (i === 0 ? c.moveTo(...map(p)) : c.lineTo(...map(p))));
      c.closePath();
      c.fillStyle = 'rgba(120, 160, 210, 0.35)';
      c.fill();
      c.strokeStyle = 'rgba(0, 0, 0, 0.6)';
      c.lineWidth = 0.6;
      c.stroke();
    }
    const lines = (list: [P3, P3][], colour: string, widthPx: number) => {
      c.strokeStyle = colour;
      c.lineWidth = widthPx;
      for (const [a, b] of list) {
        c.beginPath();
        c.moveTo(...map(a));
        c.lineTo(...map(b));
        c.stroke();
      }
    };
    lines(s.edges, '#333', 1);
    lines(s.cuts, '#d22', 3);
    c.font = '12px "DejaVu Sans", sans-serif';
    const toward = towardViewer(this.yaw, this.pitch);
    // Names in front are placed first, a cut's joined names first among
    // them; a name that would overprint one already placed is left out.
    const labels = s.names.map(([x, y, z, name]) => {
      const [px, py] = map([x, y, z]);
      const hidden = hiddenBySurface(s.faces, [x, y, z], toward, 2 * reach);
      return { name, hidden, box: { x: px + 3, y: py - 15, w: c.measureText(name).width + 2, h: 13 } };
    });
    const rank = (l: { name: string; hidden: boolean }) => (l.hidden ? 2 : 0) + (l.name.includes('/') ? 0 : 1);
    const taken: { x: number; y: number; w: number; h: number }[] = [];
    for (const label of [...labels].sort((a, b) => rank(a) - rank(b))) {
      const b = label.box;
      if (taken.some((t) => b.x < t.x + t.w && t.x < b.x + b.w && b.y < t.y + t.h && t.y < b.y + b.h)) continue;
      taken.push(b);
      c.fillStyle = label.hidden ? 'rgba(0, 0, 0, 0.22)' : '#000';
      c.fillText(label.name, b.x, b.y + 12);
    }
  }
}

// The direction from the piece to the viewer of the view turned by `yaw`
// and tilted by `pitch`, who looks along +y of the turned space: the turn
// undone on (0, -1, 0).
export function towardViewer(yaw: number, pitch: number): P3 {
  return [-Math.cos(pitch) * Math.sin(yaw), -Math.cos(pitch) * Math.cos(yaw), Math.sin(pitch)];
}

// The view's turn when it opens.
export const FIRST_YAW = -0.6;
export const FIRST_PITCH = 0.9;

const sub = (a: P3, b: P3): P3 => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
const dot = (a: P3, b: P3): number => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
const cross = (a: P3, b: P3): P3 => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];

// Whether `at`, seen from far away along `toward` (from the piece to the
// viewer), lies behind one of `faces`, each a patch as the core gives it:
// its bottom points forward, its top points back, joined rung by rung. A
// point on a face's own edge is not hidden by that face. The core's
// HiddenBySurface (output/solid_labels.h), which the window asks.
// `size` is the diagonal of the box about the faces.
export function hiddenBySurface(faces: P3[][], at: P3, toward: P3, size: number): boolean {
  const length = Math.hypot(...toward);
  if (!(length > 0)) return false;
  const d: P3 = [toward[0] / length, toward[1] / length, toward[2] / length];
  // How near counts as the point itself: a billionth of the piece's size.
  const near = 1e-9 * size;
  // Whether the ray from `at` towards the viewer passes through the
  // triangle a, b, c further than `near` from `at`.
  const blocks = (a: P3, b: P3, c: P3): boolean => {
    const e1 = sub(b, a), e2 = sub(c, a);
    const p = cross(d, e2);
    const det = dot(e1, p);
    if (Math.abs(det) < 1e-18 * size * size) return false;
    const s = sub(at, a);
    const u = dot(s, p) / det;
    if (u < 0 || u > 1) return false;
    const q = cross(s, e1);
    const v = dot(d, q) / det;
    if (v < 0 || u + v > 1) return false;
    return dot(e2, q) / det > near;
  };
  for (const face of faces) {
    const m = Math.floor(face.length / 2);
    for (let i = 0; i + 1 < m; ++i) {
      const b0 = face[i], b1 = face[i + 1], t0 = face[face.length - 1 - i], t1 = face[face.length - 2 - i];
      if (blocks(b0, b1, t1) || blocks(b0, t1, t0)) return true;
    }
  }
  return false;
}
