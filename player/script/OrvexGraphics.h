// The natives of the Orvex static class Graphics beside its draw functions: pictures loaded
// from files, lines, blend modes, culling, simplex noise, framebuffers and vertex or index
// buffers made for scripts, the uniforms, attributes and use of the scripts' compiled shaders
// (by id), indexed draws within the bound index buffer, and the font shader with its index
// list.
#pragma once

struct GameNatives;

// Every Graphics member but the draw scopes.
void FillOrvexGraphicsNatives(GameNatives& natives);
