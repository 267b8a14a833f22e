#version 110
// The ground quad under the model.
attribute vec4 inPosition;
attribute vec2 inTexCoord;
uniform mat4 modelViewProjectionMatrix;
varying vec2 vTexCoord;
void main() {
    vTexCoord = inTexCoord;
    gl_Position = modelViewProjectionMatrix * inPosition;
}
