// The sheet's storage, the current sheet, the preparation after reading and the writer.
#include "gui/skin/SkinSheet.h"

#include "gui/skin/ColorFormula.h"
#include "gui/skin/SkinProperty.h"

// The index holds rule numbers and the cache holds results drawn from the rules, so all three go
// together. Resolved styles point into the rules and must not be used afterwards.
void SkinSheet::Clear() {
    rules.clear();
    index.clear();
    resolutionCache.clear();
}

const std::vector<int>& SkinSheet::GetIndex(const std::string& key) const {
    // Gives the reference something to refer to when the key is absent, without adding an entry to
    // the index.
    static const std::vector<int> kNone;
    const auto found = index.find(key);
    return found == index.end() ? kNone : found->second;
}

const std::string& SkinIndexKey(const std::vector<SkinSelectorPart>& parts) {
    static const std::string kEmpty;
    if (parts.empty()) return kEmpty;
    // "button glyph" is filed under "button", so a widget's lookup finds its glyph rules too; a
    // lone "glyph" is filed under itself.
    if (parts.back().className == "glyph" && parts.size() > 1) return parts[parts.size() - 2].className;
    return parts.back().className;
}

namespace {

std::shared_ptr<SkinSheet>& CurrentSheetSlot() {
    // Created on the first call, so there is a sheet to return before any skin is loaded.
    static std::shared_ptr<SkinSheet> sheet = std::make_shared<SkinSheet>();
    return sheet;
}

void RecolorValue(SkinValue& value, const std::vector<ColorFormulaToken>& tokens) {
    if (value.kind == kSkinValueColor) value.color = ApplyColorFormula(value.color, tokens);
    // A gradient carries its colours as arguments, possibly nested, hence the recursion.
    if (value.kind == kSkinValueGradient)
        for (SkinValue& argument : value.arguments)
            RecolorValue(argument, tokens);
}

} // namespace

const std::shared_ptr<SkinSheet>& CurrentSkinSheet() {
    return CurrentSheetSlot();
}

void SetCurrentSkinSheet(std::shared_ptr<SkinSheet> sheet) {
    // Only the slot's share of the previous sheet is released; styles resolved from it hold their
    // own.
    CurrentSheetSlot() = std::move(sheet);
}

// Run this once, after Parse: a second run would prefix the folder and multiply by the scale
// again. It also relies on the shorthands being expanded, since it looks for background_image
// rather than background.
void SkinSheet::Prepare(const std::string& skinDirectory, float scale, const std::string& rootClass) {
    std::vector<ColorFormulaToken> formula;
    for (SkinRule& rule : rules) {
        for (SkinDeclaration& declaration : rule.declarations) {
            if (declaration.property == kSkinBackgroundImage)
                for (SkinValue& value : declaration.values)
                    if (value.kind == kSkinValueUrl) value.text = skinDirectory + "/" + value.text;
            if (IsScaledSkinProperty(declaration.property) && !declaration.values.empty())
                declaration.values.front().number *= scale;
        }
    }
    // The whole formula is gathered before any colour changes, so a root rule at the end of the
    // sheet still affects the rules above it. Tokens of several declarations are joined in sheet
    // order. The front() calls rely on the reader giving every rule a selector with at least one
    // part.
    for (const SkinRule& rule : rules) {
        const std::vector<SkinSelectorPart>& first = rule.selectors.front().parts;
        if (first.size() != 1 || first.front().className != rootClass) continue;
        for (const SkinDeclaration& declaration : rule.declarations) {
            if (declaration.property != kSkinColorFormula || declaration.values.empty()) continue;
            const std::vector<ColorFormulaToken> tokens =
                TokenizeColorFormula(declaration.values.front().text);
            formula.insert(formula.end(), tokens.begin(), tokens.end());
        }
    }
    for (SkinRule& rule : rules) {
        const std::string& firstClass = rule.selectors.front().parts.front().className;
        // Root rules and classes that begin with "skinButton" keep their written colours.
        if (firstClass == rootClass || firstClass.starts_with("skinButton")) continue;
        for (SkinDeclaration& declaration : rule.declarations)
            for (SkinValue& value : declaration.values)
                RecolorValue(value, formula);
    }
}

namespace {

void AppendRule(std::string& out, const SkinSelector& selector, const SkinRule& rule, bool indexed) {
    for (const SkinSelectorPart& part : selector.parts)
        out += part.ToText() + " ";
    out += indexed ? "\n{\n" : "{\n";
    for (const SkinDeclaration& declaration : rule.declarations)
        out += (indexed ? "  " : "") + declaration.ToText() + "\n";
    out += "}\n";
}

const SkinSelector* FirstMatching(const SkinRule& rule, const SkinPath& path) {
    for (const SkinSelector& selector : rule.selectors)
        if (selector.BeginsWithStar() || selector.Matches(path)) return &selector;
    return nullptr;
}

} // namespace

std::string SkinSheet::FormatRulesForPath(const SkinPath& path) const {
    std::string out;
    // Rules under "*" come first, the same order in which Resolve merges them.
    for (int r : GetIndex("*"))
        if (const SkinSelector* selector = FirstMatching(rules[size_t(r)], path))
            AppendRule(out, *selector, rules[size_t(r)], false);
    for (int r : WidgetRules(path))
        if (const SkinSelector* selector = FirstMatching(rules[size_t(r)], path))
            AppendRule(out, *selector, rules[size_t(r)], true);
    return out;
}

const std::vector<int>& SkinSheet::WidgetRules(const SkinPath& path) const {
    return GetIndex(SkinIndexKey(path));
}
