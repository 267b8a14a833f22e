// DrawParticlePreview: one frame of the particle editor's preview on its canvas: the count line
// "live / maximum | loops" at the canvas's bottom-left, the system stepped by the time since
// its last frame and drawn over the scene, and the emitter's shape outlined in red.
#pragma once

class IPaintBox;
class TParticles;

// Nothing without a system.
void DrawParticlePreview(IPaintBox* box, TParticles* system);
// The emitter's outline in canvas coordinates (the point and image kinds mark the centre).
void DrawEmitterOutline(IPaintBox& box, const TParticles& system);
