// Word completion in the developer console: which kind of word each token of a command is,
// the words of each kind, narrowing them to the typed prefix and taking one into the line.
#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "devtools/TDebugConsole.h"
#include "files/TUtf8String.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/AnimationListings.h"

namespace {

// Words that share a beginning must be neighbours in this list and the ones below, because
// FilterCandidates shows the first unbroken run of matches. Typing "S" finds SET, SHOW and SAVE;
// with SAVE moved behind LOAD the run would end at SHOW and SAVE would not be offered.
const char16_t* const kVerbWords[] = {u"ADD",    u"CHANGE", u"CLEAR", u"EXEC", u"HELP", u"PRINT",
                                      u"REMOVE", u"SET",    u"SHOW",  u"SAVE", u"LOAD"};
const char16_t* const kChangeWords[] = {u"CHARACTER", u"SCENE"};
const char16_t* const kSetWords[] = {u"CHARACTERTOOBJECT",
                                     u"CHARACTERTOSCENE",
                                     u"CHARACTERTOSCENEOBJECT",
                                     u"CONDITION",
                                     u"CONSOLEALPHA",
                                     u"CONSOLEBGCOLOR",
                                     u"CONSOLEBGALPHA",
                                     u"CONSOLECOMMANDBGCOLOR",
                                     u"CONSOLECOMMANDBGALPHA",
                                     u"CONSOLEFONT",
                                     u"CONSOLETEXTWRAP",
                                     u"OUTFIT",
                                     u"TRACE",
                                     u"VALUE"};
const char16_t* const kPrintWords[] = {
    u"ANIMATIONS",          u"ACTIONS", u"CACHE",  u"CHARACTERS", u"CONDITIONS", u"LOG",
    u"PRELOADEDANIMATIONS", u"SCENES",  u"SOUNDS", u"TEXTURES",   u"VALUES"};
const char16_t* const kClearWords[] = {u"LOG", u"TRACE"};
const char16_t* const kAddWords[] = {u"ITEM"};
const char16_t* const kRemoveWords[] = {u"ACTION", u"ANIMATION", u"ITEM"};
const char16_t* const kTrueFalseWords[] = {u"FALSE", u"TRUE"};
const char16_t* const kOnOffWords[] = {u"OFF", u"ON"};
const char16_t* const kTraceWords[] = {u"ACTION", u"ANIMATION"};
const char16_t* const kPercentWords[] = {u"0", u"20", u"40", u"60", u"80", u"100"};
const char16_t* const kColourWords[] = {u"BLACK",     u"BLUE",    u"CYAN",   u"GRAY", u"GREEN", u"DARKBLUE",
                                        u"DARKGREEN", u"DARKRED", u"PURPLE", u"RED",  u"WHITE", u"YELLOW"};

template <size_t N> void AppendWords(std::vector<wxString>& out, const char16_t* const (&words)[N]) {
    out.insert(out.end(), std::begin(words), std::end(words));
}

void AppendNames(std::vector<wxString>& out, const std::vector<TQelObjRef>& objects) {
    for (const TQelObjRef& object : objects)
        out.push_back(object.GetName().ToWxString());
}

void AppendTableNames(std::vector<wxString>& out, TQuelvarine& game, int32_t table) {
    std::vector<TQelObjRef> objects;
    game.GetObjects(table, objects, false);
    AppendNames(out, objects);
}

// An empty owner adds nothing, so callers can pass in the result of a name lookup unchecked.
void AppendLinkNames(std::vector<wxString>& out, const TQelObjRef& owner, int32_t field) {
    if (owner.IsEmpty()) return;
    std::vector<TQelObjRef> objects;
    owner.GetLinks(field, 0, objects);
    AppendNames(out, objects);
}

// By the bytes of the UTF-8 forms.
void SortNames(std::vector<wxString>::iterator first, std::vector<wxString>::iterator last) {
    std::sort(first, last, [](const wxString& a, const wxString& b) {
        return TUtf8String::Compare(TUtf8String(a), TUtf8String(b)) < 0;
    });
}

TQelObjRef FindNamed(TQuelvarine& game, int32_t table, const wxString& name) {
    TQelObjRef found;
    game.FindObjectByName(name, table, found);
    return found;
}

// The length is checked first, as a candidate shorter than the prefix cannot match: "sho" matches
// SHOW, "SHOWS" does not.
bool StartsWithNoCase(const wxString& candidate, const wxString& prefix) {
    if (candidate.size() < prefix.size()) return false;
    return wxString(candidate.substr(0, prefix.size())).CompareNoCase(prefix) == 0;
}

} // namespace

