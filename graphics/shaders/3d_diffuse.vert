#version 110
// A skinned mesh lit by one point light.
attribute vec4 inPosition;
attribute vec3 inNormal;
attribute vec4 inColor;
attribute vec2 inTexCoord;
attribute vec4 inBoneIndices;
attribute vec4 inBoneWeights;
uniform mat4 modelMatrix;
uniform mat4 modelViewProjectionMatrix;
uniform mat4 boneMatrices[60];
// Vertices without bone weights stay where the mesh put them.
mat4 skinMatrix() {
    float total = inBoneWeights.x + inBoneWeights.y + inBoneWeights.z + inBoneWeights.w;
    if (total <= 0.0) return mat4(1.0);
    return boneMatrices[int(inBoneIndices.x)] * inBoneWeights.x + boneMatrices[int(inBoneIndices.y)] * inBoneWeights.y +
           boneMatrices[int(inBoneIndices.z)] * inBoneWeights.z + boneMatrices[int(inBoneIndices.w)] * inBoneWeights.w;
}
varying vec3 vNormal;
varying vec3 vWorld;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    mat4 skin = skinMatrix();
    vec4 position = skin * vec4(inPosition.xyz, 1.0);
    vNormal = (modelMatrix * skin * vec4(inNormal, 0.0)).xyz;
    vWorld = (modelMatrix * position).xyz;
    vColor = inColor / 255.0;
    vTexCoord = inTexCoord;
    gl_Position = modelViewProjectionMatrix * position;
}
