#version 110
// Fixture of the cross-compiler tests: every translated construct that the golden texts
// look for, in one fragment stage.
uniform sampler2D tex;
uniform float t;
varying vec2 v_uv;
varying vec4 v_color;

float wave(float x) {
    float y = fract(x);
    y = y * 2.0;
    return y;
}

void main() {
    vec4 c = texture2D(tex, v_uv);
    float a = atan(v_uv.y, v_uv.x);
    float p = pow(c.r, t);
    ivec2 cell = ivec2(v_uv * 8.0);
    vec2 half2 = vec2(0.5, 0.25);
    float i = 0.0;
    do {
        i += 1.0;
    } while (i < t);
    bool dark = c.a < half2.x;
    if (!dark) {
        c.rgb = mix(c.rgb, v_color.rgb, wave(a));
    }
    if (c.a < 0.01) discard;
    gl_FragColor = vec4(c.rgb * (float(cell.x) > 2.0 ? p : i), c.a);
}
