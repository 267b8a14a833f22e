// Reading a colour theme property list into the skin manager's script colours.
#include "gui/core/ImportTmTheme.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "gui/core/SkinManager.h"
#include "gui/skin/ColorConversions.h"
#include "platform/wxFile.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

// Stands for "no colour": colours read from text have no alpha byte, so none equals it.
constexpr uint32_t kThemeNoColor = 0xFEFEFEFC;

// The deepest element nesting of the text, by a scan that skips comments, declarations,
// processing instructions and CDATA; above kTmThemeNestingLimit the file is refused.
bool ThemeNestsTooDeep(const std::string& text) {
    int depth = 0;
    // Returns the position after the terminator, or the end of the text when it is missing, which
    // ends the scan.
    const auto skipTo = [&](size_t from, const char* end) {
        const size_t found = text.find(end, from);
        return found == std::string::npos ? text.size() : found + std::strlen(end);
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            // The order of the tests matters: comments and CDATA also begin with "<!", but may
            // contain a '>' that would end the plain declaration case too early.
            i++;
        } else if (text.compare(i, 4, "<!--") == 0) {
            i = skipTo(i, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipTo(i, "]]>");
        } else if (text.compare(i, 2, "<?") == 0) {
            i = skipTo(i, "?>");
        } else if (text.compare(i, 2, "<!") == 0) {
            i = skipTo(i, ">");
        } else if (text.compare(i, 2, "</") == 0) {
            depth--;
            i = skipTo(i, ">");
        } else {
            const size_t end = skipTo(i, ">");
            // A self-closing tag opens no level: for "<a/>" at 0, end is 4 and text[2] is '/'. The
            // test end < 2 guards the index.
            if (end < 2 || text[end - 2] != '/') depth++;
            // Depth 64 still passes; the element that would make it 65 refuses the file at once.
            if (depth > kTmThemeNestingLimit) return true;
            i = end;
        }
    }
    return false;
}

void SetThemeColor(SkinManager& skins, std::initializer_list<const char16_t*> names, const char* value) {
    // The marker goes in as the fallback, so getting it back means the value is no colour and the
    // names keep theirs.
    const uint32_t color = skins.GetNamedColor(value, kThemeNoColor);
    if (color == kThemeNoColor) return;
    for (const char16_t* name : names)
        skins.SetScriptColor(wxString(name), color);
}

// A dict lists its keys and values as alternating siblings, so a key's value is the element right
// after it. The foreground is also spread over the syntax colours as a base; items are applied in
// file order, so scope items refine it only when they come later.
void ReadGlobalItem(SkinManager& skins, XmlNode* item) {
    XmlNode* settings = item->first_node("dict");
    if (settings == nullptr) return;
    for (XmlNode* key = settings->first_node("key"); key != nullptr; key = key->next_sibling("key")) {
        XmlNode* value = key->next_sibling();
        if (value == nullptr) continue;
        const std::string name = key->value();
        if (name == "background")
            SetThemeColor(skins, {u"background", u"autocompletebg"}, value->value());
        else if (name == "caret")
            SetThemeColor(skins, {u"caret"}, value->value());
        else if (name == "foreground")
            SetThemeColor(skins,
                          {u"foreground", u"autocompletefg", u"comment", u"string", u"keyword", u"numeric",
                           u"unknown", u"field", u"knownglobal", u"operator", u"upvalue", u"error",
                           u"invisibles", u"lineHighlight", u"selection"},
                          value->value());
    }
}

