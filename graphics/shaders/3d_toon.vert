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
varying vec3 vNormal;
varying vec3 vWorld;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    // Vertices without bone weights stay where the mesh put them. Written out here: the shader
    // translators read vertex inputs in main only.
    float skinned = step(0.0001, inBoneWeights.x + inBoneWeights.y + inBoneWeights.z + inBoneWeights.w);
    vec4 p = vec4(inPosition.xyz, 1.0);
    vec4 n = vec4(inNormal, 0.0);
    vec4 position = mix(p, (boneMatrices[int(inBoneIndices.x)] * p) * inBoneWeights.x +
                               (boneMatrices[int(inBoneIndices.y)] * p) * inBoneWeights.y +
                               (boneMatrices[int(inBoneIndices.z)] * p) * inBoneWeights.z +
                               (boneMatrices[int(inBoneIndices.w)] * p) * inBoneWeights.w, skinned);
    vec4 normal = mix(n, (boneMatrices[int(inBoneIndices.x)] * n) * inBoneWeights.x +
                             (boneMatrices[int(inBoneIndices.y)] * n) * inBoneWeights.y +
                             (boneMatrices[int(inBoneIndices.z)] * n) * inBoneWeights.z +
                             (boneMatrices[int(inBoneIndices.w)] * n) * inBoneWeights.w, skinned);
    vNormal = (modelMatrix * normal).xyz;
    vWorld = (modelMatrix * position).xyz;
    vColor = inColor / 255.0;
    vTexCoord = inTexCoord;
    gl_Position = modelViewProjectionMatrix * position;
}
