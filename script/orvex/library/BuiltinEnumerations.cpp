/*
 * Registers the library's enumerations so that scripts can use them by name. Constant tables hold
 * names and numbers; DeclareLibraryEnum finds or creates the definition for a name, and
 * AddEnumValue appends one member to it. Eight enumerations come from BuiltinEnumTable with
 * explicit numbers, while Ease is declared by a function of its own and numbered by position. Both
 * declaring functions fill a definition only while it has no values, so calling them again adds
 * nothing.
 */
#include "script/orvex/library/BuiltinEnumerations.h"

#include <iterator>
#include <memory>
#include <vector>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// One member: its script name and number. The names are string literals, so the tables own nothing
// and need no cleanup.
struct EnumValue {
    const char* name;
    int32_t value;
};

// One enumeration with its members. The count has to travel along because the pointer no longer
// knows the array's length and the member arrays have no closing null entry.
struct EnumRow {
    const char* name;
    const EnumValue* values;
    size_t count;
};

// ActionCommand names the command ids the action-part interpreter dispatches on; ids without a
// command have no member.
const EnumValue b2BodyTypeValues[] = {{"StaticBody", 0}, {"KinematicBody", 1}, {"DynamicBody", 2}};
// The numbers are those of Box2D's own b2JointType, from the unknown joint at 0 to the motor joint
// at 11, so a native joint type is the member of the same number. Renumbering here would make
// scripts misread joints.
const EnumValue b2JointTypeValues[] = {{"Unknown", 0}, {"Revolute", 1}, {"Prismatic", 2}, {"Distance", 3},
                                       {"Pulley", 4},  {"Mouse", 5},    {"Gear", 6},      {"Wheel", 7},
                                       {"Weld", 8},    {"Friction", 9}, {"Rope", 10},     {"Motor", 11}};
