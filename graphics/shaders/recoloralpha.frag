#version 110
// One colour painted through the picture's alpha.
uniform sampler2D texel;
uniform vec4 color;
uniform vec4 color1;
varying vec2 v_uv;
void main() {
    float a = texture2D(texel, v_uv).a;
    gl_FragColor = vec4(color1.rgb * a, a) * color;
}
