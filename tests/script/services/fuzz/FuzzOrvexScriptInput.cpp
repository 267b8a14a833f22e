/*
 * Runs one input twice through an editor with the Orvex service, as a whole script and as a block
 * body that returns a value. Each round loads the text, hovers at a few positions and then asks
 * for completions while moving the caret about.
 */
#include "FuzzOrvexScriptInput.h"

#include <string>

#include "gui/core/BaseContainer.h"
#include "gui/widgets/ScriptEditor.h"
#include "script/services/OrvexLangInterface.h"

void FuzzOrvexScriptInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size < 65536 ? size : 65536);
    for (const bool blockMode : {false, true}) {
        // Under a root, so that lists and bubbles are really shown and closed.
        BaseContainer root;
        root.SetRect({0, 0, 800, 600});
        auto* editor = new ScriptEditor;
        root.GetChildren().push_back(editor);
        editor->SetParent(&root);
        editor->SetRect({0, 0, 600, 400});
        editor->languageService = std::make_unique<OrvexLangInterface>(editor, blockMode, 1, blockMode);
        editor->ResetText(text);
        for (size_t position = 0; position <= text.size(); position += 1 + text.size() / 16)
            editor->languageService->GetNameAt(int32_t(position));
        // A completion and a signature request at every position, the caret then moved on.
        const size_t step = 1 + text.size() / 4096;
        // Up to 4095 bytes every position is tried; at the limit of 65536 the step is 17, which
        // leaves 3856 positions with five keys each.
        for (size_t position = 0; position <= text.size(); position += step)
            for (const uint32_t typed :
                 {uint32_t('.'), uint32_t(' '), uint32_t('('), uint32_t(','), uint32_t('a')}) {
                editor->carets[0] = {position, position, position, 0};
                editor->languageService->Complete(typed);
                // The caret jumps to the mirrored position, which stays within the text because
                // position never exceeds its size.
                editor->carets[0].position = editor->carets[0].selectionStart =
                    editor->carets[0].selectionEnd = text.size() - position;
                editor->languageService->OnCaretMoved();
            }
    }
}
