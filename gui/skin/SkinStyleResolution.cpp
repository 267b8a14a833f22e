// Style resolution: which declarations of the sheet apply to a path, merged by property.
#include <algorithm>

#include "gui/skin/ResolvedSkinStyle.h"
#include "gui/skin/SkinProperty.h"
#include "gui/skin/SkinSheet.h"

void MergeSkinDeclaration(SkinDeclarationList& list, SkinDeclaration* declaration) {
    const int32_t property = declaration->property;
    // Custom declarations share one id and differ by the name in their first value, so matching by
    // id would let unrelated ones replace each other.
    if (property != kSkinUnknown && property != kSkinCustom) {
        for (SkinDeclaration*& entry : list) {
            if (entry->property == property) {
                entry = declaration;
                return;
            }
        }
    }
    list.push_back(declaration);
}

namespace {

std::string PathKey(const SkinPath& path) {
    std::string key;
    for (const SkinSelectorPart& part : path)
        key += part.ToText() + " ";
    return key;
}

// The list receives pointers into the rule, which must stay in place as long as the list is used.
void MergeRule(SkinDeclarationList& list, SkinRule& rule) {
    for (SkinDeclaration& declaration : rule.declarations)
        MergeSkinDeclaration(list, &declaration);
}

} // namespace

std::vector<SkinDeclaration> SkinSheet::Resolve(const SkinPath& path) {
    const std::string key = PathKey(path);
    if (const auto cached = resolutionCache.find(key); cached != resolutionCache.end()) return cached->second;
    SkinDeclarationList merged;
    auto mergeMatching = [&](const std::vector<int>& numbers) {
        for (int r : numbers) {
            SkinRule& rule = rules[size_t(r)];
            if (std::any_of(rule.selectors.begin(), rule.selectors.end(), [&](const SkinSelector& selector) {
                    return selector.BeginsWithStar() || selector.Matches(path);
                }))
                MergeRule(merged, rule);
        }
    };
    // A later merge wins, so rules filed under the widget's class override those under "*", and
    // within each group the later rule in the sheet does.
    mergeMatching(GetIndex("*"));
    mergeMatching(WidgetRules(path));
    // Copies rather than pointers, so the caller's result does not depend on the sheet staying
    // alive.
    std::vector<SkinDeclaration> result;
    for (const SkinDeclaration* declaration : merged)
        result.push_back(*declaration);
    resolutionCache[key] = result;
    return result;
}

namespace {

// The lists a widget rule's declarations go to, by the last part of its selector.
std::vector<SkinStyleList> ListsFor(const SkinSelectorPart& last) {
    // Glyphs are sorted out before states, so "glyph:hover" goes to the plain glyph list.
    if (last.className == "glyph")
        return {last.state == kSkinStateChecked ? kStyleCheckedGlyph : kStyleGlyph};
    if (last.className == "glyph2") return {kStyleSecondGlyph};
    switch (last.state) {
    case kSkinStateHover:
        return {kStyleHover};
    case kSkinStateDown:
        return {kStyleDown};
    case kSkinStateDisabled:
        return {kStyleDisabled};
    case kSkinStateActive:
        return {kStyleActive};
    default:
        // Rules without a state, and ":checked" ones, enter the state lists as well, so that sheet
        // order decides between them and the state's own rules. ResolveStyle removes the shared
        // entries afterwards.
        return {kStyleNormal, kStyleHover, kStyleDown, kStyleDisabled, kStyleActive};
    }
}

} // namespace

std::unique_ptr<ResolvedSkinStyle> SkinSheet::ResolveStyle(const std::shared_ptr<SkinSheet>& self,
                                                           const SkinPath& path) {
    auto style = std::make_unique<ResolvedSkinStyle>();
    // The caller must pass the pointer that owns this very sheet, because the lists point into its
    // rules.
    style->sheet = self;
    SkinDeclarationList& normal = style->lists[kStyleNormal];
    for (int r : GetIndex("*")) {
        SkinRule& rule = rules[size_t(r)];
        if (std::any_of(rule.selectors.begin(), rule.selectors.end(), [&](const SkinSelector& selector) {
                return selector.BeginsWithStar() || selector.Matches(path);
            }))
            MergeRule(normal, rule);
    }
    // Rules filed under the root class are merged without testing their selectors.
    if (!path.empty())
        for (int r : GetIndex(path.front().className))
            if (!rules[size_t(r)].selectors.empty()) MergeRule(normal, rules[size_t(r)]);
    if (!path.empty()) {
        for (int r : GetIndex(path.back().className)) {
            SkinRule& rule = rules[size_t(r)];
            // States are ignored in this match; the state of the first fitting selector chooses
            // the lists instead.
            const auto selector =
                std::find_if(rule.selectors.begin(), rule.selectors.end(), [&](const SkinSelector& s) {
                    return s.BeginsWithStar() || s.MatchesWidget(path);
                });
            if (selector == rule.selectors.end()) continue;
            for (SkinStyleList list : ListsFor(selector->parts.back()))
                MergeRule(style->lists[size_t(list)], rule);
        }
    }
    // Leaves in each state list only what differs from normal, comparing addresses, not values. If
    // "button" sets color and width and a later "button:hover" sets color, hover first holds the
    // new color and the shared width, then only the color. With the two rules swapped, the plain
    // color replaces the hover one and hover ends up empty.
    for (SkinStyleList list : {kStyleHover, kStyleDown, kStyleDisabled, kStyleActive}) {
        std::erase_if(style->lists[size_t(list)], [&](const SkinDeclaration* declaration) {
            return std::find(normal.begin(), normal.end(), declaration) != normal.end();
        });
    }
    return style;
}

// The style must have been resolved from this sheet, as only that sheet is kept alive by it. Here
// states must match, and the declarations override what the normal list holds while the state
// lists stay as they are.
void SkinSheet::MergeStyleClass(ResolvedSkinStyle& style, SkinPath path, const std::string& styleClass) {
    if (path.empty()) return;
    const bool glyph = path.back().className == "glyph" && path.size() > 1;
    // For a path ending in "button glyph" the class before the glyph is replaced, so the glyph
    // stays last. The path is a copy, so the caller's is untouched.
    path[path.size() - (glyph ? 2 : 1)].className = styleClass;
    for (int r : GetIndex(styleClass)) {
        SkinRule& rule = rules[size_t(r)];
        const auto selector =
            std::find_if(rule.selectors.begin(), rule.selectors.end(),
                         [&](const SkinSelector& s) { return s.BeginsWithStar() || s.Matches(path); });
        if (selector != rule.selectors.end()) MergeRule(style.lists[kStyleNormal], rule);
    }
}
