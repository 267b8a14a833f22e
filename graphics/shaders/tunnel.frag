#version 110
// A circle closes on the centre over the first picture, then opens over the second.
uniform sampler2D composite;
uniform sampler2D tex2;
uniform vec2 center;
uniform float progress;
uniform float width;
uniform float blurWidth;
varying vec2 v_uv;
varying vec2 v_pos;
void main() {
    vec3 c1 = texture2D(composite, v_uv).rgb;
    vec3 c2 = texture2D(tex2, v_uv).rgb;
    float r = abs(max(1.0 - 2.0 * progress, 2.0 * (progress - 0.5)));
    float radius = r * r * width;
    float circle = smoothstep(radius, radius - blurWidth, length(v_pos - center));
    vec3 picture = progress > 0.5 ? c2 : (progress < 0.5 ? c1 : vec3(0.0));
    gl_FragColor = vec4(circle * picture, 1.0);
}
