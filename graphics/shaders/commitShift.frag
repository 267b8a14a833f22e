#version 110
// The first picture slides out and the second slides in behind it.
uniform sampler2D texel;
uniform sampler2D texel2;
uniform vec4 color;
varying vec2 v_uv;
void main() {
    vec4 picked;
    if (v_uv.x >= 1.0) {
        picked = texture2D(texel2, vec2(v_uv.x - 1.0, v_uv.y));
    } else if (v_uv.y >= 1.0) {
        picked = texture2D(texel2, vec2(v_uv.x, v_uv.y - 1.0));
    } else {
        picked = texture2D(texel, v_uv);
    }
    gl_FragColor = picked * color;
}
