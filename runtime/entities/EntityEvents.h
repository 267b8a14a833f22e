// The entity events of the frame and of the physics world, sent through the registry to the
// runtime things that registered handlers for them.
#pragma once

// Broadcast once per update; the payload is the frame time in seconds (const float).
struct UpdateEvent {};
// Broadcast before each fixed step; no payload.
struct FixedUpdateEvent {};
// To each of two entities whose fixtures begin or end to touch; the payload is the contact.
struct ContactEvent {};
struct ContactEndEvent {};
