#version 110
// Glyph body coverage in red, border in green; colours arrive premultiplied. A smoothness of
// 0 or more clips the glyph where its position along the direction passes the cut.
uniform sampler2D texel;
uniform vec4 borderColor;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_cut;
varying vec2 v_pos;
void main() {
    vec4 t = texture2D(texel, v_uv);
    vec4 c = v_color * t.r + borderColor * t.g;
    if (v_cut.y >= 0.0) {
        float d = dot(v_pos, v_cut.zw) + v_cut.x;
        c *= clamp(d / max(v_cut.y * 10.0, 0.0001) + 0.5, 0.0, 1.0);
    }
    gl_FragColor = c;
}
