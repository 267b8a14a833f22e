// The spoken language text control in a window under the private X server with skin 0 on the
// OpenGL device, bound to the demo's first dialog part text: pushed typing taken back key by key with Ctrl+Z,
// then the inline preview played and stopped by pushed clicks, against a golden picture
// (QEL_UPDATE_GOLDEN=1 writes it instead: look at it before checking in).

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TextLanguages.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"
#include "tests/editor/DemoWindowTestSupport.h"

namespace {

class SpokenTextWindow : public DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (HasFatalFailure()) return;
        CurrentTextLanguage().Reset();
        std::vector<TQelObjRef> parts;
        game.GetObjects(TableId::DialogParts, parts, true);
        ASSERT_FALSE(parts.empty());
        part = parts[0];
        control = Place(new QelLangTextCtrlEx(0), {20, 20, 440, 260});
        control->SetMode(1);
        control->SetObject(part, XmlId::DialogPartText);
        Run();
    }
    void TearDown() override {
        CurrentTextLanguage().Reset();
        DemoWindowTest::TearDown();
    }
    std::string StoredText() const { return WxStringToUtf8(TTextRef(part.GetLink(XmlId::DialogPartText)).GetText()); }
    void Click(Component& target) {
        int32_t x = 0, y = 0;
        target.LocalToGlobal(x, y);
        PushClick(x + 6, y + 6);
        Run();
    }

    TQelObjRef part;
    QelLangTextCtrlEx* control = nullptr;
};

TEST_F(SpokenTextWindow, TypingIsTakenBackAndThePreviewPlaysAndStopsByItsButtons) {
    const std::string text = StoredText();
    ASSERT_FALSE(text.empty());
    TextBox& box = *control->GetTextBox();
    EXPECT_EQ(box.GetText(), text);
    Click(box);
    PushTap(SDLK_END);
    PushText("?!");
    Run();
    EXPECT_EQ(StoredText(), text + "?!");
    // Each typed character is its own text update.
    PushControlZ();
    EXPECT_EQ(StoredText(), text + "?");
    PushControlZ();
    EXPECT_EQ(StoredText(), text);
    EXPECT_EQ(box.GetText(), text);

    EXPECT_TRUE(control->GetPlayButton()->IsEnabled());
    Click(*control->GetPlayButton());
    Run();
    EXPECT_EQ(control->GetPreviewBox()->GetText(), text);
    EXPECT_FALSE(control->GetPlayButton()->IsEnabled());
    EXPECT_TRUE(control->GetStopButton()->IsEnabled());
    Compare("spoken-text-preview.png");

    Click(*control->GetStopButton());
    Run();
    EXPECT_EQ(control->GetPreviewBox()->GetText(), "");
    EXPECT_TRUE(control->GetPlayButton()->IsEnabled());
}

} // namespace
