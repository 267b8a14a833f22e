#version 110
attribute vec4 inPosition;
attribute vec2 inTexCoord;
varying vec2 vTexCoord;
void main() {
    vTexCoord = inTexCoord;
    gl_Position = inPosition;
}
