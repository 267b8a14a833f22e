#version 110
// Screen-space occlusion from the depth of the normal pass: where the surface around a pixel
// bends towards the viewer (a hollow), pairs of samples in random directions lie in front of
// it on average and darken it; flat and convex surfaces stay lit.
uniform sampler2D _texture;
uniform sampler2D randomNormalTexture;
uniform float strength;
varying vec2 vTexCoord;
void main() {
    float depth = texture2D(_texture, vTexCoord).r;
    if (depth >= 1.0) {
        gl_FragColor = vec4(0.0);
        return;
    }
    vec2 random = texture2D(randomNormalTexture, vTexCoord * 8.0).xy * 2.0 - 1.0;
    float occlusion = 0.0;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.7853982;
        vec2 direction = vec2(cos(angle), sin(angle));
        direction = reflect(direction, normalize(random + vec2(0.0001)));
        float radius = (float(i) + 1.0) * 0.0025;
        float ahead = texture2D(_texture, vTexCoord + direction * radius).r;
        float behind = texture2D(_texture, vTexCoord - direction * radius).r;
        if (ahead < 1.0 && behind < 1.0) occlusion += clamp((depth - (ahead + behind) * 0.5) * strength, 0.0, 1.0);
    }
    gl_FragColor = vec4(0.0, 0.0, 0.0, clamp(occlusion / 8.0, 0.0, 1.0));
}
