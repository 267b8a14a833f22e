#version 110
// Shows uniforms of each kind as colours; pick (one-hot) chooses which, without branches,
// which one of the compilers does not keep.
uniform vec4 pick;
uniform float level;
uniform vec2 pair;
uniform vec3 triple;
uniform vec4 tint;
uniform mat4 table;
varying vec2 v_uv;
void main() {
    vec4 second = table * vec4(0.0, 1.0, 0.0, 0.0);
    vec4 last = table * vec4(0.0, 0.0, 0.0, 1.0);
    vec4 columns = vec4(second.xyz, 1.0) + vec4(last.x * v_uv.x, 0.0, 0.0, 0.0);
    gl_FragColor = pick.x * vec4(level, pair, 1.0) + pick.y * vec4(triple, 1.0) + pick.z * tint + pick.w * columns;
}
