#version 110
// Diffuse light quantised through the toon ramp.
uniform vec3 lightPosition;
uniform vec4 lightAmbientColor;
uniform vec4 lightDiffuseColor;
uniform sampler2D _texture;
uniform int useTexture;
uniform sampler2D toonTexture;
varying vec3 vNormal;
varying vec3 vWorld;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    vec4 base = useTexture == 1 ? texture2D(_texture, vTexCoord) : vColor;
    vec3 n = normalize(vNormal);
    float light = abs(dot(n, normalize(lightPosition - vWorld)));
    float level = texture2D(toonTexture, vec2(light * 0.5, 0.5)).r;
    gl_FragColor = vec4(base.rgb * clamp(lightAmbientColor.rgb + lightDiffuseColor.rgb * level, 0.0, 1.0), base.a);
}
