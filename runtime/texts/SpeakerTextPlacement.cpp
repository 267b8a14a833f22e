// SpeakerTextPlacement: placement and balance of a speaker's text.
#include "runtime/texts/SpeakerTextPlacement.h"
#include "platform/NumberConversion.h"

#include <algorithm>

// Computes where a speaker's text goes, how far its speech is panned and which output setting
// applies, from the arguments alone. The text goes above the anchor, or to its roomier side when
// its top would fall below 0, and is then clamped.
wxPoint PlaceSpeakerText(const TRect& anchor, int32_t w, int32_t h, const TRect& area, int32_t alignment) {
    const bool centred = alignment == 2;
    wxPoint p;
    if (anchor.y - h < 0) {
        const bool leftRoomier = area.GetRight() - anchor.GetRight() < anchor.x - area.x;
        p = {leftRoomier ? anchor.x - w : anchor.GetRight(), anchor.y};
    } else {
        p = {anchor.x + anchor.width / 2 - (centred ? w / 2 : 0), anchor.y - h};
    }
    if (p.x < area.x) p.x = area.x;
    // Runs after the left clamp, so for a text wider than the area the right edge wins.
    if (p.x + w - 1 > area.GetRight()) p.x = area.GetRight() - w;
    if (p.y < area.y) p.y = area.y;
    if (p.y + h - 1 > area.GetBottom()) p.y = area.GetBottom() - h;
    // Clamping needs the left edge, so the centre is restored last.
    if (centred) p.x += w / 2;
    return p;
}

int32_t SpeechBalance(int32_t speakerX, const TRect& area, int32_t panFactor) {
    if (area.width <= 0) return 0;
    const double d = std::clamp(speakerX - area.x, 0, area.width);
    // 600 into a width of 800 gives 600 / 4 - 100 = 50; a pan factor of 50 makes it 25.
    const int32_t balance = int32_t(d / (area.width / 200.0) - 100);
    return ClampToInt32(balance * (panFactor / 100.0));
}

int32_t TextOutputKind(int32_t gameTextOutput, int32_t objectTextOutput, bool ownerIsObject) {
    return ownerIsObject ? objectTextOutput : gameTextOutput;
}
