// The system clipboard through SDL, on SDL's dummy video driver.
#include "platform/TClipboard.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks the driver when the video subsystem starts, so the variable must be set first;
        // the 1 replaces a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(ClipboardTest, TextRoundTripsOutsideTheBasicPlane) {
    TClipboard& clipboard = TClipboard::Get();
    // The character before the line break takes two UTF-16 units; it, the angle brackets and the
    // CR LF must come back unchanged.
    const wxString text = u"<Clipboard>\u00e9\u4e2d\U0001F600\r\n</Clipboard>";
    ASSERT_TRUE(clipboard.Open());
    clipboard.Clear();
    EXPECT_TRUE(clipboard.SetText(text));
    clipboard.Close();

    wxString pasted = u"old";
    ASSERT_TRUE(clipboard.Open());
    EXPECT_TRUE(clipboard.IsSupported(1));
    EXPECT_TRUE(clipboard.GetText(pasted));
    clipboard.Close();
    EXPECT_EQ(pasted, text);
}

TEST_F(ClipboardTest, EmptyClipboardGivesEmptyText) {
    TClipboard& clipboard = TClipboard::Get();
    clipboard.SetText(u"");
    wxString pasted = u"old";
    // Empty text still counts as success and overwrites the old value.
    EXPECT_TRUE(clipboard.GetText(pasted));
    EXPECT_EQ(pasted, u"");
}

} // namespace
