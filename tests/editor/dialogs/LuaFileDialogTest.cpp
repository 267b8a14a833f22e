// The Lua file dialog: the file's text in a script editor of 0.8 times the parent's size, the
// asked line in the middle of the view; a file that cannot be read shows nothing.
#include <fstream>

#include "editor/controls/QelScriptCtrl.h"
#include "editor/dialogs/LuaFileDialog.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Dialog.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Opens the dialog over a plain root container, finds the script editor inside it by type, and
// checks its text, its scroll position and how the dialog sits in the root. One test covers a
// readable file and then a missing one on the same root.
class LuaFileDialog : public ControlTest {
protected:
    static QelScriptCtrl* EditorOf(Dialog& dialog) { return FindChild<QelScriptCtrl>(dialog.GetContent()); }
    // Searches depth first and returns the first component of the type, or null, so the tests do
    // not depend on how deeply the editor is nested.
    template <class T> static T* FindChild(Component* from) {
        if (auto* found = dynamic_cast<T*>(from)) return found;
        if (auto* container = dynamic_cast<Container*>(from))
            for (Component* child : container->GetChildren())
                if (T* found = FindChild<T>(child)) return found;
        return nullptr;
    }
};

TEST_F(LuaFileDialog, ShowsTheFileWithTheLineInTheMiddle) {
    std::string text;
    for (int32_t line = 1; line <= 200; ++line)
        text += "local v" + std::to_string(line) + " = " + std::to_string(line) + "\n";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the dialog reads it.
    std::ofstream(folder.Os("util.lua")) << text;
    BaseContainer root;
    root.SetRect({0, 0, 1000, 800});

    Dialog* dialog = ShowLuaFileDialog(folder.Engine("util.lua"), root, 150);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(root.HasLayer(dialog));
    // The dialog is a layer of the root but does not block the rest of the window.
    EXPECT_FALSE(root.HasModalLayer());
    EXPECT_EQ(dialog->GetRect().width, 800);
    EXPECT_EQ(dialog->GetRect().height, 640);
    QelScriptCtrl* editor = EditorOf(*dialog);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetText(), text);
    EXPECT_TRUE(editor->GetObject().IsEmpty()) << "bound to no object";
    const int32_t middle = editor->GetLineAt(editor->PositionAt(40, int32_t(editor->GetRect().height / 2)));
    EXPECT_NEAR(middle, 149, 1);
    dialog->Close(0);

    Dialog* missing = ShowLuaFileDialog(folder.Engine("gone.lua"), root, 3);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(EditorOf(*missing)->GetText(), "");
    missing->Close(0);
}

} // namespace