// Counts tokens from the start of the line to the cursor, then looks ahead for the end of the last
// one. In "SET VALUE x" with the cursor at 6, the space at 3 raises index to 1, the V sets start
// to 4, and the next space gives end 9 and the text "VALUE", so the part behind the cursor counts
// too. Complete picks the argument kind by index and replaces the text between start and end.
TDebugConsole::TokenLocation TDebugConsole::LocateToken() const {
    TokenLocation token;
    const int32_t length = input.Length();
    token.end = length;
    bool quoted = false;
    for (int32_t i = 0; i < cursor && i < length; ++i) {
        const char16_t c = input[size_t(i)];
        if (!token.inside) {
            if (c == u' ') continue;
            token.inside = true;
            quoted = c == u'"';
            token.quoted = quoted;
            token.start = quoted ? i + 1 : i;
        } else if (!quoted) {
            if (c == u' ') {
                ++token.index;
                token.start = i + 1;
                token.inside = false;
            }
        } else if (c == u'"' && i + 1 < length && input[size_t(i + 1)] == u' ' && i != cursor - 1) {
            // A quote closes the token when a space follows it; otherwise the token stays open. A
            // quote directly before the cursor does not close it yet, since skipping the space
            // would put start beyond the cursor.
            ++token.index;
            token.quoted = false;
            ++i; // the space after the quote
            token.start = i + 1;
            token.inside = false;
        }
    }
    if (!token.inside) {
        // A new token begins at the cursor; what follows stays.
        token.quoted = false;
        // An empty range at the cursor turns accepting a word into an insertion: nothing is cut
        // out of the line.
        token.start = token.end = cursor;
        return token;
    }
    // The token runs on past the cursor to its terminator, which stays in the line.
    const size_t stop = input.find(quoted ? u'"' : u' ', size_t(cursor));
    // For a quoted token end lies behind the closing quote while text stops in front of it, so
    // accepting a word replaces both quotes but matching sees the bare name. Without a terminator
    // both run to the end of the line.
    token.end = stop == wxString::npos ? length : int32_t(stop) + (quoted ? 1 : 0);
    const int32_t textEnd = stop == wxString::npos ? length : int32_t(stop);
    token.text = wxString(input.substr(size_t(token.start), size_t(std::max(0, textEnd - token.start))));
    return token;
}

