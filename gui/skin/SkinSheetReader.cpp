// The sheet reader: a character-driven state machine with a stack of parent rules for
// nested rules, then shorthand expansion and the index.
#include <string_view>

#include "gui/skin/SkinProperty.h"
#include "gui/skin/SkinSheet.h"

namespace {

// Braces, ';' and ',' set the state whatever it was; ':' does so only in Declarations and
// InSelector. All other text is read according to the state.
enum class ReadState { ExpectRule, InSelector, ExpectState, NewSelector, Declarations, Value, NestedStart };

} // namespace

// Appends rules to the sheet while walking the text once. The rule being filled and its enclosing
// rules are held as numbers, not pointers, because adding a rule may move the whole vector.
class SkinSheetReader {
public:
    SkinSheetReader(SkinSheet& sheet, std::string_view text) : rules(sheet.rules), text(text) {}

    // Each step either moves the cursor or switches to a state whose next step moves it, so the
    // loop ends on any input.
    void Read() {
        SkipBlanks();
        while (pos < text.size()) {
            Step(text[pos]);
            SkipBlanks();
        }
    }

private:
    void Step(char c) {
        if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '*') {
            // An unclosed comment swallows the rest of the text. Comments are seen only between
            // steps; inside a value they are passed on with the value's text.
            const size_t end = text.find("*/", pos + 2);
            pos = end == std::string_view::npos ? text.size() : end + 2;
        } else if (c == '{' || c == ';') {
            state = ReadState::Declarations;
            ++pos;
        } else if (c == '}') {
            // At the top level the next text must open a new rule. In a nested rule the parent
            // resumes: in "a { b { } width: 4; }" the width belongs to "a".
            if (parents.empty()) {
                current = -1;
                state = ReadState::ExpectRule;
            } else {
                current = parents.back();
                parents.pop_back();
                state = ReadState::Declarations;
            }
            ++pos;
        } else if (c == ',') {
            state = ReadState::NewSelector;
            // After a property name ':' opens the value, after a class it opens the state. A
            // nested state rule therefore needs its '&': a bare ":hover {" inside a rule would be
            // read as a value.
            ++pos;
        } else if (c == ':' && state == ReadState::Declarations) {
            state = ReadState::Value;
            ++pos;
        } else if (c == ':' && state == ReadState::InSelector) {
            state = ReadState::ExpectState;
            ++pos;
        } else {
            ByState(c);
        }
    }

    void ByState(char c) {
        // Rule text needs a rule; a stray '}' or ',' may have left none.
        if (current < 0 && state != ReadState::ExpectRule) state = ReadState::ExpectRule;
        switch (state) {
        case ReadState::ExpectRule:
            StartRule(c);
            break;
        case ReadState::InSelector:
            // Each further name is a descendant: "a b" becomes two parts, outermost first.
            if (!SkipStray()) LastSelector().parts.push_back({std::string(Identifier()), kSkinStateNormal});
            break;
        case ReadState::NewSelector:
            if (!SkipStray()) {
                SkinSelector selector;
                // Inside a nested rule the selector after a ',' also starts from the parent's
                // first selector, just as the first one did.
                if (!parents.empty()) selector = rules[size_t(parents.back())].selectors.front();
                selector.parts.push_back({std::string(Identifier()), kSkinStateNormal});
                Current().selectors.push_back(std::move(selector));
                state = ReadState::InSelector;
            }
            break;
        case ReadState::ExpectState:
            if (!SkipStray()) {
                LastSelector().parts.back().state = SkinStateFromName(Identifier());
                state = ReadState::InSelector;
            }
            break;
        case ReadState::Declarations:
            StartDeclaration();
            break;
        case ReadState::Value:
            ReadValue();
            break;
        case ReadState::NestedStart:
            StartNestedRule(c);
            break;
        }
    }

    void StartRule(char c) {
        std::string className;
        // Tested before SkipStray so that the star is not passed over.
        if (c == '*') {
            className = "*";
            ++pos;
        } else if (SkipStray()) {
            return;
        } else {
            className = Identifier();
        }
        current = int(rules.size());
        // Every rule starts with one selector of one part, which lets later code use front() and
        // back() on both.
        rules.push_back(SkinRule{{SkinSelector{{{className, kSkinStateNormal}}}}, {}});
        state = ReadState::InSelector;
    }

    void StartDeclaration() {
        // Must come before the name is read, since "glyph {" and "width: 4;" both start with a
        // name. The cursor stays put, so the nested rule reads that name as its own.
        if (StartsNestedRule()) {
            parents.push_back(current);
            state = ReadState::NestedStart;
            return;
        }
        if (SkipStray()) return;
        const std::string_view name = Identifier();
        SkinDeclaration declaration;
        declaration.property = SkinPropertyFromName(name);
        // An unknown property is kept as a custom one with its written name as the first value.
        // ReadValue appends to the same list, so the real values start at position 1.
        if (declaration.property == kSkinUnknown) {
            declaration.property = kSkinCustom;
            SkinValue written;
            written.kind = kSkinValueText;
            written.text = name;
            declaration.values.push_back(written);
        }
        Current().declarations.push_back(std::move(declaration));
    }

    // The value runs to the next ';' (across '}' too); the cursor stays on the ';'.
    void ReadValue() {
        const size_t end = std::min(text.find(';', pos), text.size());
        std::vector<SkinValue> values = ParseSkinValues(text.substr(pos, end - pos));
        pos = end;
        std::vector<SkinDeclaration>& declarations = Current().declarations;
        // A ':' directly after '{' has no declaration to belong to, and its value is dropped.
        if (declarations.empty()) return;
        for (SkinValue& value : values)
            declarations.back().values.push_back(std::move(value));
    }

    void StartNestedRule(char c) {
        // A copy, because the nested selector grows by its own parts while the parent's must not
        // change. Only the parent's first selector is inherited.
        const SkinSelector parent = rules[size_t(parents.back())].selectors.front();
        current = int(rules.size());
        rules.push_back(SkinRule{{parent}, {}});
        // Without a class after it, '&' refers to the parent's last part: "&:hover" in "button"
        // sets the state on the copy and gives "button:hover". A plain "glyph" is added as a new
        // part instead, giving "button glyph".
        if (c == '&') ++pos;
        state = ReadState::InSelector;
    }

    // A '{' before the next ';' or '}'.
    bool StartsNestedRule() const {
        const size_t next = text.find_first_of("{;}", pos);
        return next != std::string_view::npos && text[next] == '{';
    }

    // Characters that cannot start a name are passed over, so reading always moves on.
    bool SkipStray() {
        if (IsSkinIdentifierChar(text[pos])) return false;
        ++pos;
        return true;
    }

    // Callers run SkipStray first, so the result is not empty and the cursor moves. The view
    // points into the sheet text.
    std::string_view Identifier() {
        const size_t start = pos;
        while (pos < text.size() && IsSkinIdentifierChar(text[pos]))
            ++pos;
        return text.substr(start, pos - start);
    }

    void SkipBlanks() {
        while (pos < text.size() && IsSkinBlank(text[pos]))
            ++pos;
    }

    // Needs a current rule, which ByState ensures. The reference is valid only until the next rule
    // is added.
    SkinRule& Current() { return rules[size_t(current)]; }
    SkinSelector& LastSelector() { return Current().selectors.back(); }

    std::vector<SkinRule>& rules;
    std::string_view text;
    size_t pos = 0;
    ReadState state = ReadState::ExpectRule;
    // Number of the rule being filled, or -1 between top-level rules.
    int current = -1;
    // Enclosing rules, outermost first; empty while a top-level rule is read.
    std::vector<int> parents;
};

