// Writes cdt-oracle.txt: random polygons with holes and their constrained Delaunay
// triangles as computed by the cdt2d package, the independent reference of the triangulation
// test. Run once by hand; the test reads the file and never needs the package:
//   npm install cdt2d@1.0.0 && node make_cdt_fixture.js > ../../data/runtime/pathfinding/cdt-oracle.txt
const cdt2d = require('cdt2d');

let seed = 24;
function random() { // a small fixed generator, so the file is reproducible
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
function int(lo, hi) { return lo + Math.floor(random() * (hi - lo + 1)); }

// A star-shaped ring around a centre: simple by construction.
function star(cx, cy, rmin, rmax, n) {
  const angles = [];
  for (let i = 0; i < n; i++) angles.push(random() * 2 * Math.PI);
  angles.sort((a, b) => a - b);
  const ring = [];
  for (const a of angles) {
    const r = rmin + random() * (rmax - rmin);
    const p = [Math.round(cx + r * Math.cos(a)), Math.round(cy + r * Math.sin(a))];
    if (!ring.some(q => q[0] === p[0] && q[1] === p[1])) ring.push(p);
  }
  return ring;
}

// Exact while coordinates stay small.
function orient(a, b, c) { return Math.sign((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])); }
function touch(p, q, r, s) {
  const o1 = orient(p, q, r), o2 = orient(p, q, s), o3 = orient(r, s, p), o4 = orient(r, s, q);
  if (o1 === 0 && o2 === 0) {
    const k = p[0] !== q[0] ? 0 : 1;
    return Math.max(Math.min(p[k], q[k]), Math.min(r[k], s[k])) <= Math.min(Math.max(p[k], q[k]), Math.max(r[k], s[k]));
  }
  return o1 * o2 <= 0 && o3 * o4 <= 0;
}
// No two edges meet except neighbours at their shared corner, and those do not fold back.
function simple(rings) {
  const edges = [];
  for (const ring of rings) ring.forEach((p, i) => edges.push([p, ring[(i + 1) % ring.length], ring]));
  for (let i = 0; i < edges.length; i++)
    for (let j = i + 1; j < edges.length; j++) {
      const [p, q, ri] = edges[i], [r, s, rj] = edges[j];
      const shared = ri === rj && (q === r || s === p);
      if (!shared && touch(p, q, r, s)) return false;
      if (shared) {
        const [u, v, w] = q === r ? [p, q, s] : [q, p, r];
        if (orient(u, v, w) === 0 && (u[0] - v[0]) * (w[0] - v[0]) + (u[1] - v[1]) * (w[1] - v[1]) > 0) return false;
      }
    }
  return true;
}

const cases = [];
while (cases.length < 40) {
  const rings = [star(0, 0, 300, 500, int(3, 60))];
  const holes = int(0, 4);
  const centres = [];
  for (let h = 0; h < holes; h++) {
    const cx = int(-200, 200), cy = int(-200, 200);
    if (centres.some(q => Math.hypot(q[0] - cx, q[1] - cy) < 100)) continue;
    centres.push([cx, cy]);
    rings.push(star(cx, cy, 10, 40, int(3, 12)));
  }
  if (rings.every(r => r.length >= 3) && simple(rings)) cases.push(rings);
}

const lines = [];
for (const rings of cases) {
  const points = [], edges = [];
  for (const ring of rings) {
    const base = points.length;
    ring.forEach((p, i) => { points.push(p); edges.push([base + i, base + (i + 1) % ring.length]); });
  }
  const triangles = cdt2d(points, edges, {delaunay: true, interior: true, exterior: false});
  lines.push('case ' + rings.length);
  for (const ring of rings) lines.push('ring ' + ring.map(p => p.join(' ')).join(' '));
  lines.push('triangles ' + triangles.length);
  for (const t of triangles) lines.push(t.map(i => points[i].join(' ')).join(' '));
}
console.log(lines.join('\n'));
