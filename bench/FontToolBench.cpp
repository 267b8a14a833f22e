// 100 consecutive edits of a TrueType font object shown by the font tool (each edit prepares
// the tool again: the face loaded and the preview line measured), beside loading the same face
// at the same sizes and laying out the preview line's glyphs with FreeType alone.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/canvas/TFontTool.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "text/TFreetypeFont.h"

namespace {

constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kEdits = 100;

float SizeOfEdit(int edit) { return float(12 + edit % 24); }

void BM_FontToolEdits(benchmark::State& state) {
    TQuelvarineGame game;
    SetEditorGame(&game);
    TQelObjRef font = game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
    font.SetBool(XmlId::FontTrueTypeFont, true, 0);
    font.SetString(XmlId::FontTrueTypeFontPath, Utf8ToWxString(kFace), 0);
    TFontTool tool(nullptr);
    tool.editFieldId = XmlId::FontLetters;
    tool.boundObject = font;
    tool.Prepare();
    for (auto _ : state) {
        for (int edit = 0; edit < kEdits; ++edit) {
            // As an executed command does: the value, its change notification, the delivery.
            font.SetFloat(XmlId::FontSize, SizeOfEdit(edit), TQuelvarineObject::kQuietIfDifferent);
            QelObjectChanged(font, XmlId::FontSize, nullptr);
            FlushLinkNotifications();
        }
        benchmark::DoNotOptimize(tool.GetTrueTypeFont());
    }
    if (!tool.GetTrueTypeFont() || tool.GetTrueTypeFont()->size != int32_t(SizeOfEdit(kEdits - 1)))
        state.SkipWithError("the tool did not follow the edits");
    SetEditorGame(nullptr);
    state.counters["edits"] = kEdits;
}
BENCHMARK(BM_FontToolEdits)->Unit(benchmark::kMillisecond);

void BM_FreetypeAlone(benchmark::State& state) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    for (auto _ : state) {
        for (int edit = 0; edit < kEdits; ++edit) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, kFace, 0, &face) != 0) continue;
            FT_Set_Pixel_Sizes(face, 0, FT_UInt(SizeOfEdit(edit)));
            long width = 0;
            for (const char* c = kFontPreviewText; *c; ++c)
                if (FT_Load_Char(face, FT_ULong(*c), FT_LOAD_RENDER) == 0) width += face->glyph->advance.x;
            benchmark::DoNotOptimize(width);
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    state.counters["edits"] = kEdits;
}
BENCHMARK(BM_FreetypeAlone)->Unit(benchmark::kMillisecond);

} // namespace
