// One fuzz input of saved Lua values, restored into a player state made for it and stored back.
#include <string>
#include <string_view>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "platform/MessageLog.h"
#include "player/script/LuaSavegameState.h"
#include "player/script/PlayerCommands.h"
#include "script/commands/CommandSystem.h"
#include "tests/player/script/fuzz/LuaSavegameFuzzSteps.h"

namespace {

// Keeps empty parts, so n separators give n + 1 parts and an empty line gives one empty part. The
// parts are views into the caller's bytes and must not outlive them.
std::vector<std::string_view> SplitSavedLine(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Reads at most three characters and skips those that are not digits, so the result is 0 to 999
// and cannot overflow: -12x gives 12.
int32_t SavedNumber(std::string_view text) {
    int32_t value = 0;
    for (const char c : text.substr(0, 3))
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return value;
}

// levels[d] is the latest entry at depth d, which becomes the parent of a following line at depth
// d + 1.
void AddSavedEntries(TQuelvarineGame& game, std::string_view input) {
    std::vector<TQelObjRef> levels;
    for (const std::string_view line : SplitSavedLine(input, '\n')) {
        const std::vector<std::string_view> fields = SplitSavedLine(line, '\t');
        if (fields.size() < 5) continue;
        const size_t depth = size_t(SavedNumber(fields[0]));
        // An entry may go at most one level below the previous one; this also guarantees that
        // levels[depth - 1] exists.
        if (depth > levels.size()) continue;
        const bool global = depth == 0;
        const TQelObjRef entry =
            game.CreateObject(TableId::ScriptVariables, global ? TQelObjRef() : levels[depth - 1],
                              global ? -1 : XmlId::ScriptVariableItems, false);
        entry.SetName(TUtf8String(fields[3].data(), fields[3].data() + fields[3].size()));
        entry.SetInt(XmlId::ScriptVariableKeyType, SavedNumber(fields[1]), 0);
        entry.SetInt(XmlId::ScriptVariableValueType, SavedNumber(fields[2]), 0);
        entry.SetBool(XmlId::ScriptVariableIsGlobalVar, global, 0);
        entry.SetString(XmlId::ScriptVariableValue, Utf8ToWxString(std::string(fields[4])), 0);
        // Forgets this depth and anything deeper: with three levels open, a line at depth 1 leaves
        // one and then adds itself.
        levels.resize(depth);
        levels.push_back(entry);
    }
}

} // namespace

void FuzzLuaSavegameStateInput(const uint8_t* data, size_t size) {
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    {
        TQuelvarineGame game;
        RegisterPlayerCommands(&game, u"", u"");
        AddSavedEntries(game, std::string_view(reinterpret_cast<const char*>(data), size));
        RestoreLuaState(game);
        // Empties the table, so the entries stored next come from the Lua values and not from the
        // input.
        game.ClearTable(TableId::ScriptVariables);
        StoreLuaState(game);
        // Has to run inside this block, while the game given to the commands still exists.
        ShutdownCommandSystem();
    }
    SetLogLevel(level);
}
