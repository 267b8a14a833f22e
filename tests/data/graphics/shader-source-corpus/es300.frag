#version 300 es
precision highp float;
out vec4 o;
uniform highp isampler2D s;
void main() { ivec2 q = ivec2(gl_FragCoord.xy) >> 1; o = vec4(texelFetch(s, q, 0)) * float(q.x % 3) ; }