// Lays out one kind per token position: 0 is the verb, 1 the object word, and arguments[0] belongs
// to position 2. It reads verb and object, so Complete runs Parse before it. A verb or object
// without a case leaves the list short, and Complete hides the candidates for positions beyond its
// end.
void TDebugConsole::BuildArgumentKinds() {
    argumentKinds.assign(1, eArgVerb);
    auto kinds = [this](std::initializer_list<int32_t> more) {
        argumentKinds.insert(argumentKinds.end(), more);
    };
    switch (verb) {
    case eVerbChange:
        kinds({eArgObjectWord});
        if (object == eObjScene) {
            kinds({eArgScenes, eArgSceneObjects});
            // Tells BuildCandidates which argument names the scene whose objects are wanted: the
            // first one here, the second for CHARACTERTOSCENEOBJECT, where the character comes
            // first.
            sceneArgumentSlot = 0;
        } else if (object == eObjCharacter) {
            kinds({eArgCharacters});
        }
        break;
    case eVerbSet:
        kinds({eArgObjectWord});
        switch (object) {
        case eObjCondition:
            kinds({eArgConditions, eArgTrueFalse});
            break;
        case eObjValue:
            kinds({eArgValues, eArgPercent});
            break;
        case eObjConsoleAlpha:
        case eObjConsoleBgAlpha:
        case eObjConsoleCommandBgAlpha:
            kinds({eArgPercent});
            break;
        case eObjCharacterToObject:
            kinds({eArgCharacters, eArgObjects});
            break;
        case eObjCharacterToScene:
            kinds({eArgCharacters, eArgScenes});
            break;
        case eObjCharacterToSceneObject:
            kinds({eArgCharacters, eArgScenes, eArgSceneObjects});
            sceneArgumentSlot = 1;
            break;
        case eObjOutfit:
            kinds({eArgCharacters, eArgOutfits});
            break;
        case eObjTrace:
            kinds({eArgTraceKinds, eArgOnOff});
            break;
        case eObjConsoleTextWrap:
            kinds({eArgOnOff});
            break;
        case eObjConsoleFont:
            // The position exists but has no words: BuildCandidates has no case for this kind and
            // leaves the list empty.
            kinds({eArgNone});
            break;
        case eObjConsoleBgColor:
        case eObjConsoleCommandBgColor:
            kinds({eArgColours});
            break;
        default:
            break;
        }
        break;
    case eVerbShow:
        kinds({eArgObjectWord});
        switch (object) {
        case eObjCharacterAnimation:
            kinds({eArgCharacters, eArgCharacterAnimations});
            break;
        case eObjObjectAnimation:
            kinds({eArgAnimatedSceneObjects, eArgObjectAnimations});
            break;
        case eObjScene:
            kinds({eArgScenes});
            break;
        case eObjCharacter:
            kinds({eArgCharacters});
            break;
        case eObjTextures:
        case eObjAnimationDetails:
            kinds({eArgOnOff});
            break;
        default:
            break;
        }
        break;
    case eVerbClear:
        kinds({eArgLogTrace});
        if (object == eObjTrace) kinds({eArgTraceKinds});
        break;
    case eVerbAdd:
        kinds({eArgObjectWord, eArgItems});
        break;
    case eVerbRemove:
        kinds({eArgObjectWord});
        if (object == eObjItem)
            kinds({eArgItems});
        else if (object == eObjAction)
            kinds({eArgRunningActions});
        else if (object == eObjAnimation)
            kinds({eArgRunningAnimations});
        break;
    case eVerbPrint:
    case eVerbLoad:
    case eVerbSave:
        kinds({eArgObjectWord});
        break;
    default:
        break;
    }
}

