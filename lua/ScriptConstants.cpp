// ScriptConstants: the constant tables and the one routine that sets them.
#include "lua/ScriptConstants.h"

#include <cstdint>
#include <lua.hpp>
#include <string>

namespace {

// A global with an explicit number, for groups that have gaps, start above zero, combine bits or
// are longer than the eight places of a kSequences row.
struct NamedValue {
    const char* name;
    int32_t value;
};

// A value is unique only inside its group: eEvtMouseMove and eEvtKeyDown are both 1, so a reader
// must know which kind of event it holds. The execution types skip 4, 8 to 11, 29 and 30, so their
// numbers cannot be taken from the position in the list. The modifier names without a side are the
// sum of both sides, as eKeyModCtrl 192 = 64 + 128; a mask with only the left key, 64, shares a
// bit with 192 but does not equal it.
const NamedValue kNamedValues[] = {
    {"eExecutionTypeRightMouseClick", 0}, {"eExecutionTypeMouseEntersArea", 1},
    {"eExecutionTypeMouseLeavesArea", 2}, {"eExecutionTypeFixtureDropped", 3},
    {"eExecutionTypeCalledByOtherAction", 5}, {"eExecutionTypeActionCommand", 6},
    {"eExecutionTypeLeftMouseClickIm", 7}, {"eExecutionTypeLeftMouseDblClick", 12},
    {"eExecutionTypeLeftMouseDblClickIm", 13}, {"eExecutionTypeLeftMouseHold", 14},
    {"eExecutionTypeLeftMouseHoldIm", 15}, {"eExecutionTypeRightMouseClickIm", 16},
    {"eExecutionTypeActionCommandIm", 17}, {"eExecutionTypeCommandMouseClickIm", 18},
    {"eExecutionTypeCombinedCommandMouseClickIm", 19}, {"eExecutionTypeFixtureDroppedIm", 20},
    {"eExecutionTypeActionCommandBoth", 21}, {"eExecutionTypeActionCommandImBoth", 22},
    {"eExecutionTypeActionCommandOther", 23}, {"eExecutionTypeActionCommandImOther", 24},
    {"eExecutionTypeFixtureDroppedBoth", 25}, {"eExecutionTypeFixtureDroppedImBoth", 26},
    {"eExecutionTypeFixtureDroppedOther", 27}, {"eExecutionTypeFixtureDroppedImOther", 28},
    {"eAtBeginningOfScene", 31}, {"eAtEndOfScene", 32},
    // Scene transitions.
    {"eFadeNo", 0}, {"eFadeIn", 1}, {"eFadeOut", 2}, {"eFadeInAndOut", 3}, {"eFadeToNew", 4},
    {"eShiftLeft", 5}, {"eShiftRight", 6}, {"eTunnelEffect", 7}, {"eFadeShader", 8}, {"eShiftUp", 9},
    {"eShiftDown", 10}, {"eTunnelEffectFadeOut", 11}, {"eTunnelEffectFadeIn", 12}, {"eFadeKeep", 13},
    // Mouse and touch events; key and controller events are a code space of their own.
    {"eEvtMouseMove", 1}, {"eEvtMouseLeftButtonDoubleClick", 2}, {"eEvtMouseLeftButtonDown", 3},
    {"eEvtMouseLeftButtonUp", 4}, {"eEvtMouseLeftButtonHold", 5}, {"eEvtMouseLeftButtonHolding", 6},
    {"eEvtMouseRightButtonDoubleClick", 7}, {"eEvtMouseRightButtonDown", 8}, {"eEvtMouseRightButtonUp", 9},
    {"eEvtMouseMiddleButtonDown", 10}, {"eEvtMouseMiddleButtonUp", 11}, {"eEvtMouseWheelUp", 12},
    {"eEvtMouseWheelDown", 13}, {"eEvtMultiGesture", 14}, {"eEvtDollarGesture", 15}, {"eEvtTouchDown", 16},
    {"eEvtTouchUp", 17}, {"eEvtTouchMove", 18},
    {"eEvtKeyDown", 1}, {"eEvtKeyUp", 2}, {"eEvtKeyTextInput", 3}, {"eEvtControllerKeyDown", 4},
    {"eEvtControllerKeyUp", 5}, {"eEvtControllerAxis", 6}, {"eMsgControllerConnected", 7},
    {"eMsgControllerDisconnected", 8}, {"eMsgControllerRemapped", 9},
    // SDL key-modifier bits and key codes.
    {"eKeyModLShift", 1}, {"eKeyModRShift", 2}, {"eKeyModLCtrl", 64}, {"eKeyModRCtrl", 128},
    {"eKeyModLAlt", 256}, {"eKeyModRAlt", 512}, {"eKeyModLGui", 1024}, {"eKeyModRGui", 2048},
    {"eKeyModNum", 4096}, {"eKeyModCaps", 8192}, {"eKeyModMode", 16384}, {"eKeyModCtrl", 192},
    {"eKeyModShift", 3}, {"eKeyModAlt", 768}, {"eKeyModGui", 3072}, {"eKeyReturn", 13}, {"eKeyEscape", 27},
    {"eKeyBackspace", 8}, {"eKeyTab", 9}, {"eKeySpace", 32},
};

// Groups numbered 0, 1, 2, ... in the order given; the button types come twice, as in the
// enumerations they are copied from.
const char* const kSequences[][8] = {
    {"eReplayNormal", "eReplayReverse", "eReplayRandom"},
    {"eButtonNormal", "eButtonCombined", "eButtonGive"},
    {"eButtonPlaceholder", "eButtonScrollUp", "eButtonScrollDown", "eButtonCommand", "eButtonActionArea",
     "eButtonCommandGroup", "eButtonCommandInGroup"},
    {"eButtonNormal", "eButtonCombined", "eButtonGive"},
    {"eUseOnAll", "eUseOnCharacters", "eUseOnObjects"},
    {"eNoAnim", "eWalkAnim", "eTalkAnim", "eStandingAnim", "eCharacterAnim", "eRandomAnim", "eTurningAnimation"},
    {"eDialogReturnToSame", "eDialogReturnToUpper", "eDialogReturnToEnd"},
    {"eLinearInterpolation", "eNearestNeighborInterpolation", "eTriLinearInterpolation"},
    {"eMainContainer", "eSingleContainer", "eMultipleContainers"},
    {"eSetStdCommandAlways", "eSetStdCommandNever", "eSetStdCommandOnSuccess"},
    {"eMouseActionBehaviourDoNotSendCharacter", "eMouseActionBehaviourSendCharacterToCursor",
     "eMouseActionBehaviourSendCharacterToObjects"},
    {"eTextAndSpeechOutput", "eOnlySpeechOutput", "eOnlyTextOutput"},
    {"eDrawNoActionText", "eDrawActionTextAtCurrentPos", "eDrawActionTextAtRect"},
    {"eDisableInteractionNever", "eDisableInteractionCharacterAnim", "eDisableInteractionAlways"},
    {"eShaderExcludeNothing", "eShaderExcludeInterfaces", "eShaderExcludeTextsAndCursor", "eShaderExcludeCursor"},
    {"eInterfaceDisplacementTop", "eInterfaceDisplacementBottom", "eInterfaceDisplacementLeft",
     "eInterfaceDisplacementRight", "eInterfaceDisplacementAbsolute", "eInterfaceDisplacementRelative"},
    {"eScriptTypeExecution", "eScriptTypeDefinition"},
    {"eAlignLeft", "eAlignRight", "eAlignCentered", "eAlignLeftWithCenterPos", "eAlignRightWithCenterPos",
     "eAlignCenteredWithLeftPos"},
    {"eMusicVolume", "eSoundVolume", "eSpeechVolume", "eMovieVolume", "eGlobalVolume"},
};

// The order here is part of each easing number. A curve at index i owns the numbers 3 * i to 3 * i
// + 2, so "None" at index 6 has 18 to 20; a name inserted before it would move it and all later
// curves up by three.
const char* const kEasingCurves[] = {"Back", "Bounce", "Circ", "Cubic", "Elastic", "Linear",
                                     "None", "Quad", "Quart", "Quint", "Sine"};
// The length of this list is the step between two curves. A fourth direction would renumber every
// curve after the first.
const char* const kEasingDirections[] = {"In", "Out", "InOut"};

// Pushes a float, so in Lua 5.3 and later a script that prints the constant 3 sees 3.0, while a
// comparison with the integer 3 still holds. lua_setglobal pops the value, which leaves the stack
// as it was, and it honours a __newindex metamethod on the global table.
void SetConstant(lua_State* state, const char* name, int32_t value) {
    lua_pushnumber(state, static_cast<lua_Number>(value));
    lua_setglobal(state, name);
}

} // namespace

// Writes the three sources one after the other into the same global namespace. If a name occurs
// twice, the later write wins; the repeated button group is harmless because its names stand at
// the same positions both times.
void SetScriptConstants(lua_State* state) {
    for (const NamedValue& constant : kNamedValues) SetConstant(state, constant.name, constant.value);
    // The position in the row is the value, so eReplayRandom becomes 2. Unused places of a row are
    // null and end the loop; the bound of 8 ends it for a row that fills all places.
    for (const auto& sequence : kSequences)
        for (int32_t value = 0; value < 8 && sequence[value]; ++value) SetConstant(state, sequence[value], value);
    // Runs on across all curves and is not reset per curve: easeBackIn is 0, easeBackInOut 2,
    // easeBounceIn 3, and the last, easeSineInOut, 32.
    int32_t number = 0;
    for (const char* curve : kEasingCurves)
        for (const char* direction : kEasingDirections)
            SetConstant(state, (std::string("ease") + curve + direction).c_str(), number++);
}
