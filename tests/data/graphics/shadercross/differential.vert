#version 110
// Fixture of the differential pixel test: a transformed quad with a texture coordinate and
// a colour.
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform mat4 m;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = aTexCoord;
    v_color = aColor;
    gl_Position = m * vec4(aPosition, 0.0, 1.0);
}
