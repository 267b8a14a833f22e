#version 110
// The silhouette seen from below laid on the ground.
uniform sampler2D _texture;
uniform float shadowVisibility;
uniform float shadowDistance;
varying vec2 vTexCoord;
void main() {
    float a = texture2D(_texture, vTexCoord).a * shadowVisibility;
    gl_FragColor = vec4(0.0, 0.0, 0.0, a);
}
