#version 110
// A 3 x 3 box blur that softens the outline, premultiplied for the composite.
uniform sampler2D _texture;
varying vec2 vTexCoord;
void main() {
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture2D(_texture, vTexCoord + vec2(float(x), float(y)) / 1024.0);
    sum /= 9.0;
    gl_FragColor = vec4(sum.rgb * sum.a, sum.a);
}
