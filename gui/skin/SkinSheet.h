// SkinSheet: the rules of a skin's style sheet "skin.css", their index by class, the reader,
// the preparation after reading, style resolution for widgets and the writer for display.
// A loaded sheet never changes its rules; a new skin load makes a new sheet, and every
// resolved style keeps the sheet it points into alive (ResolvedSkinStyle).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/skin/SkinSelector.h"
#include "gui/skin/SkinValue.h"

struct ResolvedSkinStyle;

struct SkinRule {
    std::vector<SkinSelector> selectors;
    std::vector<SkinDeclaration> declarations;
};

class SkinSheet {
public:
    void Clear();
    // Appends the rules of a sheet text, expands shorthands and indexes every rule. Reads any
    // bytes to their end; reports nothing.
    void Parse(std::string_view text);
    // Picture paths below the skin folder, the UI scale, and the colour formula that the
    // rules of the root skin class declare, in that order.
    void Prepare(const std::string& skinDirectory, float scale, const std::string& rootClass);

    const std::vector<SkinRule>& GetRules() const { return rules; }
    // The rule numbers indexed under a class (or "*"), ascending; empty when none.
    const std::vector<int>& GetIndex(const std::string& key) const;

    // The declarations that apply to a path without the root class (cached per path).
    std::vector<SkinDeclaration> Resolve(const SkinPath& path);
    // The style of a widget whose path starts with the root skin class.
    std::unique_ptr<ResolvedSkinStyle> ResolveStyle(const std::shared_ptr<SkinSheet>& self,
                                                    const SkinPath& path);
    void MergeStyleClass(ResolvedSkinStyle& style, SkinPath path, const std::string& styleClass);

    // The rules that apply to a path, as text for the skin inspector.
    std::string FormatRulesForPath(const SkinPath& path) const;

private:
    friend class SkinSheetReader;
    void ExpandShorthands();
    void BuildIndex();
    const std::vector<int>& WidgetRules(const SkinPath& path) const;

    std::vector<SkinRule> rules;
    std::map<std::string, std::vector<int>, std::less<>> index;
    std::map<std::string, std::vector<SkinDeclaration>> resolutionCache;
};

// The sheet of the last skin load (an empty sheet before the first).
const std::shared_ptr<SkinSheet>& CurrentSkinSheet();
void SetCurrentSkinSheet(std::shared_ptr<SkinSheet> sheet);

// The index key of a path or selector: its last class, or the one before a last "glyph".
const std::string& SkinIndexKey(const std::vector<SkinSelectorPart>& parts);
