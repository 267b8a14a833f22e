// The case tables: contiguous blocks and the alternating pairs of Latin Extended-A.
#include "platform/UnicodeCase.h"

// Maps Latin, Greek and Cyrillic letters by fixed offsets or as neighbouring pairs, returning
// other code points unchanged. The two directions mirror each other, so a range changed in one
// must change in the other.
uint32_t UnicodeToUpper(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Capitals are even in most of this block (0x100 pairs with 0x101) but odd in these two
        // runs (0x139 with 0x13A).
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    // Final sigma, 0x3C2, stays: subtracting 32 would give 0x3A2, which is no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

uint32_t UnicodeToLower(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Must precede the pair rule, which would turn the even 0x178 into 0x179.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

wxString LowerCaseText(const wxString& text) {
    // Every mapped letter lies in the basic plane, so a unit-wise map leaves pairs alone.
    wxString lowered = text;
    for (char16_t& unit : lowered)
        if (unit < 0xD800 || unit > 0xDFFF) unit = char16_t(UnicodeToLower(unit));
    return lowered;
}
