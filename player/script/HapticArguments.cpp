// HapticArguments: argument reading and documentation shared by the haptic commands.
#include "player/script/HapticArguments.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgParser.h"
#include "script/commands/TArgSyntax.h"

namespace {

// One accepted direction word with the type it stores and the number of dir arguments that
// ReadHapticDirection reads after it.
struct HapticDirectionWord {
    const char16_t* word;
    uint8_t type; // SDL's direction type
    int32_t values;
};

// "none" and "polar" share type 0; only the value count tells them apart, since a count of 0
// leaves the effect without a set direction.
const HapticDirectionWord kHapticDirections[] = {
    {u"none", 0, 0},
    {u"polar", 0, 1},
    {u"cartesian", 1, 3},
    {u"spherical", 2, 2},
};

} // namespace

// The caller's type is written only on a match; after false it keeps its old value.
bool FindHapticType(const wxString& word, std::initializer_list<HapticWord> accepted, uint16_t& type) {
    for (const HapticWord& entry : accepted)
        if (word == entry.word) {
            type = entry.type;
            return true;
        }
    QEL_LOG(LOG_WARNING, u"Unsupported property '%s'.", word);
    return false;
}

int32_t HapticNumber(const TArgParser& parser, unsigned index) {
    TScriptValue value;
    return parser.GetArgument(index, &value) ? value.GetInt() : -1;
}

// Takes the word at index and its values from the places right after it: "cartesian" at index 2
// reads arguments 3, 4 and 5 into direction[0] to direction[2]. A value that is not given becomes
// 0, not the -1 of HapticNumber. For an unknown word the effect stays unchanged.
bool ReadHapticDirection(const TArgParser& parser, unsigned index, THapticEffect& effect) {
    TScriptValue value;
    parser.GetArgument(index, &value);
    // The reading loop below reuses value, so word is compared only before that and not used again
    // once an entry has matched.
    const wxString& word = value.GetString();
    for (const HapticDirectionWord& entry : kHapticDirections) {
        if (word != entry.word) continue;
        effect.directionSet = entry.values > 0;
        effect.directionType = entry.type;
        // Elements of direction past the word's count are not touched; "polar" writes direction[0]
        // alone.
        for (int32_t i = 0; i < entry.values; ++i)
            effect.direction[i] = parser.GetArgument(index + 1 + unsigned(i), &value) ? value.GetInt() : 0;
        return true;
    }
    QEL_LOG(LOG_WARNING, u"Unsupported property '%s'.", word);
    return false;
}

void AddHapticNumbers(TArgSyntax& syntax, std::initializer_list<HapticArgumentDoc> numbers) {
    for (const HapticArgumentDoc& number : numbers) {
        syntax.AddArgument(TScriptValue::kInt, true);
        syntax.AddArgumentDoc(number.name, wxString(number.text) + u"\n");
    }
}

// The order declared here, the word and then dir0 to dir2, is the one ReadHapticDirection counts
// on when it reads index + 1 onwards; change both together.
void AddHapticDirection(TArgSyntax& syntax) {
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"effectDirection",
                          u"possible directions: none, polar (uses dir0), cartesian (uses dir0, "
                          u"dir1 and dir2), spherical (uses dir0 and dir1).\n");
    const char16_t* names[] = {u"dir0", u"dir1", u"dir2"};
    for (const char16_t* name : names) {
        // Optional because the number of values depends on the word: "none" needs none of them.
        syntax.AddArgument(TScriptValue::kInt, false);
        syntax.AddArgumentDoc(name, u"0 to not use " + wxString(name) + u" param.\n");
    }
}

void AddHapticEffectType(TArgSyntax& syntax, const wxString& words) {
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"effectType", u"possible effects: " + words + u".\n");
}

// The pointer leads into the game control, so fetch it for each command instead of keeping it.
TGameController* PlayerGameController() {
    TGameControl* control = GetPlayerGameControl();
    return control ? &control->GetGameController() : nullptr;
}

void PushHapticEffectId(int32_t id) {
    TScriptValue& result = GetCommandResult();
    result.SetInt(id);
    result.PushToLua(GetLuaState());
}

// Sets the shared command result before pushing it to Lua, so call it once per command.
void PushHapticStatus(bool status) {
    TScriptValue& result = GetCommandResult();
    result.SetBool(status);
    result.PushToLua(GetLuaState());
}
