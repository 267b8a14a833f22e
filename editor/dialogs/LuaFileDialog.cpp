/*
 * Builds a script editor inside a new dialog, loads the file's text, sizes and shows the dialog,
 * then scrolls to the wanted line. The scroll comes last because it reads the editor's lines and
 * rows, which depend on the text and on the laid-out size.
 */
#include "editor/dialogs/LuaFileDialog.h"

#include <algorithm>
#include <memory>

#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Dialog.h"
#include "platform/wxFile.h"
#include "script/services/LuaLangInterface.h"

Dialog* ShowLuaFileDialog(const wxString& luaFile, Component& parent, int32_t line) {
    BaseContainer* root = parent.GetRoot();
    if (!root) return nullptr;
    auto* dialog = new Dialog("");
    auto* column = new AlignSizer;
    column->vertical = 1;
    dialog->SetContentSizer(column);
    auto* editor = new QelScriptCtrl;
    editor->languageService = std::make_unique<LuaLangInterface>(editor, nullptr, GetEditorGame());
    column->Add(editor, 0, 1);
    editor->ResetText(ReadFileToString(luaFile.ToUtf8().c_str()));
    const TRectF& area = parent.GetRect();
    dialog->SetRect({0, 0, area.width * 0.8f, area.height * 0.8f});
    dialog->Show(root);
    dialog->Layout();
    editor->Reflow();
    const auto& lines = editor->GetLines();
    if (!lines.empty()) {
        const size_t index = size_t(std::clamp(line - 1, 0, int32_t(lines.size()) - 1));
        editor->CenterRow(editor->GetRowOfByte(lines[index].start));
    }
    return dialog;
}
