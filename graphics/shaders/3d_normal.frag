#version 110
// Normals into colour; the depth buffer is what the effects read.
varying vec3 vNormal;
void main() {
    gl_FragColor = vec4(normalize(vNormal) * 0.5 + 0.5, 1.0);
}
