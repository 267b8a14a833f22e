/*
 * Converts state names to states and back to text, and decides whether a selector fits a widget's
 * path. Both matching methods share one forward walk that never goes back; they differ in whether
 * states count and in which parts may stay unmatched.
 */
#include "gui/skin/SkinSelector.h"

#include <cctype>

SkinState SkinStateFromName(std::string_view name) {
    std::string key(name);
    // The cast is needed because toupper is undefined for negative char values.
    if (!key.empty()) key[0] = char(std::toupper(static_cast<unsigned char>(key[0])));
    if (key == "Checked") return kSkinStateChecked;
    if (key == "Hover") return kSkinStateHover;
    if (key == "Down") return kSkinStateDown;
    if (key == "Disabled") return kSkinStateDisabled;
    if (key == "Active") return kSkinStateActive;
    return kSkinStateNormal;
}

std::string SkinSelectorPart::ToText() const {
    // Indexed by the SkinState value, so the order must follow the enum.
    static const char* const kStateNames[] = {"", ":checked", ":hover", ":down", ":disabled", ":active"};
    const bool known = state >= kSkinStateNormal && state <= kSkinStateActive;
    return className + (known ? kStateNames[state] : "");
}

namespace {

// How many parts the greedy walk takes; -1 when a part was used up before the path ended.
int Walk(const std::vector<SkinSelectorPart>& parts, const SkinPath& path, bool withStates) {
    size_t i = 0;
    for (const SkinSelectorPart& element : path) {
        // The selector ended at an ancestor, not at the widget: part "a" against path "a b" stops
        // here at "b".
        if (i == parts.size()) return -1;
        const SkinSelectorPart& part = parts[i];
        const bool stateFits = !withStates || part.state == kSkinStateNormal || part.state == element.state;
        if (element.className == part.className && stateFits) ++i;
    }
    return int(i);
}

} // namespace

bool SkinSelector::Matches(const SkinPath& path) const {
    return Walk(parts, path, true) == int(parts.size());
}

bool SkinSelector::MatchesWidget(const SkinPath& path) const {
    const int taken = Walk(parts, path, false);
    if (taken < 0) return false;
    if (taken == int(parts.size())) return true;
    // Selector "button glyph" on a path ending in "button" takes one of two parts, so the button
    // also receives its glyph's rules.
    return taken + 1 == int(parts.size()) &&
           (parts.back().className == "glyph" || parts.back().className == "glyph2");
}
