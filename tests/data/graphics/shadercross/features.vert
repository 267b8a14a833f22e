#version 110
// Fixture of the cross-compiler tests: a matrix product, a colour input and two
// texture coordinates.
attribute vec4 aPosition;
attribute vec2 aTexCoord;
attribute vec2 aUV2;
attribute vec4 aColor;
uniform mat4 m;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = aTexCoord + aUV2;
    v_color = aColor;
    gl_Position = m * aPosition;
}