// Replaces the whole list with the words of one kind and shows it unfiltered. FilterCandidates
// later narrows this same list without reading the game again, so objects that appear while a word
// is being typed are missing until the next rebuild.
void TDebugConsole::BuildCandidates(int32_t kind) {
    candidates.clear();
    selectedRow = firstShown = 0;
    TQuelvarine& game = control.GetGame();
    std::vector<wxString>& out = candidates;
    switch (kind) {
    case eArgVerb:
        // While one of the two views is open, SHOW is the only verb offered, and its object words
        // shrink to ANIMATIONDETAILS and TEXTURES.
        if (viewMode != 0)
            out.push_back(u"SHOW");
        else
            AppendWords(out, kVerbWords);
        break;
    case eArgObjectWord:
        switch (verb) {
        case eVerbChange:
            AppendWords(out, kChangeWords);
            break;
        case eVerbSet:
            AppendWords(out, kSetWords);
            break;
        case eVerbPrint:
            AppendWords(out, kPrintWords);
            break;
        case eVerbShow:
            out.push_back(u"ANIMATIONDETAILS");
            if (viewMode == 0)
                out.insert(out.end(), {u"CHARACTER", u"CHARACTERANIMATION", u"OBJECTANIMATION", u"SCENE"});
            out.push_back(u"TEXTURES");
            break;
        case eVerbClear:
            AppendWords(out, kClearWords);
            break;
        case eVerbAdd:
            AppendWords(out, kAddWords);
            break;
        case eVerbRemove:
            AppendWords(out, kRemoveWords);
            break;
        case eVerbLoad:
        case eVerbSave:
            for (const char16_t letter : {u'B', u'S'})
                for (int32_t slot = 0; slot <= 8; ++slot)
                    out.push_back(wxString::Format(u"%c%02d", letter, slot));
            break;
        default:
            break;
        }
        break;
    case eArgTrueFalse:
        AppendWords(out, kTrueFalseWords);
        break;
    case eArgOnOff:
        AppendWords(out, kOnOffWords);
        break;
    case eArgCharacters:
        AppendTableNames(out, game, TableId::Characters);
        break;
    case eArgScenes:
        AppendTableNames(out, game, TableId::Scenes);
        break;
    case eArgObjects:
        AppendTableNames(out, game, TableId::Objects);
        break;
    case eArgSceneObjects: {
        const bool named = sceneArgumentSlot >= 0 && sceneArgumentSlot <= 2;
        const TQelObjRef scene = named
                                     ? FindNamed(game, TableId::Scenes, arguments[size_t(sceneArgumentSlot)])
                                     : control.GetCurrentScene();
        AppendLinkNames(out, scene, XmlId::SceneObjects);
        break;
    }
    case eArgAnimatedSceneObjects: {
        // The animations of the chosen object are later looked up in the current scene, so the
        // list is confined to that scene's objects. Those without an animation are left out, as
        // they would lead to an empty list.
        const TQelObjRef& scene = control.GetCurrentScene();
        std::vector<TQelObjRef> objects;
        if (!scene.IsEmpty()) scene.GetLinks(XmlId::SceneObjects, 0, objects);
        for (const TQelObjRef& object : objects)
            if (object.GetListCount(XmlId::ObjectAnimations) > 0)
                out.push_back(object.GetName().ToWxString());
        break;
    }
    case eArgConditions:
        AppendTableNames(out, game, TableId::Conditions);
        break;
    case eArgValues:
        AppendTableNames(out, game, TableId::Values);
        break;
    case eArgCharacterAnimations: {
        // Animations hang on the outfits, so the names are gathered over each outfit and its four
        // animation fields. A name found in several of them appears several times.
        std::vector<TQelObjRef> outfits;
        const TQelObjRef character = FindNamed(game, TableId::Characters, arguments[0]);
        if (!character.IsEmpty()) character.GetLinks(XmlId::CharacterOutfits, 0, outfits);
        for (const TQelObjRef& outfit : outfits)
            for (const int32_t field : {XmlId::OutfitRandomAnimations, XmlId::OutfitStandingAnimations,
                                        XmlId::OutfitTalkAnimations, XmlId::OutfitWalkAnimations})
                AppendLinkNames(out, outfit, field);
        // The names arrive grouped by outfit and field; sorting brings equal beginnings together
        // for FilterCandidates.
        SortNames(out.begin(), out.end());
        break;
    }
    case eArgObjectAnimations:
        AppendLinkNames(
            out,
            [&] {
                TQelObjRef found;
                const TQelObjRef& scene = control.GetCurrentScene();
                // The object is sought among the current scene's links, not in the table of
                // objects. Without a scene found stays empty and AppendLinkNames adds nothing.
                if (!scene.IsEmpty()) scene.FindLinkedObjectByName(arguments[0], XmlId::SceneObjects, found);
                return found;
            }(),
            XmlId::ObjectAnimations);
        SortNames(out.begin(), out.end());
        break;
    case eArgItems: {
        std::vector<TQelObjRef> objects;
        game.GetObjects(TableId::Objects, objects, false);
        for (const TQelObjRef& object : objects)
            if (object.GetBool(XmlId::ObjectIsItem)) out.push_back(object.GetName().ToWxString());
        break;
    }
    case eArgRunningActions: {
        std::vector<TQelObjRef> actions;
        CollectActiveActions(actions);
        AppendNames(out, actions);
        SortNames(out.begin(), out.end());
        break;
    }
    case eArgRunningAnimations: {
        std::vector<TQelObjRef> states;
        CollectAnimationStates(states);
        AppendNames(out, states);
        SortNames(out.begin(), out.end());
        break;
    }
    case eArgOutfits:
        AppendLinkNames(out, FindNamed(game, TableId::Characters, arguments[0]), XmlId::CharacterOutfits);
        break;
    case eArgTraceKinds:
        AppendWords(out, kTraceWords);
        break;
    case eArgLogTrace:
        AppendWords(out, kClearWords);
        break;
    case eArgPercent:
        AppendWords(out, kPercentWords);
        break;
    case eArgColours:
        AppendWords(out, kColourWords);
        break;
    default:
        break;
    }
    shownCount = candidates.size();
}

