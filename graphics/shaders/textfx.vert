#version 110
// Text with per-segment effects: each quad's vertexId picks one of 40 effect records that move,
// scale and turn it about a centre and tint it; the clip values go on to the pixels.
attribute vec2 position;
attribute vec2 uv;
attribute float vertexId;
uniform mat4 mvp_mat;
struct Effect {
    vec4 x_y_sX_sY;
    vec4 color;
    vec4 rZ_cX_cY_;
};
struct PixelEffect {
    vec4 cut_smooth_dirx_diry;
};
uniform Effect effects[40];
uniform PixelEffect pseffects[40];
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_cut;
varying vec2 v_pos;
void main() {
    int slot = int(vertexId + 0.5);
    vec4 move = effects[slot].x_y_sX_sY;
    vec4 turn = effects[slot].rZ_cX_cY_;
    vec2 centre = turn.yz;
    vec2 p = (position - centre) * move.zw;
    float c = cos(turn.x);
    float s = sin(turn.x);
    p = vec2(p.x * c - p.y * s, p.x * s + p.y * c) + centre + move.xy;
    v_uv = uv;
    v_color = effects[slot].color;
    v_cut = pseffects[slot].cut_smooth_dirx_diry;
    v_pos = position;
    gl_Position = mvp_mat * vec4(p, 0.0, 1.0);
}
