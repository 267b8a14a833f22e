#version 110
// A soft round shadow fading out towards the quad's edge.
uniform float shadowVisibility;
uniform float shadowDistance;
varying vec2 vTexCoord;
void main() {
    float d = length(vTexCoord - vec2(0.5)) * 2.0;
    float a = (1.0 - smoothstep(0.3, 1.0, d)) * shadowVisibility;
    gl_FragColor = vec4(0.0, 0.0, 0.0, a);
}
