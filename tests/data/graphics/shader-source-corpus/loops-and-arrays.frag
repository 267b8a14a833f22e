uniform sampler2D tex;
uniform vec4 c[3];
varying vec2 uv;
struct S { vec3 a; float b[2]; };
float f(inout S s, int n) { for (int i = 0; i < 3; ++i) { if (i == n) break; s.b[1] += c[i].x; } return s.b[1]; }
void main() {
    S s = S(vec3(1.0), float[2](0.0, 1.0));
    vec4 t = texture2D(tex, uv) * f(s, 2);
    gl_FragColor = mix(t, vec4(s.a, 1.0), step(0.5, t.a)) + vec4(dFdx(uv.x), fwidth(uv.y), 0.0, 0.0);
}
