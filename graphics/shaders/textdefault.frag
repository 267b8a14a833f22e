#version 110
// The glyph atlas holds the body's coverage in red and the border's in green; both colours
// arrive premultiplied, so their weighted sum is a premultiplied colour too.
uniform sampler2D texel;
uniform vec4 color;
uniform vec4 borderColor;
varying vec2 v_uv;
void main() {
    vec4 t = texture2D(texel, v_uv);
    gl_FragColor = t.r * color + t.g * borderColor;
}
