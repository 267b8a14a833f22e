// Selectors of skin rules: a list of parts (class and state) from the outermost ancestor to
// the widget, and their matching against a widget's path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum SkinState : int32_t {
    kSkinStateNormal = 0,
    kSkinStateChecked = 1,
    kSkinStateHover = 2,
    kSkinStateDown = 3,
    kSkinStateDisabled = 4,
    kSkinStateActive = 5,
};

// The first character is upper-cased, the rest compared exactly; unknown names are normal.
SkinState SkinStateFromName(std::string_view name);

struct SkinSelectorPart {
    std::string className;
    SkinState state = kSkinStateNormal;

    // The class, then ":hover" and the like.
    std::string ToText() const;
};

using SkinPath = std::vector<SkinSelectorPart>;

struct SkinSelector {
    std::vector<SkinSelectorPart> parts;

    bool BeginsWithStar() const { return !parts.empty() && parts.front().className == "*"; }
    // Greedy walk over the path: each part takes the first fitting element (class equal, and
    // the part's state normal or equal); the last part must take the last element.
    bool Matches(const SkinPath& path) const;
    // The same walk on classes only; a last part "glyph" or "glyph2" may stay unmatched.
    bool MatchesWidget(const SkinPath& path) const;
};
