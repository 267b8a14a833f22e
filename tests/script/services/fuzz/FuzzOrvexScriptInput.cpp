#include "FuzzOrvexScriptInput.h"

#include <string>

#include "gui/widgets/ScriptEditor.h"
#include "script/services/OrvexLangInterface.h"

void FuzzOrvexScriptInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size < 65536 ? size : 65536);
    for (const bool blockMode : {false, true}) {
        ScriptEditor editor;
        editor.languageService = std::make_unique<OrvexLangInterface>(&editor, blockMode, 1, blockMode);
        editor.ResetText(text);
        for (size_t position = 0; position <= text.size(); position += 1 + text.size() / 16)
            editor.languageService->GetNameAt(int32_t(position));
    }
}
