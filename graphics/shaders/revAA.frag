#version 110
// Reverse anti-aliasing: each source texel becomes four, with edges sharpened by the tilt
// of the neighbouring samples along each axis.
uniform sampler2D tex;
uniform vec2 resolution;
uniform float bias;
varying vec2 v_uv;
varying vec2 v_centre;

vec4 tilt(vec4 a, vec4 b, vec4 c, vec4 d, vec4 e) {
    vec4 d0 = b - a;
    vec4 d1 = c - b;
    vec4 d2 = d - c;
    vec4 d3 = e - d;
    vec4 m = 2.0 * min(min(c, 1.0 - c), min(abs(d1), abs(d2)));
    vec4 t = (7.0 * (d1 + d2) - 3.0 * (d0 + d3)) / 16.0;
    return clamp(t, -m, m);
}

void main() {
    vec2 d = 1.0 / resolution;
    vec2 f = fract(v_uv * resolution + vec2(0.5));
    vec2 fp = 2.0 * f - 1.0;
    vec2 c = v_centre - f / resolution;
    vec4 B1 = texture2D(tex, c + vec2(0.0, -2.0 * d.y));
    vec4 B = texture2D(tex, c + vec2(0.0, -d.y));
    vec4 D = texture2D(tex, c + vec2(-d.x, 0.0));
    vec4 E = texture2D(tex, c);
    vec4 F = texture2D(tex, c + vec2(d.x, 0.0));
    vec4 H = texture2D(tex, c + vec2(0.0, d.y));
    vec4 H5 = texture2D(tex, c + vec2(0.0, 2.0 * d.y));
    vec4 D0 = texture2D(tex, c + vec2(-2.0 * d.x, 0.0));
    vec4 F4 = texture2D(tex, c + vec2(2.0 * d.x, 0.0));

    vec4 t = tilt(B1, B, E, H, H5);
    vec4 s1 = E + t / 2.0;
    vec4 s0 = s1 - t;
    t = tilt(D0, D, s0, F, F4);
    vec4 e1 = s0 + t / 2.0;
    vec4 e0 = e1 - t;
    t = tilt(D0, D, s1, F, F4);
    vec4 e3 = s1 + t / 2.0;
    vec4 e2 = e3 - t;

    if (fp.y > 0.0) {
        gl_FragColor = fp.x > 0.0 ? e3 : e2;
    } else {
        gl_FragColor = fp.x > 0.0 ? e1 : e0;
    }
}
