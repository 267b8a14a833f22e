// TextMarkupLayout: the markup grammar walked once over the text.
#include "runtime/texts/TextMarkupLayout.h"

#include <algorithm>

#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/markup/TagFactory.h"
#include "text/markup/TransitionTag.h"

namespace {

// Only these characters may follow a "<" that opens a tag; only the low byte is compared.
bool OpensTag(char16_t c) {
    switch (char(c & 0xFF)) {
    case '#': case '/': case '0': case '1': case '2': case '3': case '4': case '5':
    case 'b': case 'f': case 'h': case 'i': case 't': case 'w':
        return true;
    default:
        return false;
    }
}

// The position of the ">" that ends a tag opened at lt, or npos when the "<" is plain text.
size_t TagEnd(const wxString& s, size_t lt) {
    if (lt + 1 >= s.size() || !OpensTag(s[lt + 1])) return wxString::npos;
    const size_t gt = s.find(u'>', lt + 1);
    if (gt == wxString::npos) return gt;
    const size_t next = s.find(u'<', lt + 1);
    return next < gt ? wxString::npos : gt;
}

struct OpenTag {
    FXTag* tag;
    bool open = true;
};

void Close(FXTag& tag, int32_t chars, int32_t glyphs) {
    tag.end = chars;
    tag.visibleEnd = glyphs;
}

// Characters before position end of the text, counted as the layout counts them.
int32_t CountedCharacters(const wxString& text, size_t end) {
    return int32_t(end) - int32_t(std::count(text.begin(), text.begin() + long(end), u'\r'));
}

// Each paragraph of the tag-free text wrapped at the width: the pieces (each keeping the space
// it breaks at, so that they join to the text) go to lines, and where a piece other than a
// paragraph's first starts, a new line starts too.
void WrapParagraphs(const wxString& plain, int32_t wrapWidth, TCFont& font, std::vector<wxString>& lines,
                    std::vector<int32_t>& lineBreaks) {
    int32_t chars = 0;
    for (const wxString& paragraph : plain.Split(u'\n')) {
        std::vector<wxString> pieces;
        font.WrapTextToWidth(paragraph, pieces, wrapWidth, true);
        if (pieces.empty()) pieces.push_back(paragraph);
        // An alias font's wrap drops the space: each piece is found in its paragraph.
        size_t at = 0;
        for (size_t k = 0; k < pieces.size(); ++k) {
            const size_t found = paragraph.find(pieces[k], at);
            if (found != wxString::npos) at = found;
            if (k > 0) lineBreaks.push_back(chars + CountedCharacters(paragraph, at));
            at += pieces[k].size();
            lines.push_back(pieces[k]);
        }
        chars += CountedCharacters(paragraph, paragraph.size());
    }
    std::sort(lineBreaks.begin(), lineBreaks.end());
}

} // namespace

wxString& TextPrefix() {
    static wxString prefix;
    return prefix;
}

wxString GetTagName(const wxString& tagText) {
    if (!tagText.empty() && (tagText[0] == u'h' || tagText[0] == u'#')) return tagText.substr(0, 1);
    return tagText.substr(0, tagText.find(u' '));
}

void LayoutTaggedText(std::vector<std::unique_ptr<FXTag>>& tags, std::vector<int32_t>& lineBreaks,
                      wxString& text, std::vector<wxString>& lines, int32_t wrapWidth,
                      const TFontManager* fonts) {
    wxString s = TextPrefix() + text;
    s.Replace(u"<br/>", u"\n");
    wxString plain;
    std::vector<OpenTag> opened; // in order of opening
    int32_t chars = 0, glyphs = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'<') {
            const size_t gt = TagEnd(s, i);
            if (gt != wxString::npos) {
                const bool closing = gt > i + 1 && s[i + 1] == u'/';
                const wxString tagText = s.substr(i + 1, gt - i - 1);
                i = gt;
                if (closing) {
                    const wxString name = GetTagName(tagText.substr(1));
                    auto it = std::find_if(opened.rbegin(), opened.rend(),
                                           [&](const OpenTag& o) { return o.open && o.tag->name == name; });
                    if (it != opened.rend()) {
                        Close(*it->tag, chars, glyphs);
                        it->open = false;
                    }
                    continue;
                }
                std::unique_ptr<FXTag> tag = CreateTag(tagText);
                if (!tag) continue;
                tag->name = GetTagName(tagText);
                tag->content = tagText;
                tag->start = chars;
                tag->visibleStart = glyphs;
                opened.push_back({tag.get()});
                tags.push_back(std::move(tag));
                continue;
            }
        }
        plain.push_back(c);
        for (OpenTag& o : opened)
            if (o.open) o.tag->innerText.push_back(c);
        if (c == u'\n') {
            lineBreaks.push_back(chars);
            continue;
        }
        if (c == u'\r') continue;
        ++chars;
        if (c != u' ' && c != u'\t') ++glyphs;
    }
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        if (it->open) Close(*it->tag, chars, glyphs);
    std::stable_sort(tags.begin(), tags.end(), [](const auto& a, const auto& b) { return a->start < b->start; });
    for (auto& tag : tags) tag->ParseAttributes(tag->content.Split(u' '));
    lines.clear();
    TCFont* font = fonts ? fonts->GetCurrentFont() : nullptr;
    if (wrapWidth != -1 && font)
        WrapParagraphs(plain, wrapWidth, *font, lines, lineBreaks);
    else
        lines = plain.Split(u'\n');
    text = std::move(plain);
}

bool SkipTransitions(const std::vector<std::unique_ptr<FXTag>>& tags) {
    bool running = false;
    for (const auto& tag : tags)
        if (tag->kind == FXTag::kTransition && tag->timed && static_cast<TransitionTag&>(*tag).Finish())
            running = true;
    return running;
}
