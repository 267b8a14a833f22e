// The editor widgets' window in the skin's own font, DejaVu Sans through FreeType, drawn by the
// renderer's text drawing as the editor draws it: with the File menu open, with the combo
// box's list open, and with a message box over a tab row too narrow for its titles. A program
// of its own: the toolkit's font factory serves the whole process,
// and the other widget tests draw text as blocks.
#include <memory>

#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/GuiFont.h"
#include "gui/gl/GuiFreetypeFont.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"
#include "tests/gui/editorwidgets/EditorScreenshotWindow.h"

namespace {

class EditorScreenshotDejaVu : public EditorScreenshot {
protected:
    void PrepareFonts() override {
        root.reset();
        // The renderer installs the text drawing and owns a device of its own on the same
        // context; the widgets keep drawing through the test's device.
        renderer = std::make_unique<GraphicsInterface>(new TGraphicsSubSystemGL(), true, 1, false, false, false,
                                                       kWindowSize, kWindowSize);
        TRect viewport;
        ASSERT_TRUE(renderer->Init(kWindowSize, kWindowSize, kRootWidth, kRootHeight, viewport));
        renderer->BeginFrame(false, 0);
        SetGraphicsSubSystem(&Device());
        InstallGuiFreetypeFonts();
        ReleaseDefaultFont();
        skins->LoadSkin();
        ASSERT_TRUE(GetDefaultFont()->loaded);
        root = std::make_unique<BaseContainer>();
        root->SetSize(kRootWidth, kRootHeight);
    }
    void TearDown() override {
        // The glyphs live on the device: the fonts go before the renderer and the context.
        root.reset();
        ReleaseSkinFonts();
        ReleaseDefaultFont();
        renderer.reset();
        TexturePages().clear();
        EditorScreenshot::TearDown();
    }

    std::unique_ptr<GraphicsInterface> renderer;
};

TEST_F(EditorScreenshotDejaVu, TheWidgetsWithAnOpenMenuMatchTheGoldenPicture) {
    const TRectF where = file->GetRect();
    PushMove(int32_t(where.x) + 5, 10);
    PushButton(true, int32_t(where.x) + 5, 10);
    Pump();
    ASSERT_TRUE(file->IsPanelOpen());
    Compare("editor_widgets_menu_dejavu.png");
}

TEST_F(EditorScreenshotDejaVu, TheWidgetsWithAnOpenComboBoxMatchTheGoldenPicture) {
    int32_t x = 0, y = 0;
    combo->LocalToGlobal(x, y);
    PushClick(x + 20, y + 10);
    Pump();
    ASSERT_TRUE(combo->IsPopupOpen());
    Compare("editor_widgets_combo_dejavu.png");
}

// A message box is drawn on its panel, its title bar and buttons on it; a tab row too narrow
// for its titles narrows their paddings and shortens the titles inside their tabs, the two
// "Object" titles without their shared word, which leaves room for "Properties" whole.
TEST_F(EditorScreenshotDejaVu, AMessageBoxOnItsPanelOverLongTabTitlesMatchesTheGoldenPicture) {
    auto* tabs = Place(new TabBar(false, "docktab", "dockbutton"), {420, 8, 300, 24});
    for (const char* title : {"Object properties", "Way systems", "Object actions", "Graphics tool"})
        tabs->AddTab(new TabButton(title, "dockbutton", nullptr, 0));
    static_cast<TabButton*>(tabs->GetChildren().front())->SetSelected(true);
    tabs->Layout();
    SetMessageDialogLabels("OK", "Yes", "No");
    (new MessageDialog("The project has unsaved changes. Save them first?", "Unsaved changes", true))
        ->ShowModalDefaultSize(root.get(), nullptr);
    // The opening animation ends after 13 drawings.
    for (int i = 0; i < 15; ++i)
        DrawFrame();
    std::vector<std::string> shown;
    for (Component* tab : tabs->GetChildren())
        shown.push_back(static_cast<TabButton*>(tab)->GetShownLabel());
    EXPECT_EQ(shown[0], "Properties");
    EXPECT_EQ(shown[2], "Actions");
    for (size_t i : {1, 3})
        EXPECT_TRUE(shown[i].ends_with("\xE2\x80\xA6")) << shown[i];
    Compare("message_box_long_tabs_dejavu.png");
}

} // namespace
