// The developer console's command language: reading a line into the parse record, and the
// commands with their answers.
#include <lua.hpp>

#include <array>
#include <span>
#include <string>

#include "audio/sound/TSoundInterface.h"
#include "data/game/ConsoleListings.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TCharacterRef.h"
#include "data/game/TConditionRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "devtools/TDebugConsole.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "platform/MessageLogFile.h"
#include "runtime/actionparts/ActionPartFields.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/AnimationListings.h"
#include "runtime/objects/RunningAnimations.h"

namespace {

// One spelling and the code it stands for. LookUpWord uses -1 for an unknown word, so the codes in
// a table of these must not be negative.
struct ConsoleWord {
    const char16_t* word;
    int32_t code;
};

// Matched against the first word of the line, ignoring case. A verb that takes an object word also
// needs its own table in ObjectWordsOf, and one without needs its own branch in Execute.
constexpr ConsoleWord kVerbs[] = {
    {u"CHANGE", eVerbChange}, {u"SET", eVerbSet},   {u"PRINT", eVerbPrint},   {u"SHOW", eVerbShow},
    {u"CLEAR", eVerbClear},   {u"ADD", eVerbAdd},   {u"REMOVE", eVerbRemove}, {u"EXEC", eVerbExec},
    {u"LOAD", eVerbLoad},     {u"SAVE", eVerbSave}, {u"HELP", eVerbHelp},
};

// What a command reads after its object word.
enum ConsoleReads : int32_t {
    // Also what Parse assumes for an object word it does not find. Text left after such a command
    // is reported as too many arguments.
    eReadNothing,
    eReadArg1,
    eReadArgs12,
    eReadArgs123,
    // One name into arguments[0], then TRUE or FALSE into switchWord.
    eReadArg1Bool,
    // One name into arguments[0], then a single word into valueText, which stays text until the
    // command runs.
    eReadArg1Value,
    eReadValue,
    eReadOnOff,
    // The trace kind comes first and the switch second, as in SET TRACE ACTION ON.
    eReadTraceOnOff,
    eReadTrace,
};

// An object word under one verb: the code kept in the parse record, and in reads the ConsoleReads
// shape telling Parse which slots to fill from the words that follow.
struct ConsoleObjectWord {
    const char16_t* word;
    int32_t code;
    int32_t reads;
};

// Each verb has its own table because the same word can read differently under another verb: SCENE
// takes two names here but one under SHOW, and TEXTURES takes nothing under PRINT but ON or OFF
// under SHOW.
constexpr ConsoleObjectWord kChangeObjects[] = {
    {u"CHARACTER", eObjCharacter, eReadArg1},
    {u"SCENE", eObjScene, eReadArgs12},
};
constexpr ConsoleObjectWord kSetObjects[] = {
    {u"CONDITION", eObjCondition, eReadArg1Bool},
    {u"VALUE", eObjValue, eReadArg1Value},
    {u"CHARACTERTOOBJECT", eObjCharacterToObject, eReadArgs12},
    {u"CHARACTERTOSCENE", eObjCharacterToScene, eReadArgs12},
    {u"OUTFIT", eObjOutfit, eReadArgs12},
    {u"CHARACTERTOSCENEOBJECT", eObjCharacterToSceneObject, eReadArgs123},
    {u"TRACE", eObjTrace, eReadTraceOnOff},
    {u"CONSOLEALPHA", eObjConsoleAlpha, eReadValue},
    {u"CONSOLEFONT", eObjConsoleFont, eReadValue},
    {u"CONSOLEBGCOLOR", eObjConsoleBgColor, eReadValue},
    {u"CONSOLEBGALPHA", eObjConsoleBgAlpha, eReadValue},
    {u"CONSOLECOMMANDBGCOLOR", eObjConsoleCommandBgColor, eReadValue},
    {u"CONSOLECOMMANDBGALPHA", eObjConsoleCommandBgAlpha, eReadValue},
    {u"CONSOLETEXTWRAP", eObjConsoleTextWrap, eReadOnOff},
};
constexpr ConsoleObjectWord kPrintObjects[] = {
    {u"ANIMATIONS", eObjAnimations, eReadNothing},
    {u"PRELOADEDANIMATIONS", eObjPreloadedAnimations, eReadNothing},
    {u"ACTIONS", eObjActions, eReadNothing},
    {u"CACHE", eObjCache, eReadNothing},
    {u"LOG", eObjLog, eReadNothing},
    {u"TEXTURES", eObjTextures, eReadNothing},
    {u"SOUNDS", eObjSounds, eReadNothing},
    {u"CONDITIONS", eObjConditions, eReadNothing},
    {u"VALUES", eObjValues, eReadNothing},
    {u"SCENES", eObjScenes, eReadNothing},
    {u"CHARACTERS", eObjCharacters, eReadNothing},
};
constexpr ConsoleObjectWord kShowObjects[] = {
    {u"OBJECTANIMATION", eObjObjectAnimation, eReadArgs12},
    {u"CHARACTERANIMATION", eObjCharacterAnimation, eReadArgs12},
    {u"SCENE", eObjScene, eReadArg1},
    {u"CHARACTER", eObjCharacter, eReadArg1},
    {u"TEXTURES", eObjTextures, eReadOnOff},
    {u"ANIMATIONDETAILS", eObjAnimationDetails, eReadOnOff},
};
constexpr ConsoleObjectWord kClearObjects[] = {
    {u"LOG", eObjLog, eReadNothing},
    {u"TRACE", eObjTrace, eReadTrace},
};
constexpr ConsoleObjectWord kAddObjects[] = {
    {u"ITEM", eObjItem, eReadArg1},
};
constexpr ConsoleObjectWord kRemoveObjects[] = {
    {u"ITEM", eObjItem, eReadArg1},
    {u"ACTION", eObjAction, eReadArg1},
    {u"ANIMATION", eObjAnimation, eReadArg1},
};

// A begin and end pair over one verb's table, so that tables of different lengths share one type.
// A null begin means the verb has no object words.
struct ObjectWordTable {
    const ConsoleObjectWord* begin;
    const ConsoleObjectWord* end;
};

// The length is deduced from the array, so adding a row to a table needs no change here.
template <size_t N> ObjectWordTable Table(const ConsoleObjectWord (&words)[N]) {
    return {words, words + N};
}

// Parse calls this for any verb code, including the -1 of an unknown word. Verbs without object
// words, such as HELP, get the null table and Parse then reads nothing more.
ObjectWordTable ObjectWordsOf(int32_t verb) {
    switch (verb) {
    case eVerbChange:
        return Table(kChangeObjects);
    case eVerbSet:
        return Table(kSetObjects);
    case eVerbPrint:
        return Table(kPrintObjects);
    case eVerbShow:
        return Table(kShowObjects);
    case eVerbClear:
        return Table(kClearObjects);
    case eVerbAdd:
        return Table(kAddObjects);
    case eVerbRemove:
        return Table(kRemoveObjects);
    default:
        return {nullptr, nullptr};
    }
}

// The order matters: Parse takes the first two entries where TRUE or FALSE is expected and the
// next two where ON or OFF is. Moving or inserting an entry would make it accept the wrong words.
constexpr ConsoleWord kSwitches[] = {
    {u"TRUE", eSwitchTrue}, {u"FALSE", eSwitchFalse}, {u"ON", eSwitchOn}, {u"OFF", eSwitchOff}};
constexpr ConsoleWord kTraceKinds[] = {{u"ALL", eTraceAll},
                                       {u"PICTURE", eTracePicture},
                                       {u"ANIMATION", eTraceAnimation},
                                       {u"ACTION", eTraceAction}};

// The values hold red in the low byte and blue in the third, so RED is 0x0000FF and BLUE is
// 0xFF0000. All are non-negative as int32_t, which keeps them apart from the -1 of a failed
// lookup.
constexpr ConsoleWord kColours[] = {
    {u"BLACK", 0x000000},  {u"BLUE", 0xFF0000},     {u"CYAN", 0xFFFF00},      {u"GRAY", 0xC0C0C0},
    {u"GREEN", 0x00FF00},  {u"DARKBLUE", 0x800000}, {u"DARKGREEN", 0x008000}, {u"DARKRED", 0x000080},
    {u"PURPLE", 0x800080}, {u"RED", 0x0000FF},      {u"WHITE", 0xFFFFFF},     {u"YELLOW", 0x00FFFF},
};

// The kind of animation a character plays when it is told to play one.
constexpr int32_t kCharacterAnimationKind = 4;

// The bits of the trace mask that a kind names.
constexpr int32_t kTracePictures = 4;
// Returns 0 for a kind it does not know, including the -1 of a failed lookup. The callers use that
// 0 as their test for a bad argument, so each valid kind has to give at least one bit.
int32_t TraceBits(int32_t kind) {
    switch (kind) {
    case eTraceAll:
        return kTraceAnimations | kTraceActions | kTracePictures;
    case eTracePicture:
        return kTracePictures;
    case eTraceAnimation:
        return kTraceAnimations;
    case eTraceAction:
        return kTraceActions;
    default:
        return 0;
    }
}

// Written by hand and not derived from the word tables, so a change to those has to be repeated
// here for HELP to show it.
const char16_t* const kHelpLines[] = {
    u"ADD ITEM item",
    u"",
    u"CHANGE CHARACTER character",
    u"CHANGE SCENE scene [object]",
    u"",
    u"CLEAR LOG",
    u"CLEAR TRACE [ANIMATION|ACTION]",
    u"",
    u"EXEC <Scripting-Command>",
    u"",
    u"PRINT ACTIONS",
    u"PRINT ANIMATIONS",
    u"PRINT CACHE",
    u"PRINT CHARACTERS",
    u"PRINT CONDITIONS",
    u"PRINT LOG",
    u"PRINT PRELOADEDANIMATIONS",
    u"PRINT SCENES",
    u"PRINT SOUNDS",
    u"PRINT TEXTURES",
    u"PRINT VALUES",
    u"",
    u"REMOVE ITEM item",
    u"REMOVE ACTION [action|actionId]",
    u"REMOVE ANIMATION [animation|animationId]",
    u"",
    u"SET CONDITION condition [TRUE|FALSE]",
    u"SET VALUE value number",
    u"SET CURRENTCHARACTER character",
    u"SET CHARACTERTOOBJECT character object",
    u"SET CHARACTERTOSCENE character scene",
    u"SET CHARACTERTOSCENEOBJECT character scene object",
    u"SET OUTFIT character outfit",
    u"SET TRACE [ANIMATION|ACTION] [ON|OFF]",
    u"SET CONSOLEALPHA alpha",
    u"SET CONSOLEFONT fontnr",
    u"SET CONSOLEBGCOLOR color",
    u"SET CONSOLEBGALPHA alpha",
    u"SET CONSOLECOMMANDBGCOLOR color",
    u"SET CONSOLECOMMANDBGALPHA alpha",
    u"SET CONSOLETEXTWRAP [ON|OFF]",
    u"",
    u"SHOW ANIMATIONDETAILS [ON|OFF]",
    u"SHOW OBJECTANIMATION object animation",
    u"SHOW CHARACTERANIMATION character animation",
    u"SHOW SCENE scene",
    u"SHOW CHARACTER character",
    u"SHOW TEXTURES [ON|OFF]",
    u"",
};

bool IsConsoleSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Cuts white space from both ends and leaves the inside alone. Text made only of blanks brings end
// down to 0, and the result is empty.
void TrimConsoleText(wxString& text) {
    size_t end = text.size();
    while (end > 0 && IsConsoleSpace(text[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && IsConsoleSpace(text[start]))
        ++start;
    text = wxString(text.substr(start, end - start));
}

// The first word of the rest; the rest moves past it.
wxString ReadConsoleWord(wxString& rest) {
    TrimConsoleText(rest);
    const size_t space = rest.find(u' ');
    if (space == wxString::npos) {
        wxString word = rest;
        rest.clear();
        return word;
    }
    wxString word(rest.substr(0, space));
    rest = wxString(rest.substr(space));
    // Removes the space that ended the word and any run after it, so the next reader starts on a
    // real character and an empty rest reliably means nothing is left.
    TrimConsoleText(rest);
    return word;
}

// A name: quoted (up to a quote followed by a space, or a final quote) or up to a space. An
// empty rest leaves the slot as it was.
void ReadArgument(wxString& rest, wxString& slot) {
    if (rest.empty()) return;
    if (rest[0] == u'"') {
        // With "Old House" door as input, the text after the opening quote has its closing quote
        // at 9, so the slot gets Old House and the rest becomes door. A quote inside the name
        // survives as long as no space follows it.
        const wxString text(rest.substr(1));
        const size_t close = text.size() >= 2 ? text.find(u"\" ") : wxString::npos;
        if (close != wxString::npos) {
            slot = wxString(text.substr(0, close));
            rest = wxString(text.substr(close + 1));
            TrimConsoleText(rest);
        } else if (!text.empty() && text.back() == u'"') {
            slot = wxString(text.substr(0, text.size() - 1));
            rest.clear();
        } else {
            // No closing quote was found, so everything after the opening one is the name, spaces
            // included.
            slot = text;
            rest.clear();
        }
        return;
    }
    const size_t space = rest.find(u' ');
    if (space == wxString::npos) {
        slot = rest;
        rest.clear();
        return;
    }
    slot = wxString(rest.substr(0, space));
    rest = wxString(rest.substr(space));
    TrimConsoleText(rest);
}

// A linear search that ignores case and returns the first match, or -1. The span lets a caller
// offer only part of a table, as Parse does with the switches.
int32_t LookUpWord(const wxString& word, std::span<const ConsoleWord> words) {
    for (const ConsoleWord& entry : words)
        if (word.CompareNoCase(entry.word) == 0) return entry.code;
    return -1;
}

// Text that does not convert counts as 0, so callers cannot tell it from a typed 0. Where 0 lies
// outside the allowed range, as for the font number, the range check turns such text away as well.
int32_t ReadNumber(const wxString& text, int base = 10) {
    int value = 0;
    return text.ToInt(value, base) ? value : 0;
}

wxString NotFound(const wxString& name) {
    // The name is an argument of the format, never the format itself.
    return wxString::Format(u"Object %s Not Found", name);
}

// The first of the objects whose name is the text, compared exactly.
TQelObjRef FindByName(TQuelvarine& game, int32_t table, const wxString& name) {
    TQelObjRef found;
    game.FindObjectByName(name, table, found);
    return found;
}

// Looks only among objects flagged as items, so another object of the same name earlier in the
// table does not hide the item. The name must match exactly, and an empty reference means none was
// found.
TQelObjRef FindItem(TQuelvarine& game, const wxString& name) {
    std::vector<TQelObjRef> objects;
    game.GetObjects(TableId::Objects, objects, false);
    for (const TQelObjRef& object : objects)
        if (object.GetBool(XmlId::ObjectIsItem) && object.GetName().Equals(name)) return object;
    return TQelObjRef();
}

// An empty scene gives an empty result instead of a search, so callers can pass the current scene
// unchecked and handle both cases as not found.
TQelObjRef FindSceneObject(const TQelObjRef& scene, const wxString& name) {
    TQelObjRef found;
    if (!scene.IsEmpty()) scene.FindLinkedObjectByName(name, XmlId::SceneObjects, found);
    return found;
}

} // namespace

// Leaves color untouched when the name is unknown, so the caller can go on to read the same text
// as a hexadecimal number.
bool ParseColorName(const wxString& text, uint32_t& color) {
    const int32_t value = LookUpWord(text, kColours);
    if (value < 0) return false;
    color = uint32_t(value);
    return true;
}

// The limits are decimal but the division is binary, keeping each figure to four digits at most
// until the megabytes outgrow that: 9999 stays "9999 Bytes", 10000 becomes "9 KB", 9999999 becomes
// "9765 KB" and 10000000 becomes "9 MB". The shifts round down.
wxString FormatAnimationMemory(int64_t bytes) {
    wxString line = u"Total size of all active animations in graphics memory: ";
    if (bytes <= 9999) return line + wxString::Format(u"%d Bytes", int32_t(bytes));
    if (bytes > 9999999) return line + wxString::Format(u"%d MB", int32_t(bytes >> 20));
    return line + wxString::Format(u"%d KB", int32_t(bytes >> 10));
}

// Turns the input line into the record that Execute works from: verb, object, arguments,
// valueText, switchWord and traceKind. It writes only the slots the command's shape calls for and
// resets none of the others, so it relies on a record whose slots start out blank.
void TDebugConsole::Parse() {
    // Works on a copy, so the typed line itself stays as it was.
    wxString rest = input;
    const wxString word = ReadConsoleWord(rest);
    verb = LookUpWord(word, kVerbs);
    if (verb == eVerbExec || verb == eVerbLoad || verb == eVerbSave) {
        // These verbs take the remainder as one piece, with inner spaces and quotes kept, because
        // a script needs its exact text. Clearing the rest afterwards keeps it from counting as
        // surplus arguments.
        valueText = rest;
        rest.clear();
    } else if (const ObjectWordTable table = ObjectWordsOf(verb); table.begin) {
        const wxString objectWord = ReadConsoleWord(rest);
        // Set before the search so that an unknown object word leaves eObjNone, which Execute
        // answers as an invalid argument.
        object = eObjNone;
        int32_t reads = eReadNothing;
        for (const ConsoleObjectWord* entry = table.begin; entry != table.end; ++entry) {
            if (objectWord.CompareNoCase(entry->word) != 0) continue;
            object = entry->code;
            reads = entry->reads;
            break;
        }
        switch (reads) {
        case eReadArg1:
            ReadArgument(rest, arguments[0]);
            break;
        case eReadArgs12:
        case eReadArgs123:
            ReadArgument(rest, arguments[0]);
            ReadArgument(rest, arguments[1]);
            // The third name is read only for the three-name shape. With two names, a third word
            // stays in the rest and is reported.
            if (reads == eReadArgs123) ReadArgument(rest, arguments[2]);
            break;
        case eReadArg1Bool:
            ReadArgument(rest, arguments[0]);
            // A missing or unknown word gives -1 in switchWord, and the command itself refuses it
            // later. ON and OFF are not accepted here because only the first two switches are
            // offered.
            switchWord = LookUpWord(ReadConsoleWord(rest), std::span(kSwitches).first(2));
            break;
        case eReadArg1Value:
            ReadArgument(rest, arguments[0]);
            valueText = ReadConsoleWord(rest);
            break;
        case eReadValue:
            valueText = ReadConsoleWord(rest);
            break;
        case eReadOnOff:
            switchWord = LookUpWord(ReadConsoleWord(rest), std::span(kSwitches).subspan(2, 2));
            break;
        case eReadTraceOnOff:
            // Kind and switch must be read in this order, since each read consumes a word. SET
            // TRACE ACTION ON gives the code of ACTION, then that of ON, and leaves nothing over.
            traceKind = LookUpWord(ReadConsoleWord(rest), kTraceKinds);
            switchWord = LookUpWord(ReadConsoleWord(rest), std::span(kSwitches).subspan(2, 2));
            break;
        case eReadTrace:
            traceKind = LookUpWord(ReadConsoleWord(rest), kTraceKinds);
            break;
        default:
            break;
        }
        // An object word the verb does not know is the answer, whatever follows it.
        if (object == eObjNone) rest.clear();
    }
    // Whatever no reader consumed is surplus. PRINT LOG now leaves "now" behind, and so does HELP
    // now, because HELP has no table to read with.
    tooManyArguments = !rest.empty();
}

void TDebugConsole::PrintHelp() {
    for (const char16_t* line : kHelpLines)
        Answer(line);
}

// Picks one handler from the parse record. Surplus text is answered before anything else, so such
// a line changes nothing. HELP, EXEC, LOAD and SAVE come before the eObjNone test because Parse
// sets no object for them.
void TDebugConsole::Execute() {
    if (tooManyArguments)
        Answer(u"Too Many Arguments");
    else if (verb == eVerbNone || verb == 0)
        Answer(u"Invalid Command");
    else if (verb == eVerbHelp)
        PrintHelp();
    else if (verb == eVerbExec)
        ExecuteScript();
    else if (verb == eVerbLoad || verb == eVerbSave)
        ExecuteLoadSave();
    else if (object == eObjNone)
        Answer(u"Invalid Command Argument");
    else if (verb == eVerbChange)
        ExecuteChange();
    else if (verb == eVerbSet)
        ExecuteSet();
    else if (verb == eVerbPrint)
        ExecutePrint();
    else if (verb == eVerbShow)
        ExecuteShow();
    else if (verb == eVerbClear)
        ExecuteClear(traceKind);
    else
        ExecuteItemOrRemove();
    // Reached after every command, whichever answer it gave, since the handlers return to here.
    // With wrapping on, the whole output is fitted to the screen width less the margin.
    if (!textWrap) return;
    TFontManager& fonts = control.GetFontManager();
    // Without a font there is nothing to select for the wrapping, so the lines stay as they are.
    if (fonts.GetFontCount() == 0) return;
    fonts.SelectFontByIndex(fontIndex);
    fonts.WrapLines(output, control.GetScreenSize().x - marginX);
}

// Moves the player's view of the game: either another character becomes current, or the current
// character is sent to an object in the named scene. A successful scene change gives no answer of
// its own.
void TDebugConsole::ExecuteChange() {
    TQuelvarine& game = control.GetGame();
    if (object == eObjCharacter) {
        const TQelObjRef character = FindByName(game, TableId::Characters, arguments[0]);
        if (character.IsEmpty()) return Answer(NotFound(arguments[0]));
        control.SetCurrentCharacter(character);
        return Answer(u"Current Character Changed");
    }
    const TQelObjRef scene = FindByName(game, TableId::Scenes, arguments[0]);
    if (scene.IsEmpty()) return Answer(NotFound(arguments[0]));
    TQelObjRef target;
    // Without an object name, the first linked object with both coordinates above zero is the
    // target. One at (0, 300) is passed over, one at (40, 300) is taken.
    if (arguments[1].empty()) {
        std::vector<TQelObjRef> objects;
        scene.GetLinks(XmlId::SceneObjects, 0, objects);
        for (const TQelObjRef& candidate : objects) {
            const wxPoint& position = candidate.GetPoint(XmlId::ObjectPosition);
            if (position.x > 0 && position.y > 0) {
                target = candidate;
                break;
            }
        }
        if (target.IsEmpty()) return Answer(wxString::Format(u"The Scene %s Has No Objects", arguments[0]));
    } else {
        target = FindSceneObject(scene, arguments[1]);
        if (target.IsEmpty()) return Answer(NotFound(arguments[1]));
    }
    control.GetSceneControl().MoveCharacterToObject(control.GetCurrentCharacter(), target, -1);
}

// Handles every SET command. Each case checks its names, switch and range before it stores
// anything, so a refused command leaves the setting as it was.
void TDebugConsole::ExecuteSet() {
    TQuelvarine& game = control.GetGame();
    // Read up front for all cases, though only some use it. For a colour name or an empty text it
    // is simply 0 and ignored.
    const int32_t number = ReadNumber(valueText);
    switch (object) {
    case eObjCondition: {
        const TConditionRef condition = FindByName(game, TableId::Conditions, arguments[0]);
        if (condition.IsEmpty()) return Answer(NotFound(arguments[0]));
        if (switchWord != eSwitchTrue && switchWord != eSwitchFalse)
            return Answer(u"Invalid Command Argument");
        return Answer(condition.SetValue(switchWord == eSwitchTrue) ? u"Condition Changed"
                                                                    : u"Condition Not Changed");
    }
    case eObjValue: {
        const TQelObjRef value = FindByName(game, TableId::Values, arguments[0]);
        if (value.IsEmpty()) return Answer(NotFound(arguments[0]));
        // Compared first so that the answer can tell a real change from a repeated one.
        if (value.GetInt(XmlId::ValueInt) == number) return Answer(u"Value Not Changed");
        value.SetInt(XmlId::ValueInt, number, TQuelvarineObject::kNotifyIfDifferent);
        return Answer(u"Value Changed");
    }
    case eObjCharacterToObject:
    case eObjCharacterToScene:
    case eObjCharacterToSceneObject:
        return ExecuteSetCharacterPlace();
    case eObjOutfit: {
        const TQelObjRef character = FindByName(game, TableId::Characters, arguments[0]);
        if (character.IsEmpty()) return Answer(NotFound(arguments[0]));
        const TQelObjRef outfit = FindByName(game, TableId::Outfits, arguments[1]);
        if (outfit.IsEmpty()) return Answer(NotFound(arguments[1]));
        // The outfit was looked up by name in the table of all outfits, so it may be another
        // character's. The parent check stops that link from being stored.
        if (outfit.GetParent() != character) return Answer(u"Outfit Does Not Belong To Character");
        character.StoreLink(XmlId::CharacterCurrentOutfit, outfit, false, true);
        return Answer(u"Outfit Changed");
    }
    case eObjTrace:
        // Switching off is the same work as CLEAR TRACE, including its check of the kind and its
        // answer.
        if (switchWord == eSwitchOff) return ExecuteClear(traceKind);
        if (switchWord != eSwitchOn || TraceBits(traceKind) == 0) return Answer(u"Invalid Command Argument");
        // Adds the bits to the mask, so kinds switched on earlier stay on.
        SetTraceFlags(GetTraceFlags() | TraceBits(traceKind));
        return Answer(u"Trace Added");
    case eObjConsoleAlpha:
        // Typed as a percentage and stored as a fraction: 75 becomes 0.75. The lower limit of 10
        // keeps the text from being made invisible, while the backgrounds below may go down to 0.
        if (number < 10 || number > 100) return Answer(u"Invalid Command Value");
        textAlpha = float(number) / 100.0f;
        return;
    case eObjConsoleBgAlpha:
    case eObjConsoleCommandBgAlpha:
        if (number < 0 || number > 100) return Answer(u"Invalid Command Value");
        (object == eObjConsoleBgAlpha ? outputBackgroundAlpha : commandBackgroundAlpha) =
            float(number) / 100.0f;
        return;
    case eObjConsoleFont:
        // Fonts are numbered from 1 for the user and from 0 in fontIndex, so with three fonts 1 to
        // 3 are accepted and stored as 0 to 2.
        if (number < 1 || number > control.GetFontManager().GetFontCount())
            return Answer(u"Invalid Command Value");
        fontIndex = number - 1;
        // Must come after the new index is stored, so that the update works with the chosen font.
        return UpdatePopupRows();
    case eObjConsoleBgColor:
    case eObjConsoleCommandBgColor: {
        uint32_t color = 0;
        if (!ParseColorName(valueText, color)) {
            // Typed as RRGGBB; stored with red in the low byte.
            const uint32_t rgb = uint32_t(ReadNumber(valueText, 16));
            // Swaps the outer bytes and keeps the middle one: FF8000 is read as 0xFF8000 and
            // stored as 0x0080FF, the same order as the named colours.
            color = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        }
        (object == eObjConsoleBgColor ? outputBackgroundColor : commandBackgroundColor) = color;
        return;
    }
    case eObjConsoleTextWrap:
        if (switchWord != eSwitchOn && switchWord != eSwitchOff) return Answer(u"Invalid Command Argument");
        textWrap = switchWord == eSwitchOn;
        return;
    default:
        Answer(u"Invalid Command Argument");
    }
}

// Serves three commands that differ only in how the target object is found; all of them end in one
// PlaceCharacterAtObject call. Each name is checked before the character is moved.
void TDebugConsole::ExecuteSetCharacterPlace() {
    TQuelvarine& game = control.GetGame();
    const TQelObjRef character = FindByName(game, TableId::Characters, arguments[0]);
    if (character.IsEmpty()) return Answer(NotFound(arguments[0]));
    TQelObjRef target;
    if (object == eObjCharacterToObject) {
        target = FindSceneObject(control.GetCurrentScene(), arguments[1]);
        // The current scene is tried first, so that an object there wins over one of the same name
        // elsewhere in the game.
        if (target.IsEmpty()) target = FindByName(game, TableId::Objects, arguments[1]);
        if (target.IsEmpty()) return Answer(NotFound(arguments[1]));
    } else {
        const TQelObjRef scene = FindByName(game, TableId::Scenes, arguments[1]);
        if (scene.IsEmpty()) return Answer(NotFound(arguments[1]));
        if (object == eObjCharacterToSceneObject) {
            target = FindSceneObject(scene, arguments[2]);
            if (target.IsEmpty()) return Answer(NotFound(arguments[2]));
        } else {
            // A menu scene is refused before its objects are looked at, and this form then uses
            // the first linked object, with no test of its position.
            if (scene.GetBool(XmlId::SceneIsMenu)) return Answer(u"Scene Is Not A Playable Scene");
            std::vector<TQelObjRef> objects;
            scene.GetLinks(XmlId::SceneObjects, 0, objects);
            if (objects.empty()) return Answer(u"Scene Has No Objects");
            target = objects.front();
            if (target.IsEmpty()) return Answer(NotFound(u"\"Scene Object\""));
        }
    }
    PlaceCharacterAtObject(character, target, -1);
    Answer(u"Character Set To Object");
}

// The listings append to output themselves, while single lines go through Answer. Without a
// renderer or sound system the matching commands print nothing.
void TDebugConsole::ExecutePrint() {
    TQuelvarine& game = control.GetGame();
    switch (object) {
    case eObjActions:
        ListRunningActions(output);
        break;
    case eObjAnimations:
    case eObjPreloadedAnimations:
        // One listing serves both commands, the flag choosing the preloaded animations. The memory
        // total is added after either one.
        ListRunningAnimations(object == eObjPreloadedAnimations, output);
        Answer(u"");
        Answer(FormatAnimationMemory(GetAnimationsGraphicsMemory()));
        break;
    case eObjCache:
        if (renderer) renderer->GetSpriteCache().GetStatistics(output);
        break;
    case eObjTextures:
        if (renderer) renderer->GetTexturePageStatistics(output);
        break;
    case eObjSounds:
        if (sound) sound->ListLoadedSounds(output);
        break;
    case eObjScenes:
        ListScenes(game, output);
        break;
    case eObjCharacters:
        ListCharacters(game, output);
        break;
    case eObjConditions:
        ListConditions(game, output);
        break;
    case eObjValues:
        ListValues(game, output);
        break;
    case eObjLog: {
        std::vector<std::string> lines;
        // The whole log is read before the heading is printed, so a failure gives just the one
        // message and no empty frame.
        if (!ReadLogFile(lines)) return Answer(u"Failed To Open Log");
        Answer(u"Log Output:");
        for (const std::string& line : lines)
            Answer(Utf8ToWxString(line));
        Answer(u"End Of Log");
        break;
    }
    default:
        Answer(u"Invalid Command Argument");
    }
}

// Starts animations, changes the scene or picks the debug view. Names that cannot be found are
// answered, but a command that succeeds shows its effect on screen and prints nothing.
void TDebugConsole::ExecuteShow() {
    TQuelvarine& game = control.GetGame();
    switch (object) {
    case eObjCharacterAnimation: {
        const TQelObjRef character = FindByName(game, TableId::Characters, arguments[0]);
        if (character.IsEmpty()) return Answer(NotFound(arguments[0]));
        const TQelObjRef animation = FindCharacterAnimation(character, arguments[1]);
        if (animation.IsEmpty()) return Answer(NotFound(arguments[1]));
        // The character plays it as one of its own, in place of what it was doing.
        if (TGCharacter* running = TGCharacter::Find(character))
            running->PlayCharacterAnimation(animation, kCharacterAnimationKind, false, -1);
        else
            StartAnimation(animation, -1, false, 100, -1);
        return;
    }
    case eObjObjectAnimation: {
        const TQelObjRef animation =
            FindSceneObjectAnimation(control.GetCurrentScene(), arguments[0], arguments[1]);
        if (animation.IsEmpty()) return Answer(NotFound(arguments[1]));
        // As the game's own parts start one: its object's entity hears of it.
        const int32_t entity = control.FindEntityOfObject(animation.GetParent());
        TGAnimation* started = StartAnimation(animation, entity, false, 100, -1);
        if (started && entity >= 0) SendAnimationAdded(uint32_t(entity), *started);
        return;
    }
    case eObjScene: {
        const TQelObjRef scene = FindByName(game, TableId::Scenes, arguments[0]);
        if (scene.IsEmpty()) return Answer(NotFound(arguments[0]));
        control.GetSceneControl().ChangeScene(scene);
        return;
    }
    case eObjCharacter: {
        const TQelObjRef character = FindByName(game, TableId::Characters, arguments[0]);
        if (character.IsEmpty()) return Answer(NotFound(arguments[0]));
        // Goes to the scene the character is linked to, without making that character the current
        // one.
        control.GetSceneControl().ChangeScene(character.GetLink(XmlId::CharacterScene));
        return;
    }
    case eObjTextures:
    case eObjAnimationDetails:
        if (switchWord != eSwitchOn && switchWord != eSwitchOff) return Answer(u"Invalid Command Value");
        // There is one mode at a time: 0 for none, 1 for textures, 2 for animation details.
        // Turning one on replaces the other, and OFF with either word ends whichever is showing.
        viewMode = switchWord == eSwitchOff ? 0 : object == eObjTextures ? 1 : 2;
        return;
    default:
        Answer(u"Invalid Command Argument");
    }
}

// Called for CLEAR and also by ExecuteSet for SET TRACE with OFF, which is why the kind is a
// parameter and the log case tests the verb too.
void TDebugConsole::ExecuteClear(int32_t kind) {
    if (object == eObjLog && verb == eVerbClear)
        return Answer(ClearLogFile() ? u"Log Cleared" : u"Failed To Clear Log");
    if (kind == eTraceAll)
        SetTraceFlags(0);
    else if (TraceBits(kind) != 0)
        SetTraceFlags(GetTraceFlags() & ~TraceBits(kind));
    else
        return Answer(u"Invalid Command Argument");
    Answer(u"Trace Cleared");
}

// ADD has ITEM as its only object word, so the verb is tested just in that branch and everything
// below it belongs to REMOVE.
void TDebugConsole::ExecuteItemOrRemove() {
    TQuelvarine& game = control.GetGame();
    if (object == eObjItem) {
        const TQelObjRef item = FindItem(game, arguments[0]);
        if (item.IsEmpty()) return Answer(NotFound(arguments[0]));
        const TCharacterRef character(control.GetCurrentCharacter());
        // Items go to or from the current character. The result of the call decides the answer, so
        // adding an item already held or removing one not held is reported and not treated as
        // done.
        if (verb == eVerbAdd)
            return Answer(character.AddItem(item, true) ? u"Item Added" : u"Item Already Exists");
        return Answer(character.RemoveItem(item) ? u"Item Removed" : u"Item Does Not Exist");
    }
    if (object == eObjAction) {
        TQelObjRef active = FindActiveActionByName(TUtf8String(arguments[0]));
        // The name is tried before the id, so an action named "12" is found ahead of the one with
        // id 12.
        if (active.IsEmpty()) active = FindActiveActionById(ReadNumber(arguments[0]));
        if (active.IsEmpty()) return Answer(NotFound(arguments[0]));
        StopAction(active, false);
        return Answer(u"Action Removed");
    }
    TQelObjRef state = FindAnimationStateByName(arguments[0]);
    if (state.IsEmpty()) state = FindAnimationStateById(ReadNumber(arguments[0]));
    // A state may be found with no animation running for it; that is answered as not found, just
    // like an unknown name.
    TGAnimation* animation = state.IsEmpty() ? nullptr : FindAnimationByState(state);
    if (!animation) return Answer(NotFound(arguments[0]));
    // A preloaded animation is unloaded and a started one is removed, each with its own answer.
    // The pointer is not used again after either call.
    if (animation->IsPreloaded()) {
        UnloadAnimation(animation->animation);
        return Answer(u"Animation Unloaded");
    }
    RemoveAnimation(*animation);
    Answer(u"Animation Stopped");
}

// Runs the text after EXEC as a Lua chunk in the game's own state, so globals it sets remain for
// later scripts.
void TDebugConsole::ExecuteScript() {
    lua_State* lua = GetLuaState();
    if (!lua) return Answer(u"Script Execution Failed:");
    // Remembered so that both outcomes can restore the stack. LUA_MULTRET keeps every value the
    // script returns, and without the reset they would pile up with each command.
    const int top = lua_gettop(lua);
    const std::string chunk = valueText.ToUtf8();
    // The call is made only if the chunk compiles. Either failure leaves its error value on top of
    // the stack, so one piece of code below reports both. The chunk also serves as its own name,
    // which lets Lua quote it in messages.
    if (luaL_loadbuffer(lua, chunk.data(), chunk.size(), chunk.c_str()) == LUA_OK &&
        lua_pcall(lua, 0, LUA_MULTRET, 0) == LUA_OK) {
        lua_settop(lua, top);
        return Answer(u"Success Executing Script");
    }
    // An error value that is no text is named by its type, as the interpreter does.
    const char* message = lua_tostring(lua, -1);
    const wxString text = message ? Utf8CStringToWxString(message)
                                  : wxString::Format(u"(error object is a %s value)",
                                                     Utf8CStringToWxString(luaL_typename(lua, -1)));
    // The text has to be built before this, because Lua may collect the message once it is off the
    // stack.
    lua_settop(lua, top);
    Answer(u"Script Execution Failed:" + text);
}

// Expects a letter and two characters for the slot: LOAD b07 loads bookmark 7, and SAVE S12 saves
// game 12. Any other length or letter does nothing and gives no answer.
void TDebugConsole::ExecuteLoadSave() {
    // The length test also protects the reads below, since LOAD on its own leaves valueText empty.
    if (valueText.size() != 3) return;
    const char16_t kind = WideToLower(valueText[0]);
    const int32_t slot = ReadNumber(wxString(valueText.substr(1)));
    if (kind == u'b') {
        if (verb == eVerbLoad)
            control.LoadBookmark(slot);
        else
            control.SaveBookmark(slot);
    } else if (kind == u's') {
        if (verb == eVerbLoad)
            control.LoadSavegame(slot);
        else
            control.SaveGame(slot);
    }
}
