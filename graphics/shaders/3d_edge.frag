#version 110
// Contour where the depth of the normal pass bends: at the silhouette and at creases. A plane,
// however steep, has no second difference.
uniform sampler2D _texture;
uniform float size;
uniform float offset;
uniform float threshold;
uniform vec4 contourColor;
varying vec2 vTexCoord;
void main() {
    float c = texture2D(_texture, vTexCoord).r;
    float l = texture2D(_texture, vTexCoord - vec2(offset, 0.0)).r;
    float r = texture2D(_texture, vTexCoord + vec2(offset, 0.0)).r;
    float d = texture2D(_texture, vTexCoord - vec2(0.0, offset)).r;
    float u = texture2D(_texture, vTexCoord + vec2(0.0, offset)).r;
    float bend = abs(l + r - 2.0 * c) + abs(u + d - 2.0 * c);
    // The threshold falls from 2 to 0.07 as the outline widens.
    float edge = bend * size * 0.02 > threshold ? 1.0 : 0.0;
    gl_FragColor = vec4(contourColor.rgb, contourColor.a * edge);
}
