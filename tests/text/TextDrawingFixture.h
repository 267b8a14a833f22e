// Test helper: game fonts drawn on a recording device through the fake renderer services,
// with the process-wide text switches and the deferred queue reset around each test.
#pragma once

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "tests/text/FakeTextHost.h"
#include "text/TCFont.h"
#include "text/TDeferredText.h"
#include "text/TFontManager.h"
#include "text/TFreetypeFont.h"
#include "text/TextDrawFlags.h"
#include "text/TextEffectsDrawing.h"
#include "text/markup/ColorTag.h"

// Tests derive from this to get a device that records draws, the host that feeds it, a game and a
// font manager.
class TextDrawingFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // Queued texts are drawn while device and fonts still exist, since members are destroyed after
    // TearDown. Reset comes last so that no switch or queued entry reaches the next test.
    void TearDown() override {
        DrawDeferredTexts();
        ReleaseScaledFonts();
        Reset();
    }
    static void Reset() {
        GetTextDrawFlags() = TextDrawFlags();
        GetDeferredTexts().clear();
    }
    // Builds a plain font object: spacing, shadow and border are set explicitly, so a test sees
    // one only if it turns it on. The colour keeps its bit pattern through the signed cast.
    TQelObjRef TrueType(const char* name, uint32_t color, float size = 20) {
        TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        font.SetName(TUtf8String(name));
        font.SetBool(XmlId::FontTrueTypeFont, true, 0);
        font.SetPath(XmlId::FontTrueTypeFontPath, kSans, 0);
        font.SetFloat(XmlId::FontSize, size, 0);
        font.SetInt(XmlId::FontColor, int32_t(color), 0);
        font.SetInt(XmlId::FontLetterSpacing, 0, 0);
        font.SetBool(XmlId::FontShadow, false, 0);
        font.SetBool(XmlId::FontBorder, false, 0);
        return font;
    }
    std::vector<RecordedDraw> TextDraws() const { return device.DrawsWith("text.default"); }

    static inline const wxString kSans{u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // Must precede host, which is constructed from it.
    RecordingDevice device;
    FakeTextHost host{device};
    TQuelvarineGame game;
    TFontManager manager;
    Matrix3 identity;
};
