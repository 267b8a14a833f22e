#version 110
// Grows the outline by one texel: the strongest of the texel and its eight neighbours.
uniform sampler2D _texture;
uniform float size;
uniform float offset;
varying vec2 vTexCoord;
void main() {
    vec4 best = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            vec4 s = texture2D(_texture, vTexCoord + vec2(float(x), float(y)) * offset);
            if (s.a > best.a) best = s;
        }
    gl_FragColor = best;
}
