#version 110
// Red marks where color1 goes, green where color2 goes; the rest keeps the picture's colour.
uniform sampler2D texel;
uniform vec4 color;
uniform vec4 color1;
uniform vec4 color2;
varying vec2 v_uv;
void main() {
    vec4 c = texture2D(texel, v_uv);
    vec3 rgb = color1.rgb * c.r + color2.rgb * c.g + c.rgb * clamp(1.0 - c.r - c.g, 0.0, 1.0);
    gl_FragColor = vec4(rgb, c.a) * color;
}
