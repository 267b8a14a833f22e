#version 110
// Ambient plus diffuse light over the texture or the vertex colour.
uniform vec3 lightPosition;
uniform vec4 lightAmbientColor;
uniform vec4 lightDiffuseColor;
uniform sampler2D _texture;
uniform int useTexture;
uniform sampler2D texture2;
uniform int useTexture2;
varying vec3 vNormal;
varying vec3 vWorld;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    vec4 base = useTexture == 1 ? texture2D(_texture, vTexCoord) : vColor;
    if (useTexture2 == 1) base.rgb *= texture2D(texture2, vTexCoord).rgb;
    vec3 n = normalize(vNormal);
    float light = abs(dot(n, normalize(lightPosition - vWorld)));
    gl_FragColor = vec4(base.rgb * clamp(lightAmbientColor.rgb + lightDiffuseColor.rgb * light, 0.0, 1.0), base.a);
}
