// SpeakerTextPlacement: where the engine puts a speaker's text, the speech balance taken from
// the speaker's place on screen, and which output setting a text follows.
#pragma once

#include <cstdint>

#include "platform/TRect.h"

// The text block of size w x h above the anchor, or beside it at its top when it does not fit
// above, clamped into the area; a centred text (alignment 2) gets its centre as x.
wxPoint PlaceSpeakerText(const TRect& anchor, int32_t w, int32_t h, const TRect& area, int32_t alignment);

// -100 at the area's left edge to +100 at its right, scaled by the pan factor in percent.
int32_t SpeechBalance(int32_t speakerX, const TRect& area, int32_t panFactor);

// Objects other than characters follow the object text setting; speakers and the game the text one.
int32_t TextOutputKind(int32_t gameTextOutput, int32_t objectTextOutput, bool ownerIsObject);