// Same numbers as Box2D's shape types: circle 0, edge 1, polygon 2, chain 3.
const EnumValue b2ShapeTypeValues[] = {{"Circle", 0}, {"Edge", 1}, {"Poly", 2}, {"Chain", 3}};
const EnumValue TextAlignmentValues[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
// Not interchangeable with CreateEventType below, although some names occur in both: WheelUp is 6
// and WheelDown 7 here but the other way round there, and ControllerAxis is 13 here and 14 there.
// A number must be read with the enumeration it came from.
const EnumValue EventTypeValues[] = {{"MouseOver", 0},
                                     {"MouseOut", 1},
                                     {"MouseMove", 2},
                                     {"MouseDown", 3},
                                     {"MouseUp", 4},
                                     {"MouseDouble", 5},
                                     {"WheelUp", 6},
                                     {"WheelDown", 7},
                                     {"KeyChar", 8},
                                     {"KeyDown", 9},
                                     {"KeyUp", 10},
                                     {"ControllerDown", 11},
                                     {"ControllerUp", 12},
                                     {"ControllerAxis", 13},
                                     {"TouchDown", 14},
                                     {"TouchUp", 15},
                                     {"TouchMove", 16},
                                     {"MultiGesture", 17},
                                     {"DollarGesture", 18},
                                     {"TextInput", 19},
                                     {"ControllerConnected", 20},
                                     {"ControllerDisconnected", 21}};
// Buttons, wheel and keys come in pairs with the down event on the even number and the up event
// one above it, such as RButtonDown 4 and RButtonUp 5. The axis entries 8, 9 and 14 are outside
// this pattern.
const EnumValue CreateEventTypeValues[] = {
    {"LButtonDown", 0},        {"LButtonUp", 1},         {"MButtonDown", 2},    {"MButtonUp", 3},
    {"RButtonDown", 4},        {"RButtonUp", 5},         {"WheelDown", 6},      {"WheelUp", 7},
    {"AxisMouseMove", 8},      {"AxisCharacterMove", 9}, {"KeyboardDown", 10},  {"KeyboardUp", 11},
    {"ControllerKeyDown", 12}, {"ControllerKeyUp", 13},  {"ControllerAxis", 14}};
// Single bits, meant to be combined: Ctrl with Shift is 2 | 4 = 6, and 6 & 1 = 0 shows that Alt is
// not among them. A further modifier would need the next free bit, 8, and not 3, which already
// reads as Alt with Ctrl.
const EnumValue KeyModValues[] = {{"Alt", 1}, {"Ctrl", 2}, {"Shift", 4}};
// Numbers here are not positions: Else is the second entry but has 5, and Endif at 6 is followed
// by ChangeScene at 10. Each entry therefore carries its own number, and the order of the lines
// has no effect on it. The last entry, 179, lies one above the highest command, 178, so a new
// command at 179 would share its number unless that entry moves up too.
const EnumValue ActionCommandValues[] = {{"Empty", 0},
                                         {"Else", 5},
                                         {"Endif", 6},
                                         {"ChangeScene", 10},
                                         {"ChangeMusic", 11},
                                         {"ChangeCharacter", 12},
                                         {"StartDialog", 13},
                                         {"StopDialog", 14},
                                         {"ExitAction", 16},
                                         {"ShowHideAnimation", 19},
                                         {"WaitonAnimation", 22},
                                         {"ShowText", 23},
                                         {"PlaySound", 24},
                                         {"MakePause", 30},
                                         {"CharacterGoto", 31},
                                         {"WaitonCharacter", 32},
                                         {"SetCommand", 45},
                                         {"ShowScene", 46},
                                         {"CharacterGotoXy", 47},
                                         {"ScrollScene", 48},
                                         {"ScrollSceneXy", 49},
                                         {"SetCharacterToObject", 50},
                                         {"ChangeOutfit", 51},
                                         {"ChangeCommentset", 52},
                                         {"ChangeLanguage", 53},
                                         {"ShowCharacter", 54},
                                         {"QuitGame", 55},
                                         {"ShowHideInterface", 56},
                                         {"AlignCharacter", 58},
                                         {"SetMusic", 59},
                                         {"SetScrollcharacter", 60},
                                         {"ShowCharacteranimation", 61},
                                         {"PlayVideo", 66},
                                         {"IfValue", 69},
                                         {"SetValue", 70},
                                         {"ShowTextXy", 71},
                                         {"PlayLoopedSound", 72},
                                         {"StopSound", 73},
                                         {"ChangeSoundSettings", 77},
                                         {"Goto", 78},
                                         {"IfCharacter", 79},
                                         {"RemoveAllItemsFromCharacter", 80},
                                         {"GiveAllItemsToCharacter", 81},
                                         {"SetCharacterspeed", 82},
                                         {"SetRandomValue", 83},
                                         {"IfCharacterOnScene", 84},
                                         {"FollowCharacter", 85},
                                         {"StopFollow", 86},
                                         {"StopCharacter", 87},
                                         {"ChangeWalkingsound", 88},
                                         {"ChangeFont", 89},
                                         {"ChangeInterface", 90},
                                         {"ChangeInventory", 91},
                                         {"IfLanguage", 92},
                                         {"SetCursor", 94},
                                         {"IfCommand", 95},
                                         {"CharacterGotoXyp", 96},
                                         {"CharacterGotoP", 97},
                                         {"HideCharacter", 98},
                                         {"SaveObject", 99},
                                         {"ExecSavedobject", 100},
                                         {"IfCurrentObject", 103},
                                         {"SetActiveSprite", 105},
                                         {"ClearSavedobject", 106},
                                         {"SkipCurrentText", 107},
                                         {"SetFadeEffect", 110},
                                         {"FadeObject", 111},
                                         {"FadeInterface", 112},
                                         {"SetLightmap", 114},
                                         {"SetBrightness", 115},
                                         {"FadeCharacter", 116},
                                         {"SetPickupItem", 117},
                                         {"DeleteSavegame", 121},
                                         {"IfBookmarkExists", 122},
                                         {"IfSavegameExists", 123},
                                         {"SetCharacteranimIndex", 124},
                                         {"WaitonSound", 125},
                                         {"SetHorizontalScrollableArea", 126},
                                         {"SetVerticalScrollableArea", 127},
                                         {"SetTextOutput", 131},
                                         {"SetCharacterToPosition", 132},
                                         {"ChangeWaysystem", 133},
                                         {"SetFirstAnimationFrame", 134},
                                         {"SetLastAnimationFrame", 135},
                                         {"SetTextSpeed", 136},
                                         {"CallScript", 137},
                                         {"ExecuteScript", 138},
                                         {"SetCondition", 139},
                                         {"IfCondition", 140},
                                         {"ShowHideCursor", 141},
                                         {"ShowHideInterfaces", 142},
                                         {"StartStopEarthquake", 143},
                                         {"BeginEndCutscene", 144},
                                         {"LoadSaveBookmark", 145},
                                         {"LoadSaveGame", 146},
                                         {"SetVolume", 147},
                                         {"CallExitAction", 148},
                                         {"PreloadUnloadAnimation", 149},
                                         {"AddRemoveItem", 150},
                                         {"ScrollSavegames", 151},
                                         {"SetAnimationPosition", 152},
                                         {"ShowHideSnoopAnimations", 153},
                                         {"PreloadUnloadCharacter", 154},
                                         {"ShowObjectText", 155},
                                         {"HideObjectText", 156},
                                         {"WaitonCharacterText", 157},
                                         {"MoveObject", 158},
                                         {"MoveObjectTo", 159},
                                         {"IfCharacterIsAlignedTo", 160},
                                         {"IfCharacterHasItem", 161},
                                         {"FadeToColor", 162},
                                         {"IfLua", 163},
                                         {"WaitonValueChanged", 164},
                                         {"WaitonConditionChanged", 165},
                                         {"FadeSound", 166},
                                         {"TweenValue", 167},
                                         {"SetOutputBus", 168},
                                         {"FadeBus", 169},
                                         {"CommentAp", 170},
                                         {"IfOrvex", 171},
                                         {"ExecOrvex", 172},
                                         {"WaitonNarrationText", 173},
                                         {"ResetGame", 174},
                                         {"RunActionPart", 175},
                                         {"ChangeCharacterInteractionPosition", 176},
                                         {"IfStringEq", 177},
                                         {"IfCharacterIsCurrentOutfit", 178},
                                         {"MaxActionpartCommand", 179}};
// The position is the value, so a name inserted or moved changes the number of those after it. The
// names stand in groups of three, In, Out and InOut, which gives group * 3 + variant: CubicOut is
// in group 3 as variant 1, so 3 * 3 + 1 = 10. The eleven groups fill 0 to 32.
const char* const EaseNames[] = {
    "BackIn",       "BackOut",    "BackInOut", "BounceIn",    "BounceOut",  "BounceInOut", "CircIn",
    "CircOut",      "CircInOut",  "CubicIn",   "CubicOut",    "CubicInOut", "ElasticIn",   "ElasticOut",
    "ElasticInOut", "LinearIn",   "LinearOut", "LinearInOut", "NoneIn",     "NoneOut",     "NoneInOut",
    "QuadIn",       "QuadOut",    "QuadInOut", "QuartIn",     "QuartOut",   "QuartInOut",  "QuintIn",
    "QuintOut",     "QuintInOut", "SineIn",    "SineOut",     "SineInOut"};
// A member array has no effect until it has a row here. std::size has to be taken at this point,
// where the arrays still have their full type.
const EnumRow BuiltinEnumTable[] = {
    {"b2BodyType", b2BodyTypeValues, std::size(b2BodyTypeValues)},
    {"b2JointType", b2JointTypeValues, std::size(b2JointTypeValues)},
    {"b2ShapeType", b2ShapeTypeValues, std::size(b2ShapeTypeValues)},
    {"TextAlignment", TextAlignmentValues, std::size(TextAlignmentValues)},
    {"EventType", EventTypeValues, std::size(EventTypeValues)},
    {"CreateEventType", CreateEventTypeValues, std::size(CreateEventTypeValues)},
    {"KeyMod", KeyModValues, std::size(KeyModValues)},
    {"ActionCommand", ActionCommandValues, std::size(ActionCommandValues)}};

// The library's enumerations live as long as the process.
std::vector<EnumDef*>* const LibraryEnums = new std::vector<EnumDef*>;

} // namespace