// Narrows the list by moving a window over it: firstShown and shownCount mark the first run of
// matches while the candidates themselves stay, so deleting a letter can widen the window again.
// With no match firstShown ends at candidates.size(), which Complete rejects when a word is
// accepted.
void TDebugConsole::FilterCandidates(const wxString& token) {
    if (token.empty()) {
        firstShown = 0;
        shownCount = candidates.size();
        return;
    }
    size_t first = 0;
    while (first < candidates.size() && !StartsWithNoCase(candidates[first], token))
        ++first;
    size_t count = 0;
    while (first + count < candidates.size() && StartsWithNoCase(candidates[first + count], token))
        ++count;
    firstShown = first;
    shownCount = count;
    selectedRow = 0;
    // A word typed out in full needs no list.
    if (count == 1 && candidates[first].CompareNoCase(token) == 0) shownCount = 0;
}

// Accepting a word returns first; otherwise a rebuild starts the list of a new token, or typed
// text filters the list already there. Parsing and reading the game's tables thus happen at the
// start of a token and not on each key.
void TDebugConsole::Complete(bool accept, bool typed, bool spaceTyped, bool lineEmptied) {
    const TokenLocation token = LocateToken();
    bool rebuild = false;
    // A space inside quotes is part of a name, so token.inside keeps it from starting a new list.
    // The list's position is left to Draw, which measures text in the console's font.
    if ((!token.inside && spaceTyped) || lineEmptied) {
        popupXPending = true;
        rebuild = true;
    } else if (typed && token.index != lastKindToken) {
        HideCandidates();
    }
    if (accept) {
        const size_t chosen = firstShown + selectedRow;
        // Checked against the whole list: an empty list or a filter without a match puts chosen at
        // or beyond its end, and nothing is inserted.
        if (chosen >= candidates.size()) return HideCandidates();
        wxString word = candidates[chosen];
        // Without the quotes LocateToken would split a name containing a space into two tokens.
        if (word.find(u' ') != wxString::npos) word = u"\"" + word + u"\"";
        // A quoted token is replaced with its opening quote.
        const int32_t start = token.quoted ? token.start - 1 : token.start;
        // With SHOW SCENE "Old typed, start is 11 and the word "Old Mill" is ten long with its
        // quotes, so the cursor lands at 21, right behind the closing quote. What followed the
        // token is kept.
        input = wxString(input.substr(0, size_t(start))) + word + wxString(input.substr(size_t(token.end)));
        cursor = start + word.Length();
        return HideCandidates();
    }
    if (rebuild) {
        Parse();
        BuildArgumentKinds();
        lastKindToken = token.index;
        if (size_t(token.index) < argumentKinds.size())
            BuildCandidates(argumentKinds[size_t(token.index)]);
        else
            HideCandidates();
        return;
    }
    if (typed) FilterCandidates(token.text);
}
