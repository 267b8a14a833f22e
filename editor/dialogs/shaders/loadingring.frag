#version 110
// The load/save ring: a band between two radius terms, either cut into three rotating lobes
// (progress unknown) or into an arc that grows with the progress.
uniform vec2 center;
uniform float radius1;
uniform float radius2;
uniform vec3 color;
uniform float diffuseLoad;
uniform float time;
uniform float factor;
uniform float offset;
uniform float startoffset;
varying vec2 v_position;

void main() {
    vec2 p = v_position - center;
    float d = length(p);
    float c = atan(p.y, p.x) + startoffset;
    float a = smoothstep(0.0, 1.0, radius1 - d / 2.0) - smoothstep(0.0, 1.0, radius2 - d / 2.0);
    if (diffuseLoad == 1.0)
        a -= smoothstep(0.0, 1.0, sin(3.0 * c + time) / 2.0 + 1.0);
    else
        a -= 1.0 - smoothstep(0.0, 1.0, -c * factor - offset);
    a = clamp(a, 0.0, 1.0);
    gl_FragColor = vec4(color * a, a);
}
