#version 110
attribute vec2 position;
attribute vec2 uv;
uniform mat4 mvp_mat;
uniform float depth;
uniform vec2 resolution;
varying vec2 v_uv;
varying vec2 v_centre;
void main() {
    v_uv = uv + 1.0 / resolution;
    v_centre = uv;
    gl_Position = mvp_mat * vec4(position, depth, 1.0);
}
