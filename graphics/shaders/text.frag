#version 110
// Red, green and blue of the glyph are coverage values (sub-pixel text).
uniform sampler2D texel;
uniform vec4 color;
uniform vec4 bg;
varying vec2 v_uv;
void main() {
    vec3 coverage = texture2D(texel, v_uv).rgb;
    if (coverage == vec3(0.0)) {
        gl_FragColor = vec4(0.0);
    } else {
        gl_FragColor = vec4(color.rgb * coverage + bg.rgb * (1.0 - coverage), color.a);
    }
}
