// The completion list and the signature bubble of a real script editor, drawn with skin 0 by the
// OpenGL device under the private X server after keys pushed as SDL events, and compared with
// golden pictures: the Orvex member list, the Orvex signature bubble and the Lua popup.
// QEL_UPDATE_GOLDEN=1 writes the pictures instead (look at them before checking in).
#include <memory>
#include <string>

#include "gui/core/ImportTmTheme.h"
#include "gui/widgets/ListBox.h"
#include "script/services/CompletionPopup.h"
#include "script/services/LuaLangInterface.h"
#include "script/services/OrvexLangInterface.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/gui/editorwidgets/EditorWidgetTestSupport.h"
#include "tests/script/services/LuaServiceTestSupport.h"

namespace {

const std::string kGoldenFolder = std::string(QEL_TEST_DATA) + "/gui/";
// The editor reads its configured colour theme at start-up; skin 0 alone names no "foreground".
const std::string kTheme = std::string(QEL_TEST_DATA) + "/gui/themes/editor-dark.tmTheme";

const char* const kOrvexScript = "class Item {\n"
                                 "  int count;\n"
                                 "  void Use() {}\n"
                                 "  void Use(int a) {}\n"
                                 "  int zeta() { return 1; }\n"
                                 "}\n"
                                 "class Main {\n"
                                 "  int xyb(int a, string b) { return a; }\n"
                                 "  void Run(Item item) {\n"
                                 "    @\n"
                                 "  }\n"
                                 "}\n";

std::string Chosen(const CompletionPopup& popup) {
    const int64_t row = popup.GetListBox()->GetSelection();
    return row < 0 ? std::string() : popup.GetEntries()[size_t(row)].text;
}

class CompletionScreenshot : public EditorWidgetTest {
protected:
    void SetUp() override {
        EditorWidgetTest::SetUp();
        ImportTmTheme(kTheme);
        ASSERT_EQ(skins->GetScriptColor(u"foreground"), 0xDEDAD8u) << "packed 0x00BBGGRR";
        editor = Place(new ScriptEditor, {40, 30, 560, 400});
    }
    void TearDown() override {
        // The service's list and bubble leave the root before the root goes.
        editor->languageService.reset();
        EditorWidgetTest::TearDown();
    }
    // The Orvex script with the caret where its '@' was, and the editor holding the focus.
    void OpenOrvex() {
        auto owned = std::make_unique<OrvexLangInterface>(editor, false, 0, false);
        orvex = owned.get();
        editor->languageService = std::move(owned);
        std::string text = kOrvexScript;
        const size_t caret = text.find('@');
        text.erase(caret, 1);
        editor->ResetText(text);
        Focus(caret);
    }
    void Focus(uint64_t caret) {
        editor->SetFocus();
        editor->carets[0] = {caret, caret, caret, 0};
    }
    void Compare(const std::string& name) {
        for (int i = 0; i < 3; ++i)
            DrawFrame();
        ExpectMatchesGoldenPng(ReadFramebufferRgb(*target, kRootWidth, kRootHeight), kRootWidth, kRootHeight,
                               kGoldenFolder + name, kRootWidth * kRootHeight / 200);
    }

    ScriptEditor* editor = nullptr;
    OrvexLangInterface* orvex = nullptr;
};

TEST_F(CompletionScreenshot, TheOrvexMemberListUnderTheCaret) {
    OpenOrvex();
    PushText("item.");
    PushText("z");
    Pump();
    ASSERT_TRUE(orvex->GetPopup().IsShown());
    ASSERT_EQ(orvex->GetPopup().GetEntries().size(), 8u);
    EXPECT_EQ(Chosen(orvex->GetPopup()), "zeta");
    Compare("script_completion_orvex_members.png");
}

TEST_F(CompletionScreenshot, TheOrvexSignatureBubbleUnderTheCaret) {
    OpenOrvex();
    PushText("xyb(");
    Pump();
    ASSERT_TRUE(orvex->IsBubbleShown());
    EXPECT_FALSE(orvex->GetPopup().IsShown());
    EXPECT_EQ(orvex->GetSignatureText(), "int Main.xyb(int a, string b)");
    Compare("script_completion_orvex_signature.png");
}

TEST_F(CompletionScreenshot, TheLuaPopupOfGlobalsAndKeywords) {
    FakeProjectIndex index;
    index.names = {"print", "Project", "project", "pairs"};
    auto owned = std::make_unique<LuaLangInterface>(editor, &index, nullptr);
    LuaLangInterface* lua = owned.get();
    editor->languageService = std::move(owned);
    editor->ResetText("local count = 1\nif count > 0 then\n  \nend\n");
    Focus(editor->GetText().find("  \n") + 2);
    PushText("pr");
    Pump();
    ASSERT_TRUE(lua->GetPopup().IsShown());
    EXPECT_EQ(Chosen(lua->GetPopup()), "print");
    Compare("script_completion_lua.png");
    editor->languageService.reset();
}

} // namespace
