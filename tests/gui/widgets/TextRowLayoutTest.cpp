// Tests of the kept row layout: after each of many random edits its rows and lines equal those
// of a layout made afresh, with and without word wrap, for widths down to one character;
// a change of width, font or font load breaks everything again; the row cap.
#include "gui/widgets/TextRowLayout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "gui/core/GuiFont.h"

namespace {

// Widths that differ by character and by a factor, so that the breaking has real choices.
class WidthFont : public GuiFont {
public:
    bool Load(const wxString&, float) override { return true; }
    void DrawText(float, float, std::string_view, float, TextCache*) override {}
    int32_t GetTextWidth(std::string_view text) override {
        int32_t width = 0;
        for (const char c : text)
            width += factor * (3 + static_cast<uint8_t>(c) % 5);
        return width;
    }
    int32_t factor = 1;
};

void ExpectSameLayout(const TextRowLayout& kept, const std::string& text, const TextRowLayout::Breaking& breaking) {
    TextRowLayout fresh;
    fresh.Update(text, breaking);
    ASSERT_EQ(kept.Rows().size(), fresh.Rows().size());
    for (size_t i = 0; i < fresh.Rows().size(); ++i) {
        const TextBox::Row &a = kept.Rows()[i], &b = fresh.Rows()[i];
        ASSERT_EQ(a.start, b.start) << "row " << i;
        ASSERT_EQ(a.length, b.length) << "row " << i;
        ASSERT_EQ(a.line, b.line) << "row " << i;
    }
    ASSERT_EQ(kept.Lines().size(), fresh.Lines().size());
    for (size_t i = 0; i < fresh.Lines().size(); ++i) {
        ASSERT_EQ(kept.Lines()[i].start, fresh.Lines()[i].start) << "line " << i;
        ASSERT_EQ(kept.Lines()[i].length, fresh.Lines()[i].length) << "line " << i;
    }
    ASSERT_EQ(kept.LastRowOfLine(), fresh.LastRowOfLine());
}

} // namespace

TEST(TextRowLayout, EditsGiveTheRowsOfAFreshLayout) {
    WidthFont font;
    struct Case {
        const char* name;
        bool wordWrap;
        int32_t available;
    } cases[] = {
        {"no wrap", false, 100},
        {"wrap", true, 60},
        {"wrap, wide", true, 400},
        // At most one character a row, and nothing fits.
        {"wrap, one character", true, 1},
        {"wrap, nothing fits", true, -8},
    };
    // Spaces, tabs and line feeds break; a zero byte does not; multi-byte characters and a
    // lone lead byte that may end the text.
    const std::string pieces[] = {"a", "mm", " ", "\t", "\n", std::string(1, '\0'), "\xC3\xA9", "\xE2\x82\xAC",
                                  "\xF0\x9F\x98\x80", "\xE2", "word ", "  ", "\n\n"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(5);
        auto pick = [&](size_t n) { return size_t(random() % uint32_t(n)); };
        const TextRowLayout::Breaking breaking{&font, 0, false, false, c.available, c.wordWrap};
        TextRowLayout kept;
        std::string text;
        for (int32_t step = 0; step < 1500; ++step) {
            const size_t at = pick(text.size() + 1);
            if (!text.empty() && pick(3) == 0)
                text.erase(at < text.size() ? at : at - 1, 1 + pick(4));
            else
                text.insert(at, pieces[pick(std::size(pieces))]);
            // Typing at the end, the common case, now and then in runs.
            if (pick(4) == 0) text += pieces[pick(std::size(pieces))];
            kept.Update(text, breaking);
            ExpectSameLayout(kept, text, breaking);
            if (HasFatalFailure()) return;
        }
        kept.Update(std::string(), breaking);
        ExpectSameLayout(kept, std::string(), breaking);
    }
}

TEST(TextRowLayout, AnotherWidthOrFontBreaksTheWholeText) {
    WidthFont font, other;
    const std::string text = "the quick brown fox jumps over the lazy dog\nand again the quick brown fox";
    TextRowLayout::Breaking breaking{&font, 0, false, false, 80, true};
    TextRowLayout kept;
    kept.Update(text, breaking);
    const size_t narrowRows = kept.Rows().size();
    struct Change {
        const char* name;
        void (*apply)(TextRowLayout::Breaking&, WidthFont&, WidthFont*);
    } changes[] = {
        {"wider", [](TextRowLayout::Breaking& b, WidthFont&, WidthFont*) { b.available = 200; }},
        {"no wrap", [](TextRowLayout::Breaking& b, WidthFont&, WidthFont*) { b.wordWrap = false; }},
        // The same font object loaded again at another size.
        {"reloaded", [](TextRowLayout::Breaking& b, WidthFont& f, WidthFont*) {
             f.factor = 3;
             b.fontRevision = ++f.revision;
         }},
        {"other font", [](TextRowLayout::Breaking& b, WidthFont&, WidthFont* o) {
             o->factor = 2;
             b.font = o;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(breaking, font, &other);
        kept.Update(text, breaking);
        ExpectSameLayout(kept, text, breaking);
        EXPECT_NE(kept.Rows().size(), narrowRows);
    }
}

TEST(TextRowLayout, RowCapHoldsAfterEdits) {
    WidthFont font;
    const TextRowLayout::Breaking breaking{&font, 0, false, false, 1, true};
    std::string text(TextBox::kMaxRows + 50, 'x');
    TextRowLayout kept;
    kept.Update(text, breaking);
    EXPECT_EQ(kept.Rows().size(), TextBox::kMaxRows + 1);
    // An edit past the cap, one before it, and one that removes enough rows to end below it.
    text.back() = 'w';
    kept.Update(text, breaking);
    ExpectSameLayout(kept, text, breaking);
    text.insert(10, "y");
    kept.Update(text, breaking);
    ExpectSameLayout(kept, text, breaking);
    text.erase(0, 200);
    kept.Update(text, breaking);
    ExpectSameLayout(kept, text, breaking);
    EXPECT_EQ(kept.Rows().size(), TextBox::kMaxRows - 149);
    text += "zz";
    kept.Update(text, breaking);
    ExpectSameLayout(kept, text, breaking);
}
