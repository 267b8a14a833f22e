#version 110
// Fixture of the differential pixel test: built-in functions, a helper function, loops,
// branches and a local first assigned in a branch, all of which change the picture.
uniform sampler2D tex;
uniform vec4 tint;
uniform float strength;
varying vec2 v_uv;
varying vec4 v_color;

float band(float x, float width) {
    float f = fract(x * 4.0);
    return step(width, f);
}

void main() {
    vec4 c = texture2D(tex, v_uv);
    vec2 centred = v_uv - vec2(0.5);
    float angle = atan(centred.y, centred.x) / 6.2831853 + 0.5;
    float radius = length(centred) * 2.0;
    float sum = 0.0;
    for (int i = 0; i < 3; i++) {
        sum += pow(radius, float(i + 1)) * 0.25;
    }
    float k = 0.0;
    do {
        k += 0.125;
    } while (k < strength);
    vec3 mixed;
    if (radius > 0.8) {
        mixed = mix(c.rgb, tint.rgb, band(angle, 0.5));
    } else {
        mixed = clamp(c.rgb * v_color.rgb + vec3(sum), 0.0, 1.0);
    }
    float shade = angle > 0.5 ? k : 1.0 - k;
    gl_FragColor = vec4(mixed * (0.5 + 0.5 * shade), max(c.a, 0.25));
}