void SkinSheet::Parse(std::string_view text) {
    SkinSheetReader(*this, text).Read();
    // Expansion covers all rules of the sheet, but those from an earlier call pass unchanged, as
    // no shorthand is left in them.
    ExpandShorthands();
    BuildIndex();
}

namespace {

SkinDeclaration Produced(int32_t property, std::vector<SkinValue> values) {
    return SkinDeclaration{property, std::move(values)};
}

// Appends what a declaration expands to. Each produced declaration stands directly after
// the shorthand as it is made, so the later ones come first: they are appended in reverse.
void Expand(SkinDeclaration declaration, std::vector<SkinDeclaration>& out) {
    std::vector<SkinDeclaration> produced;
    if (declaration.property == kSkinBackground) {
        // The background declaration itself disappears, and values of other kinds are dropped.
        // "transparent" yields a colour and then an image declaration, both holding that value.
        for (const SkinValue& value : declaration.values) {
            if (value.kind == kSkinValueUrl || value.kind == kSkinValueTransparent) {
                produced.push_back(Produced(kSkinBackgroundImage, {value}));
                produced.push_back(Produced(kSkinBackgroundColor, {value}));
            } else if (value.kind == kSkinValueGradient) {
                produced.push_back(Produced(kSkinBackgroundImage, {value}));
            } else if (value.kind == kSkinValueColor) {
                produced.push_back(Produced(kSkinBackgroundColor, {value}));
            } else if (value.IsRepeat()) {
                produced.push_back(Produced(kSkinBackgroundRepeat, {value}));
            }
        }
        out.insert(out.end(), std::make_move_iterator(produced.rbegin()), std::make_move_iterator(produced.rend()));
        return;
    }
    struct Sides {
        SkinProperty shorthand, first, second, third, itself;
    };
    static constexpr Sides kSides[] = {
        {kSkinBorder, kSkinBorderLeft, kSkinBorderRight, kSkinBorderTop, kSkinBorderBottom},
        {kSkinPadding, kSkinPaddingLeft, kSkinPaddingRight, kSkinPaddingTop, kSkinPaddingBottom},
        {kSkinMargin, kSkinMarginLeft, kSkinMarginRight, kSkinMarginTop, kSkinMarginBottom},
    };
    for (const Sides& sides : kSides) {
        if (declaration.property != sides.shorthand) continue;
        const std::vector<SkinValue>& values = declaration.values;
        // Each side receives the complete value list. The shorthand itself turns into the bottom
        // side, so "margin: 4" gives bottom, top, right and left, each with 4. The copies must be
        // made before the declaration is moved out below.
        for (SkinProperty side : {sides.third, sides.second, sides.first})
            produced.push_back(Produced(side, values));
        declaration.property = sides.itself;
        break;
    }
    out.push_back(std::move(declaration));
    out.insert(out.end(), std::make_move_iterator(produced.begin()), std::make_move_iterator(produced.end()));
}

} // namespace

void SkinSheet::ExpandShorthands() {
    for (SkinRule& rule : rules) {
        std::vector<SkinDeclaration> expanded;
        expanded.reserve(rule.declarations.size());
        for (SkinDeclaration& declaration : rule.declarations)
            Expand(std::move(declaration), expanded);
        // Replaces the declarations' storage, so it must happen before any style takes pointers to
        // them.
        rule.declarations = std::move(expanded);
    }
}

void SkinSheet::BuildIndex() {
    index.clear();
    for (size_t r = 0; r < rules.size(); ++r) {
        for (const SkinSelector& selector : rules[r].selectors) {
            std::vector<int>& list = index[SkinIndexKey(selector.parts)];
            // Rules are visited in ascending order, so comparing with the last entry is enough to
            // file "button:hover, button:down" only once under "button".
            if (list.empty() || list.back() != int(r)) list.push_back(int(r));
        }
    }
}
