#version 110
// Video planes hold four samples per texel; the column picks the component.
uniform sampler2D texy;
uniform sampler2D texu;
uniform sampler2D texv;
uniform vec2 size;
uniform vec2 uvSize;
varying vec2 v_uv;

float component(vec4 texel, float index) {
    if (index < 1.0) return texel.r;
    if (index < 2.0) return texel.g;
    if (index < 3.0) return texel.b;
    return texel.a;
}

void main() {
    float p1 = floor(mod(v_uv.x * size.x, 4.0));
    float p2 = floor(mod(v_uv.x * uvSize.x, 4.0));
    float y = component(texture2D(texy, v_uv), p1);
    float u = component(texture2D(texu, v_uv), p2) - 0.5;
    float v = component(texture2D(texv, v_uv), p2) - 0.5;
    float red = (y + 1.403 * v - 0.06641) * 1.071134;
    float green = (y - 0.344 * u - 0.714 * v - 0.05859) * 1.062236;
    float blue = (y + 1.770 * u - 0.06641) * 1.071134;
    gl_FragColor = vec4(red, green, blue, 1.0);
}
