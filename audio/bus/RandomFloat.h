// The process-wide generator of the containers' random draws.
#pragma once

namespace soundengine {

// Uniform in [0, x): one xorshift64* step. Rendering threads share it, so it is locked.
float RandomFloat(float x);
void SeedRandomFloat(unsigned long long seed);

} // namespace soundengine
