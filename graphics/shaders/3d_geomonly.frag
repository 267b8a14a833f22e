#version 110
// The silhouette seen from below: opaque where the model is.
varying vec3 vNormal;
void main() {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