// Relies on the caller having found a first key. The scope is taken by position, as the value
// after the second key; that key's name is not compared.
void ReadScopeItem(SkinManager& skins, XmlNode* item) {
    XmlNode* firstKey = item->first_node("key");
    XmlNode* secondKey = firstKey->next_sibling("key");
    XmlNode* scopeValue = secondKey != nullptr ? secondKey->next_sibling() : nullptr;
    XmlNode* settings = item->first_node("dict");
    if (scopeValue == nullptr || settings == nullptr) return;
    // An item without a foreground still sets the colours its scope matches, to this grey.
    std::string foreground = "#CCCCCC";
    for (XmlNode* key = settings->first_node("key"); key != nullptr; key = key->next_sibling("key"))
        if (std::strcmp(key->value(), "foreground") == 0 && key->next_sibling() != nullptr)
            foreground = key->next_sibling()->value();
    const std::string scopes = scopeValue->value();
    const auto contains = [&](const char* part) { return scopes.find(part) != std::string::npos; };
    // Matches the whole scope or a name followed by a comma: "comment, string" matches comment,
    // while "comment.line" alone does not.
    const auto names = [&](const char* name) {
        return scopes == name || contains((std::string(name) + ",").c_str());
    };
    if (names("comment")) SetThemeColor(skins, {u"comment"}, foreground.c_str());
    if (names("string")) SetThemeColor(skins, {u"string"}, foreground.c_str());
    if (names("keyword")) SetThemeColor(skins, {u"keyword"}, foreground.c_str());
    // The tests are independent, so one item may set several colours. "keyword.operator" sets the
    // operator colour but not the keyword one, and "variable.parameter" sets upvalue while missing
    // the exact test for "variable".
    if (contains("constant.numeric")) SetThemeColor(skins, {u"numeric"}, foreground.c_str());
    if (scopes == "variable") SetThemeColor(skins, {u"unknown", u"field"}, foreground.c_str());
    if (contains("storage")) SetThemeColor(skins, {u"knownglobal"}, foreground.c_str());
    if (contains("keyword.operator")) SetThemeColor(skins, {u"operator"}, foreground.c_str());
    if (contains("variable.parameter")) SetThemeColor(skins, {u"upvalue"}, foreground.c_str());
    if (contains("sublimelinter.mark.error")) SetThemeColor(skins, {u"error"}, foreground.c_str());
}

} // namespace

void ImportTmTheme(const std::string& path) {
    SkinManager* skins = GetSkinManager();
    if (skins == nullptr) return;
    std::string text = ReadFileToString(path.c_str());
    // The depth check has to come before the parse, which recurses with the nesting.
    if (text.empty() || ThemeNestsTooDeep(text)) return;
    const size_t bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // The parser works in place: it writes into the buffer, needs the closing zero, and its nodes
    // point into it. The buffer is therefore declared before the document and outlives it.
    std::vector<char> buffer(text.begin() + std::ptrdiff_t(bom), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> document;
    try {
        // No colour has been set yet, so a parse error leaves the skin as it was.
        document.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error&) {
        return;
    }
    // The items sit in the array inside the first element of the root; a null at any step means
    // there are none.
    XmlNode* plist = document.first_node();
    XmlNode* dictionary = plist != nullptr ? plist->first_node() : nullptr;
    XmlNode* items = dictionary != nullptr ? dictionary->first_node("array") : nullptr;
    if (items != nullptr)
        for (XmlNode* item = items->first_node("dict"); item != nullptr; item = item->next_sibling("dict")) {
            XmlNode* key = item->first_node("key");
            if (key == nullptr) continue;
            // The first key decides the kind of item: "settings" for the global colours, "name"
            // for a scope. Items that start with another key are skipped.
            if (std::strcmp(key->value(), "settings") == 0)
                ReadGlobalItem(*skins, item);
            else if (std::strcmp(key->value(), "name") == 0)
                ReadScopeItem(*skins, item);
        }
    // Done last, because it mixes the background and foreground as the items above left them, with
    // weight 0.15.
    if (plist != nullptr)
        skins->SetScriptColor(wxString(u"scope"),
                              LerpColor(skins->GetScriptColor(wxString(u"background")),
                                        skins->GetScriptColor(wxString(u"foreground")), 0.15f));
}
