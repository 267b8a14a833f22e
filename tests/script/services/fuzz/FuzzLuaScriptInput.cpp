/*
 * Runs one input through the Lua tree builder, scope resolver, scanner and literal listing
 * directly, and then through a LuaLangInterface in an editor, which gets neither a project index
 * nor a root around it.
 */
#include "FuzzLuaScriptInput.h"

#include <string>

#include "gui/widgets/ScriptEditor.h"
#include "script/luascope/LuaScriptTree.h"
#include "script/luascope/ResolveLuaScopes.h"
#include "script/luascope/ScanLuaScript.h"
#include "script/services/LuaLangInterface.h"

void FuzzLuaScriptInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size < 65536 ? size : 65536);
    LuaScriptTree tree = BuildLuaScriptTree(text);
    ResolveLuaScopes(nullptr, tree.root.get());
    std::vector<std::string> modules;
    ScanLuaScript(
        text, [](const std::vector<std::string>&, int32_t, bool) {}, modules);
    ForEachLuaStringLiteral(text, [](const std::string&) {});
    ScriptEditor editor;
    editor.languageService = std::make_unique<LuaLangInterface>(&editor, nullptr, nullptr);
    editor.ResetText(text);
    // The step grows with the text, so there are at most 16 hovers: 31 bytes give a step of 2 and
    // positions 0 to 30.
    for (size_t position = 0; position <= text.size(); position += 1 + text.size() / 16)
        editor.languageService->GetNameAt(int32_t(position));
}
