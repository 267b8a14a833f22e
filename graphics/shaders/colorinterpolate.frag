#version 110
// The saturation/value box: white to the hue colour along u, to black along v.
uniform vec4 color;
varying vec2 v_interpolate;
void main() {
    vec3 rgb = mix(vec3(1.0), color.rgb, v_interpolate.x) * (1.0 - v_interpolate.y);
    gl_FragColor = vec4(rgb, 1.0);
}
