#version 110
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
attribute vec2 center;
attribute float rotation;
attribute float scale;
uniform mat4 mvp_mat;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec2 d = (position - center) * scale;
    float c = cos(rotation);
    float s = sin(rotation);
    vec2 p = center + vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    v_uv = uv;
    v_color = color / 255.0;
    gl_Position = mvp_mat * vec4(p, 0.0, 1.0);
}
