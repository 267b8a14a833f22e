#version 110
uniform float mode;
uniform float level;
uniform vec2 pair;
uniform vec3 triple;
uniform vec4 tint;
uniform mat4 table;
varying vec2 v_uv;
void main() {
    vec4 result = vec4(level, pair, 1.0);
    if (mode > 0.5) result = vec4(triple, 1.0);
    if (mode > 1.5) result = tint;
    if (mode > 2.5) {
        vec4 second = table * vec4(0.0, 1.0, 0.0, 0.0);
        vec4 last = table * vec4(0.0, 0.0, 0.0, 1.0);
        result = vec4(second.xyz, 1.0) + vec4(last.x * v_uv.x, 0.0, 0.0, 0.0);
    }
    gl_FragColor = result;
}
