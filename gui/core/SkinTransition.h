// SkinTransition: one face field moving from its old to its new value over 200 ms after a
// state change, eased by 1 - (1 - t)^2; and the toolkit's frame step that moves it on.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/skin/CssFace.h"

// Milliseconds that skin transitions and progress bars advance per drawing; a host may store
// its measured frame time here.
extern int32_t GuiFrameStep;

struct SkinTransition {
    int32_t elapsed = 0;
    float startNumber = 0, endNumber = 0;
    uint32_t startColor = 0, endColor = 0;
    std::vector<GradientStop> startStops, endStops;
    // The property id of the field: 1 gradient, 4 background, 5 to 8 top, left, bottom and
    // right border colours, 27 text colour, 30 opacity, 35 bottom border width.
    int32_t kind = 0;

    // The eased progress, 0 to 1.
    float Progress() const;
    // Writes the value at progress e into the face.
    void WriteInto(CssFace& face, float e) const;
};

// Appends a transition for every animated field that differs between the two faces.
void AddFaceTransitions(const CssFace& from, const CssFace& to, std::vector<SkinTransition>& transitions);
// Advances each by the frame step, writes it into the face and drops the finished ones.
void AdvanceTransitions(std::vector<SkinTransition>& transitions, CssFace& face);
