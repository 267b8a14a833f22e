#version 110
// One direction of the separable blur of the occlusion image.
uniform sampler2D _texture;
varying vec2 vTexCoord;
void main() {
    vec2 step = vec2(1.0, 0.0) / 1024.0;
    vec4 sum = texture2D(_texture, vTexCoord) * 0.2270270;
    for (int i = 1; i <= 4; ++i) {
        float w = i == 1 ? 0.1945946 : (i == 2 ? 0.1216216 : (i == 3 ? 0.0540541 : 0.0162162));
        sum += (texture2D(_texture, vTexCoord + step * float(i)) + texture2D(_texture, vTexCoord - step * float(i))) * w;
    }
    gl_FragColor = sum;
}
