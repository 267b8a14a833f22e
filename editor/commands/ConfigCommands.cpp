// ConfigCommands: typed reads of the settings store; a missing key with a default is written.
#include "editor/commands/ConfigCommands.h"

#include <charconv>
#include <string>

#include "editor/commands/EditorCommandSyntax.h"
#include "editor/objects/EditorSettings.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

namespace {

// The entry type that CmdCFGRead fetches with ReadFloat; CmdCFGString needs it to format such
// entries itself.
constexpr int32_t kFloatEntry = 4;

// A float setting as text: six decimals, whatever the process locale.
wxString FixedText(double value) {
    char buffer[64];
    // Fixed notation with a point as separator: 0.5 becomes "0.500000".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
    return Utf8ToWxString(std::string(buffer, end));
}

wxString KeyArgument(const TArgParser& parser) {
    TScriptValue value;
    parser.GetArgument(0, &value);
    return value.GetString();
}

// The int or bool entry of the key, else the default written as an int entry.
bool ReadIntSetting(const TArgParser& parser, const wxString& key, bool hasDefault, int32_t& value) {
    TIniFile* settings = GetEditorSettings();
    if (!settings) return false;
    // An existing entry wins, and the default argument isn't even looked at.
    if (settings->ReadInt(key, value)) return true;
    if (!hasDefault) return false;
    TScriptValue fallback;
    parser.GetArgument(1, &fallback);
    // A bool default is stored as a number, so true is written as 1 and the same key can later be
    // read by either cfgBool or cfgInt.
    value = fallback.GetKind() == TScriptValue::kBool ? fallback.GetBool() : fallback.GetInt();
    settings->WriteInt(key, value);
    return true;
}

// C must have a public kName; the name serves both for the Lua binding and for building the
// argument syntax.
template <class C> void BindConfigCommand(lua_State* state) {
    BindCommand(state, C::kName, CommandThunk<C>,
                [](TArgSyntax& syntax) { BuildEditorCommandSyntax(C::kName, syntax); });
}

} // namespace

bool CmdCFGRead::Prepare() {
    key = KeyArgument(parser);
    return Execute();
}

bool CmdCFGRead::Execute() {
    TIniFile* settings = GetEditorSettings();
    // Without a settings store the type is 0 too, so both cases end in the warning below.
    const int32_t type = settings ? settings->GetType(key) : 0;
    if (type == 0) {
        QEL_LOG(LOG_WARNING, u"Can't read key of unknown type: %s", key);
        return false;
    }
    TScriptValue& result = GetCommandResult();
    // Stays false for an entry type that no branch handles as well as for a failed read, so either
    // one gives the second warning and no result.
    bool read = false;
    if (type == 1) {
        wxString text;
        if ((read = settings->Read(key, text))) result.SetString(text);
    } else if (type == 2) {
        bool value = false;
        if ((read = settings->ReadBool(key, value))) result.SetBool(value);
    } else if (type == 3) {
        int32_t value = 0;
        if ((read = settings->ReadInt(key, value))) result.SetInt(value);
    } else if (type == 4) {
        double value = 0;
        if ((read = settings->ReadFloat(key, value))) result.SetFloat(static_cast<float>(value));
    }
    if (!read) {
        QEL_LOG(LOG_WARNING, u"Can't read from key: %s", key);
        return false;
    }
    return true;
}

bool CmdCFGTyped::Prepare() {
    key = KeyArgument(parser);
    // The null target only asks whether a second argument was given; the value itself is fetched
    // later, when the key turns out to be missing.
    hasDefault = parser.GetArgument(1, nullptr);
    return Execute();
}

bool CmdCFGString::Execute() {
    TIniFile* settings = GetEditorSettings();
    if (!settings) return false;
    wxString text;
    double number = 0;
    // Float entries are formatted here to get the fixed six decimals. If the float can't be read,
    // the plain text read below still gets its turn.
    if (settings->GetType(key) == kFloatEntry && settings->ReadFloat(key, number)) {
        text = FixedText(number);
    } else if (!settings->Read(key, text)) {
        // A missing key without a default fails without a log message, unlike cfgRead.
        if (!hasDefault) return false;
        TScriptValue fallback;
        parser.GetArgument(1, &fallback);
        text = fallback.GetString();
        // Stored so that the next read finds the key and no longer depends on the caller's
        // default.
        settings->Write(key, text);
    }
    GetCommandResult().SetString(text);
    return true;
}

bool CmdCFGBool::Execute() {
    int32_t value = 0;
    if (!ReadIntSetting(parser, key, hasDefault, value)) return false;
    // Any number but 0 is true. A default of 2 is stored as 2 and still returned as true.
    GetCommandResult().SetBool(value != 0);
    return true;
}

bool CmdCFGInt::Execute() {
    int32_t value = 0;
    if (!ReadIntSetting(parser, key, hasDefault, value)) return false;
    GetCommandResult().SetInt(value);
    return true;
}

void RegisterConfigCommands(lua_State* state) {
    BindConfigCommand<CmdCFGRead>(state);
    BindConfigCommand<CmdCFGString>(state);
    BindConfigCommand<CmdCFGBool>(state);
    BindConfigCommand<CmdCFGInt>(state);
}