// Finds or creates the enumeration called name. Each definition is allocated on its own and the
// vector holds only pointers, so a returned pointer stays valid when later declarations make the
// vector grow.
EnumDef* DeclareLibraryEnum(const char* name) {
    const int16_t symbol = InternSymbol(name);
    // A definition already registered under this name is handed back as it is, values included.
    // That is why the callers look at values before they add any, and why one name does not get
    // two definitions.
    if (EnumDef** existing = BuiltinEnums().Find(symbol)) return *existing;
    LibraryEnums->push_back(new EnumDef());
    EnumDef* declared = LibraryEnums->back();
    // The symbol is set before the definition goes into the shared table, so a lookup there finds
    // it already named. Its values are still empty at that point and are added by the caller.
    declared->symbol = symbol;
    BuiltinEnums().Set(symbol, declared);
    return declared;
}

// Appends without looking for an equal name or number, so adding the same member twice would give
// two entries; keeping repeats out is left to the callers.
void AddEnumValue(EnumDef& declared, const char* name, int32_t value) {
    // The number is stored twice, as a plain integer and as a literal node of the kind the
    // compiler works with. The node has no place in any script, hence NoSpan, and it is owned by
    // the entry through its unique_ptr.
    declared.values.push_back(EnumDef::Value{name, value, std::make_unique<IntNode>(value, NoSpan)});
}

void DeclareBuiltinEnumerations() {
    for (const EnumRow& row : BuiltinEnumTable) {
        EnumDef* declared = DeclareLibraryEnum(row.name);
        // On a second call KeyMod already has its three values and is skipped; without this check
        // it would grow to six. It moves on to the next row instead of returning, so one
        // enumeration that is already filled does not keep the others from being declared.
        if (!declared->values.empty()) continue;
        // Members are added in table order, so the order of the values in the definition is that
        // of the array, whatever their numbers.
        for (size_t i = 0; i < row.count; ++i)
            AddEnumValue(*declared, row.values[i].name, row.values[i].value);
    }
}

void DeclareEaseEnumeration() {
    EnumDef* ease = DeclareLibraryEnum("Ease");
    // The same guard as for the table rows; here it can return at once because only one
    // enumeration is concerned.
    if (!ease->values.empty()) return;
    // The index becomes the member's number: BackIn gets 0 in the first round and SineInOut 32 in
    // the last.
    for (size_t i = 0; i < std::size(EaseNames); ++i)
        AddEnumValue(*ease, EaseNames[i], static_cast<int32_t>(i));
}
