#version 110
// A rounded rectangle with a border band centred on its outline and a soft shadow, from the
// signed distance to the rounded box (negative inside).
uniform vec2 u_rectSize;
uniform vec2 u_rectCenter;
uniform vec4 u_cornerRadiuses;
uniform float u_edgeSoftness;
uniform float u_borderThickness;
uniform float u_borderSoftness;
uniform float u_shadowSoftness;
uniform vec2 u_shadowOffset;
uniform vec4 u_colorBg;
uniform vec4 u_colorRect;
uniform vec4 u_colorBorder;
uniform vec4 u_colorShadow;
varying vec2 v_position;

float boxDistance(vec2 q, vec2 halfSize, float radius) {
    vec2 d = abs(q) - halfSize + radius;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - radius;
}

// smoothstep is undefined for empty ranges; a zero softness is a hard edge.
float ramp(float from, float to, float x) {
    return to > from ? smoothstep(from, to, x) : step(from, x);
}

void main() {
    vec2 halfSize = u_rectSize / 2.0;
    float radius = u_cornerRadiuses.x;
    float d = boxDistance(v_position - u_rectCenter, halfSize, radius);
    float body = 1.0 - ramp(0.0, u_edgeSoftness, d);
    float border = 1.0 - ramp(u_borderThickness - u_borderSoftness, u_borderThickness, abs(d));
    float shadowDistance = boxDistance(v_position - u_rectCenter + u_shadowOffset, halfSize, radius);
    float shadow = 1.0 - ramp(-u_shadowSoftness, u_shadowSoftness, shadowDistance);
    vec4 c = mix(u_colorBg, vec4(u_colorShadow.rgb, shadow), shadow);
    c = mix(c, u_colorRect, min(u_colorRect.a, body));
    c = mix(c, u_colorBorder, min(1.0, min(border, body)));
    gl_FragColor = c;
}
