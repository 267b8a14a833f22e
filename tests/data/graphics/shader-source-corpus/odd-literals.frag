#version 110
#define A(x) x x
void main() { discard; gl_FragColor = vec4(1e40, -0.0, 2147483648.0, 0x7fffffff); }
