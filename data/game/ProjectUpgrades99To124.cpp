// ProjectUpgrades99To124: the upgrade steps with thresholds 100 to 124: new defaults, moved
// fields, renumbered action-part commands and rewritten texts.
#include "data/game/ProjectUpgrades.h"

#include <utility>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadFixups.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"

namespace {

constexpr int32_t kQuiet124 = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kNotify124 = TQuelvarineObject::kNotifyIfDifferent;

// Overwrites whatever the listed fields held, without testing the old value, so it suits fields
// that get one fixed default for the whole table.
void SetAll(TQuelvarine& game, int32_t tableId, std::initializer_list<int32_t> fields, int32_t value) {
    ForEachObject(game, tableId, [&](const TQelObjRef& object) {
        for (int32_t field : fields)
            object.SetInt(field, value, kQuiet124);
    });
}

// An operand of a renumbering row: keep the field, a constant, or the old i, a or b.
struct Operand {
    enum Kind : int8_t { Keep, Const, I, A, B } kind = Keep;
    int32_t value = 0;
};
constexpr Operand kKeep{};
constexpr Operand ValueOperand(int32_t v) {
    return Operand{Operand::Const, v};
}
constexpr Operand kI{Operand::I, 0};
constexpr Operand kA{Operand::A, 0};
constexpr Operand kB{Operand::B, 0};

// Old command to new command with new ActionPartInt, ActionPartAltInt and ActionPartAltInt2.
struct Renumbering {
    int32_t oldCommand;
    int32_t newCommand;
    Operand integer, alt, alt2;
};

// Compares the command read at the start with the rows and stops at the first match, so a part
// changes at most once per call. A row's new command may therefore be the old command of another
// row: in Upgrade106 a part with 20 becomes 19 and does not go through the row for 19 as well.
void Renumber(TQuelvarine& game, std::span<const Renumbering> rows) {
    ForEachObject(game, TableId::ActionParts, [rows](const TQelObjRef& part) {
        const int32_t command = part.GetInt(XmlId::ActionPartCommand);
        for (const Renumbering& row : rows) {
            if (row.oldCommand != command) continue;
            // The three old values are saved before anything is written, because rows shift values
            // between the fields. With the row {108, 143, 0, I, A}, a part holding (5, 7, 9)
            // becomes command 143 with (0, 5, 7); the 9 is dropped.
            const int32_t old[] = {part.GetInt(XmlId::ActionPartInt), part.GetInt(XmlId::ActionPartAltInt),
                                   part.GetInt(XmlId::ActionPartAltInt2)};
            const int32_t fields[] = {XmlId::ActionPartInt, XmlId::ActionPartAltInt,
                                      XmlId::ActionPartAltInt2};
            const Operand operands[] = {row.integer, row.alt, row.alt2};
            part.SetInt(XmlId::ActionPartCommand, row.newCommand, kQuiet124);
            for (int k = 0; k < 3; ++k) {
                const Operand& operand = operands[k];
                // Keep has to be handled before the lookup below, where its kind would give a
                // negative index.
                if (operand.kind == Operand::Keep) continue;
                // I, A and B give the indexes 0, 1 and 2, matching the order of the saved values.
                const int32_t value =
                    operand.kind == Operand::Const ? operand.value : old[operand.kind - Operand::I];
                part.SetInt(fields[k], value, kQuiet124);
            }
            return;
        }
    });
}

// The command is read before the visitor runs and the visitor is called at most once per part, so
// a visitor may change the command or the fields freely.
void ForEachPartWithCommand124(TQuelvarine& game, std::initializer_list<int32_t> commands,
                               const std::function<void(const TQelObjRef&)>& visit) {
    ForEachObject(game, TableId::ActionParts, [&](const TQelObjRef& part) {
        const int32_t command = part.GetInt(XmlId::ActionPartCommand);
        for (int32_t wanted : commands)
            if (command == wanted) return visit(part);
    });
}

// Both links are read before either is stored; otherwise the second store would put back the value
// just written.
void SwapLinks(const TQelObjRef& part) {
    const TQelObjRef link = part.GetLink(XmlId::ActionPartLink);
    const TQelObjRef altLink = part.GetLink(XmlId::ActionPartAltLink);
    part.StoreLink(XmlId::ActionPartLink, altLink, false, false);
    part.StoreLink(XmlId::ActionPartAltLink, link, false, false);
}

// Keeps the old ActionPartInt in a local because the first write destroys it. Calling this twice
// restores the old state, so a step using it must not be repeated on the same project.
void SwapInts(const TQelObjRef& part) {
    const int32_t i = part.GetInt(XmlId::ActionPartInt);
    part.SetInt(XmlId::ActionPartInt, part.GetInt(XmlId::ActionPartAltInt), kQuiet124);
    part.SetInt(XmlId::ActionPartAltInt, i, kQuiet124);
}

// "<br/>" tags, and no trailing spaces or line feeds; the first character always stays.
wxString CleanLanguageText(const wxString& text) {
    wxString cleaned = ReplaceBreakTags(text);
    // The size test keeps one character and also protects back() from an empty string. "Hi \n"
    // becomes "Hi", while a text of three spaces ends as one space.
    while (cleaned.size() > 1 && (cleaned.back() == u' ' || cleaned.back() == u'\n'))
        cleaned.pop_back();
    return cleaned;
}

// Takes the width of the letter 'a' as the width of a space, using its position in the alphabet as
// the index into the letter rectangles. For the alphabet "xya" that is rectangle 2.
void FontSpaceWidths(TQuelvarine& game) {
    ForEachObject(game, TableId::Fonts, [](const TQelObjRef& font) {
        const wxString alphabet = font.GetString(XmlId::FontAlphabet);
        const size_t found = alphabet.find(u'a');
        // Without an 'a' the first rectangle is measured instead. If the rectangle list is too
        // short for the index, the bounds test below falls back to a width of 10.
        const size_t index = found == wxString::npos ? 0 : found;
        TRectList letters;
        font.GetRectList(XmlId::FontLetters, letters);
        font.SetInt(XmlId::FontSpaceWidth, index < letters.size() ? letters[index].width : 10, kQuiet124);
    });
}

// Besides setting defaults, this step gives several fields a new meaning, so the order of reads
// and writes matters. Later steps build on its results, for example on the swapped links of
// commands 31, 97 and 119.
void Upgrade100(TQuelvarine& game, int32_t) {
    SetAll(game, TableId::Characters, {XmlId::CharacterVisibility, XmlId::CharacterDestVisibility}, 100);
    SetAll(game, TableId::Objects, {XmlId::ObjectVisibility, XmlId::ObjectDestVisibility}, 100);
    SetAll(game, TableId::Scenes, {XmlId::SceneBrightness}, 100);
    ForEachObject(game, TableId::Buttons, [](const TQelObjRef& button) {
        // The old ButtonType has to be saved in ButtonCommandType first, since the next line
        // replaces it with ButtonAction.
        button.SetInt(XmlId::ButtonCommandType, button.GetInt(XmlId::ButtonType), kQuiet124);
        button.SetInt(XmlId::ButtonType, button.GetInt(XmlId::ButtonAction), kQuiet124);
        button.SetBool(XmlId::ButtonUseOnCurrentCharacter, button.GetBool(XmlId::ButtonUseOnOwnCharacter),
                       kQuiet124);
    });
    ForEachObject(game, TableId::DialogParts, [](const TQelObjRef& part) {
        // The new flag has the opposite sense of the old one: a condition value of true is stored
        // as negate false.
        part.SetBool(XmlId::DialogPartConditionNegate, !part.GetBool(XmlId::DialogPartConditionValue),
                     kQuiet124);
    });
    ForEachObject(game, TableId::ActionParts, [](const TQelObjRef& part) {
        const int32_t command = part.GetInt(XmlId::ActionPartCommand);
        // The chain tests the command as it was read, so a part that becomes 59 here takes no
        // other branch. Upgrade109 later swaps the integers of command 59, which includes these
        // parts.
        if (command == 11) {
            part.SetInt(XmlId::ActionPartCommand, 59, kQuiet124);
        } else if (command == 31 || command == 50 || command == 81 || command == 97 || command == 119) {
            SwapLinks(part);
        } else if (command == 80) {
            // Unlike the swap above, this moves the alternative link into the main field and
            // empties the alternative one; the previous main link is discarded.
            part.StoreLink(XmlId::ActionPartLink, part.GetLink(XmlId::ActionPartAltLink), false, false);
            part.StoreEmptyLink(XmlId::ActionPartAltLink, false);
        }
    });
    FontSpaceWidths(game);
    const TQelObjRef gameObject = game.GetGameObject();
    for (int32_t field :
         {XmlId::GameSceneComposedFiles, XmlId::GameCharacterComposedFiles, XmlId::GameMovieComposedFiles})
        gameObject.SetInt(field, 0, kQuiet124);
    gameObject.SetBool(XmlId::GameKeepCharacterSpritesDuringMenus, true, kQuiet124);
    ForEachObject(game, TableId::Interfaces,
                  [](const TQelObjRef& object) { object.SetBool(XmlId::InterfaceVisible, true, kQuiet124); });
    gameObject.SetBool(XmlId::GameAutoHideInterfacesInMenu, true, kQuiet124);
    // Upgrade101 sets this field back to 0, so the 1 lasts only if that step does not follow.
    gameObject.SetInt(XmlId::GameDisableInteractionDuringAnim, 1, kNotify124);
    gameObject.SetString(XmlId::GameAbout, ReplaceBreakTags(gameObject.GetString(XmlId::GameAbout)),
                         kNotify124);
    ForEachObject(game, TableId::TextLanguages, [](const TQelObjRef& text) {
        const wxString content = text.GetString(XmlId::TextLanguageText);
        // Empty texts are skipped and cause no write.
        if (!content.empty()) text.SetString(XmlId::TextLanguageText, CleanLanguageText(content), kNotify124);
    });
    ForEachObject(game, TableId::Cursors, [](const TQelObjRef& cursor) {
        for (int32_t field : {XmlId::CursorActiveAnimation, XmlId::CursorInactiveAnimation}) {
            // The hotspot moves from the cursor to the animations it links, as their centre. A
            // cursor may lack either animation, so each link is checked before it is written.
            const TQelObjRef animation = cursor.GetLink(field);
            if (!IsLinkedObject(animation)) continue;
            animation.SetPoint(XmlId::AnimationCenter, cursor.GetPoint(XmlId::CursorHotspot), kNotify124);
            animation.SetInt(XmlId::AnimationNumberOfLoops, 0, kNotify124);
        }
    });
}

// Two commands merge into one and ActionPartInt records which of them it was: 1 and 2 become 139
// with 1 and 0, and 3 and 4 become 140 in the same way. Upgrade109 later inverts these values.
void Upgrade101(TQuelvarine& game, int32_t) {
    static constexpr Renumbering kRows[] = {
        {1, 139, ValueOperand(1), kKeep, kKeep},
        {2, 139, ValueOperand(0), kKeep, kKeep},
        {3, 140, ValueOperand(1), kKeep, kKeep},
        {4, 140, ValueOperand(0), kKeep, kKeep},
    };
    Renumber(game, kRows);
    const TQelObjRef gameObject = game.GetGameObject();
    gameObject.SetInt(XmlId::GameDisableInteractionDuringAnim, 0, kQuiet124);
    // Value 3 is renumbered to 4; other settings stay as they are.
    if (gameObject.GetInt(XmlId::GameLeftMouseHolding) == 3)
        gameObject.SetInt(XmlId::GameLeftMouseHolding, 4, kQuiet124);
}

// Commands 31 and 47 keep their numbers but are listed so that their selector field gets a defined
// 0. Upgrade105 adds 119 and 120 to them with selector 1. Links need no work here, because
// Upgrade100 swapped those of 31, 97 and 119 alike.
void Upgrade102(TQuelvarine& game, int32_t) {
    static constexpr Renumbering kRows[] = {
        {31, 31, ValueOperand(0), kKeep, kKeep},
        {97, 31, ValueOperand(0), kKeep, kKeep},
        {47, 47, kKeep, kKeep, ValueOperand(0)},
        {96, 47, kKeep, kKeep, ValueOperand(0)},
    };
    Renumber(game, kRows);
}

void Upgrade103(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Objects, [](const TQelObjRef& object) {
        // Execution types 6 and 3 are renumbered just for actions of items; the same types on
        // other objects keep their numbers. The return ends the visit of this object, not the loop
        // over the table.
        if (!object.GetBool(XmlId::ObjectIsItem)) return;
        std::vector<TQelObjRef> actions;
        object.GetLinks(XmlId::ObjectActions, 0, actions);
        for (const TQelObjRef& action : actions) {
            const int32_t type = action.GetInt(XmlId::ActionExecutionType);
            if (type == 6 || type == 3)
                action.SetInt(XmlId::ActionExecutionType, type == 6 ? 17 : 20, kQuiet124);
        }
    });
}

// Moves a dialog part's own action into the linked action field and empties the old field. Parts
// without an action are left untouched.
void Upgrade104(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::DialogParts, [](const TQelObjRef& part) {
        const TQelObjRef action = part.GetLink(XmlId::DialogPartAction);
        if (!IsLinkedObject(action)) return;
        // This is the part's name before Upgrade108 replaces it with a label, so the action keeps
        // the earlier name.
        action.SetName(part.GetName());
        action.SetInt(XmlId::ActionExecutionType, 5, kQuiet124);
        part.StoreLink(XmlId::DialogPartLinkedAction, action, false, false);
        part.StoreEmptyLink(XmlId::DialogPartAction, false);
    });
}

// Some results are intermediate and are converted again by Upgrade106. Command 118 with (7, x, y)
// becomes 19 with (7, 1, y) here, and then 19 with (0, 7, 1) there. The flags of 141 and 142 are
// inverted there too, and command 30, which now includes 104, gets a time unit in Upgrade110.
void Upgrade105(TQuelvarine& game, int32_t) {
    static constexpr Renumbering kRows[] = {
        {119, 31, ValueOperand(1), kKeep, kKeep}, {120, 47, kKeep, kKeep, ValueOperand(1)},
        {118, 19, kKeep, ValueOperand(1), kKeep}, {104, 30, kKeep, kKeep, kKeep},
        {41, 141, ValueOperand(1), kKeep, kKeep}, {42, 141, ValueOperand(0), kKeep, kKeep},
        {43, 142, ValueOperand(1), kKeep, kKeep}, {44, 142, ValueOperand(0), kKeep, kKeep},
    };
    Renumber(game, kRows);
}

// Groups of commands become one command with a selector in ActionPartInt, except 71 and 102, whose
// selector goes to ActionPartAltInt2. Where the old integer is still needed it moves one field
// along: 74 with (4, 9, x) becomes 147 with (0, 4, 9), and x is lost. Commands 20 and 21 both end
// as 19 with (1, 0, 0) and cannot be told apart afterwards.
void Upgrade106(TQuelvarine& game, int32_t) {
    static constexpr Renumbering kRows[] = {
        {108, 143, ValueOperand(0), kI, kA},
        {109, 143, ValueOperand(1), kI, kA},
        {67, 144, ValueOperand(0), kKeep, kKeep},
        {68, 144, ValueOperand(1), kKeep, kKeep},
        {64, 145, ValueOperand(1), kI, kA},
        {65, 145, ValueOperand(0), kI, kA},
        {35, 146, ValueOperand(1), kI, kKeep},
        {36, 146, ValueOperand(0), kI, kKeep},
        {74, 147, ValueOperand(0), kI, kA},
        {75, 147, ValueOperand(1), kI, kA},
        {76, 147, ValueOperand(2), kI, kA},
        {15, 148, ValueOperand(0), kKeep, kKeep},
        {93, 148, ValueOperand(1), kKeep, kKeep},
        {128, 149, ValueOperand(0), kKeep, kKeep},
        {129, 149, ValueOperand(1), kKeep, kKeep},
        {17, 150, ValueOperand(0), kI, kKeep},
        {18, 150, ValueOperand(1), kI, kKeep},
        {62, 151, ValueOperand(0), kKeep, kKeep},
        {63, 151, ValueOperand(1), kKeep, kKeep},
        {23, 23, ValueOperand(0), kKeep, kKeep},
        {101, 23, ValueOperand(1), kKeep, kKeep},
        {71, 71, kKeep, kKeep, ValueOperand(0)},
        {102, 71, kKeep, kKeep, ValueOperand(1)},
        {19, 19, ValueOperand(0), kI, kA},
        {20, 19, ValueOperand(1), ValueOperand(0), ValueOperand(0)},
        {21, 19, ValueOperand(1), ValueOperand(0), ValueOperand(0)},
    };
    Renumber(game, kRows);
    // Inverts the flag that Upgrade105 stored, so a former 41 ends with 0 and a former 42 with 1.
    // Any nonzero value counts as set and becomes 0.
    ForEachPartWithCommand124(game, {141, 142}, [](const TQelObjRef& part) {
        part.SetInt(XmlId::ActionPartInt, part.GetInt(XmlId::ActionPartInt) == 0 ? 1 : 0, kQuiet124);
    });
}

// The action text font becomes a setting of the game object, taken from the first interface, in
// sorted order, of the first character. If there is no such character or interface, the game's
// field is left as it is.
void Upgrade107(TQuelvarine& game, int32_t) {
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef first = gameObject.GetLink(XmlId::GameFirstCharacter);
    std::vector<TQelObjRef> interfaces;
    if (IsLinkedObject(first) && first.GetLinksSorted(XmlId::CharacterInterfaces, interfaces) &&
        !interfaces.empty())
        gameObject.StoreLink(XmlId::GameActionTextFont,
                             interfaces.front().GetLink(XmlId::InterfaceActionTextFont), false, false);
    ForEachPartWithCommand124(game, {56, 112}, [](const TQelObjRef& part) {
        // The three integers are read up front because both branches move values between the
        // fields.
        const int32_t i = part.GetInt(XmlId::ActionPartInt);
        const int32_t a = part.GetInt(XmlId::ActionPartAltInt);
        const int32_t b = part.GetInt(XmlId::ActionPartAltInt2);
        if (part.GetInt(XmlId::ActionPartCommand) == 56) {
            // The old alternative integer moves to the front, and the old main integer follows
            // with 0 and 1 exchanged: (0, 3) becomes (3, 1), while a 2 stays 2. ActionPartAltInt2
            // is not changed.
            part.SetInt(XmlId::ActionPartInt, a, kQuiet124);
            part.SetInt(XmlId::ActionPartAltInt, i == 0 ? 1 : i == 1 ? 0 : i, kQuiet124);
        } else {
            // Rotates the integers by one place: (1, 2, 3) becomes (3, 1, 2). Upgrade114 relies on
            // this layout when it looks for the interface class in ActionPartInt.
            part.SetInt(XmlId::ActionPartInt, b, kQuiet124);
            part.SetInt(XmlId::ActionPartAltInt, i, kQuiet124);
            part.SetInt(XmlId::ActionPartAltInt2, a, kQuiet124);
        }
    });
    ForEachObject(game, TableId::Cursors, [](const TQelObjRef& cursor) {
        for (int32_t field : {XmlId::CursorActiveAnimation, XmlId::CursorInactiveAnimation})
            cursor.GetLink(field).SetBool(XmlId::AnimationUseIndividualPause, true, kQuiet124);
    });
}

void Upgrade108(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::DialogParts,
                  [](const TQelObjRef& part) { part.SetName(TUtf8String(DialogPartLabel(part))); });
    // Has to follow the pass over the dialog parts, since a dialog below a part takes over the
    // label that pass has just set. Dialogs with another kind of parent keep their names.
    ForEachObject(game, TableId::Dialogs, [](const TQelObjRef& dialog) {
        const TQelObjRef parent = dialog.GetParent();
        if (IsLinkedObject(parent) && parent.GetId().table == TableId::DialogParts)
            dialog.SetName(parent.GetName());
    });
}

void Upgrade109(TQuelvarine& game, int32_t) {
    ForEachPartWithCommand124(game, {24, 59, 72, 77}, SwapInts);
    // Inverts the flag from Upgrade101: a former command 1 arrives as 139 with 1 and leaves with
    // 0. Nonzero values other than 1 also become 0.
    ForEachPartWithCommand124(game, {139, 140}, [](const TQelObjRef& part) {
        part.SetInt(XmlId::ActionPartInt, part.GetInt(XmlId::ActionPartInt) == 0 ? 1 : 0, kQuiet124);
    });
}

// Waits in milliseconds become a number with a unit: 0 milliseconds, 1 seconds, 2 minutes.
void Upgrade110(TQuelvarine& game, int32_t) {
    ForEachPartWithCommand124(game, {30}, [](const TQelObjRef& part) {
        // When the part links an object, its integer is not converted; just the unit field is set
        // to 0.
        if (IsLinkedObject(part.GetLink(XmlId::ActionPartLink))) {
            part.SetInt(XmlId::ActionPartAltInt, 0, kQuiet124);
            return;
        }
        const int32_t time = part.GetInt(XmlId::ActionPartInt);
        int32_t unit = 0;
        // Minutes are tried first, because every multiple of 60000 is also a multiple of 1000.
        // 120000 becomes 2 with unit 2, 90000 becomes 90 with unit 1, and 1500 stays 1500 with
        // unit 0. A wait of 0 also passes the first test and is stored as 0 with unit 2.
        if (time % 60000 == 0) {
            part.SetInt(XmlId::ActionPartInt, time / 60000, kQuiet124);
            unit = 2;
        } else if (time % 1000 == 0) {
            part.SetInt(XmlId::ActionPartInt, time / 1000, kQuiet124);
            unit = 1;
        }
        part.SetInt(XmlId::ActionPartAltInt, unit, kQuiet124);
    });
}

// Guards against a second standing animation for one direction. The caller appends what it creates
// to the list, so animations made during the same pass count too.
bool HasStandingDirection(const std::vector<TQelObjRef>& standing, int32_t direction) {
    for (const TQelObjRef& animation : standing)
        if (animation.GetInt(XmlId::AnimationDirection) == direction) return true;
    return false;
}

// Does the part shared by plain and mirrored standing animations; the caller then adds either
// sprites or a mirror link. The direction also serves as the sort order.
TQelObjRef NewStandingAnimation(TQuelvarine& game, const TQelObjRef& outfit, const TQelObjRef& walk,
                                int32_t direction) {
    const TQelObjRef standing =
        game.CreateObject(TableId::Animations, outfit, XmlId::OutfitStandingAnimations, false);
    standing.SetName(walk.GetName());
    standing.SetInt(XmlId::AnimationDirection, direction, kQuiet124);
    standing->SetOrder(direction);
    return standing;
}

// Standing sprites of walk animations become standing animations of their own.
void StandingAnimations(TQuelvarine& game) {
    // Three passes per outfit, in a fixed order. The first creates standing animations from
    // sprites, the second creates mirrored ones that need those as their source, and the last
    // deletes empty walks, whose sprites and mirror links the earlier passes still read.
    ForEachObject(game, TableId::Outfits, [&game](const TQelObjRef& outfit) {
        std::vector<TQelObjRef> walks, standing;
        outfit.GetLinks(XmlId::OutfitWalkAnimations, 0, walks);
        outfit.GetLinks(XmlId::OutfitStandingAnimations, 0, standing);
        for (const TQelObjRef& walk : walks) {
            const TSprite sprite = walk.GetSprite(XmlId::AnimationStandingSprite);
            const int32_t direction = walk.GetInt(XmlId::AnimationDirection);
            // Mirrored walks wait for the second pass, and a standing animation that already
            // exists for the direction wins over the walk's sprite.
            if (sprite.IsEmpty() || IsLinkedObject(walk.GetLink(XmlId::AnimationMirror)) ||
                HasStandingDirection(standing, direction))
                continue;
            const TQelObjRef created = NewStandingAnimation(game, outfit, walk, direction);
            created.SetSpriteList(XmlId::AnimationSprites, {sprite}, kQuiet124);
            created.SetPoint(XmlId::AnimationCenter, walk.GetPoint(XmlId::AnimationCenter), kQuiet124);
            created.SetInt(XmlId::AnimationNumberOfLoops, 0, kQuiet124);
            // Appending it blocks a second one for this direction and lets the second pass find it
            // as a mirror source.
            standing.push_back(created);
        }
        for (const TQelObjRef& walk : walks) {
            const TQelObjRef mirror = walk.GetLink(XmlId::AnimationMirror);
            const int32_t direction = walk.GetInt(XmlId::AnimationDirection);
            // A mirrored walk gets a standing animation only if the walk it mirrors has a standing
            // sprite. If direction 3 mirrors direction 9, the first pass makes the standing
            // animation for 9, and this one makes 3 with a mirror link to it.
            if (!IsLinkedObject(mirror) || mirror.GetSprite(XmlId::AnimationStandingSprite).IsEmpty() ||
                HasStandingDirection(standing, direction))
                continue;
            // Looks up the standing animation that faces the mirrored walk's direction. It can be
            // missing when that walk is itself a mirror, which the first pass skips; then nothing
            // is created.
            TQelObjRef source;
            for (const TQelObjRef& animation : standing)
                if (animation.GetInt(XmlId::AnimationDirection) == mirror.GetInt(XmlId::AnimationDirection))
                    source = animation;
            if (!source.IsSet()) continue;
            const TQelObjRef created = NewStandingAnimation(game, outfit, walk, direction);
            created.StoreLink(XmlId::AnimationMirror, source, false, false);
            standing.push_back(created);
        }
        // A walk with neither sprites nor a mirror has nothing left to show once its standing
        // sprite has been copied.
        for (TQelObjRef& walk : walks)
            if (walk.GetListCount(XmlId::AnimationSprites) == 0 &&
                !IsLinkedObject(walk.GetLink(XmlId::AnimationMirror)))
                walk.DeleteObject();
    });
}

// An animation that used to leave its object at the last frame's offset now moves it there
// with an action of its last frame.
void LastFrameMoves(TQuelvarine& game) {
    ForEachObject(game, TableId::Animations, [&game](const TQelObjRef& animation) {
        const TQelObjRef parent = animation.GetParent();
        if (!IsLinkedObject(parent)) return;
        const int32_t parentTable = parent.GetId().table;
        const TQelObjRef grandParent = parent.GetParent();
        // Only animations of buttons and of objects directly below a scene are converted; an
        // object held elsewhere is not.
        const bool inScene = parentTable == TableId::Objects && IsLinkedObject(grandParent) &&
                             grandParent.GetId().table == TableId::Scenes;
        if (!inScene && parentTable != TableId::Buttons) return;
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        // Animations that reset their position, have a loop count of 1 or end at offset (0, 0)
        // need no move. The test for an empty list must come before back(), which is undefined on
        // an empty list.
        if (animation.GetBool(XmlId::AnimationResetPosition) ||
            animation.GetInt(XmlId::AnimationNumberOfLoops) == 1 || sprites.empty() ||
            sprites.back().GetPosition() == wxPoint(0, 0))
            return;
        const wxPoint offset = sprites.back().GetPosition();
        // Frame indexes count from 0, so an animation with 12 sprites gets its action on frame 11.
        const int32_t lastIndex = static_cast<int32_t>(sprites.size()) - 1;
        std::vector<TQelObjRef> frames;
        animation.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
        TQelObjRef frame;
        // An existing entry for the last frame is reused, so that its settings stay in force and
        // the frame does not get a second entry.
        for (const TQelObjRef& candidate : frames)
            if (candidate.GetInt(XmlId::AnimationFrameIndex) == lastIndex) frame = candidate;
        if (!frame.IsSet()) {
            frame =
                game.CreateObject(TableId::AnimationFrames, animation, XmlId::AnimationPropertyFrames, false);
            frame.SetInt(XmlId::AnimationFrameIndex, lastIndex, kQuiet124);
        }
        // An action already on the frame keeps its parts, and the move is added to them.
        TQelObjRef action = frame.GetLink(XmlId::AnimationFrameAction);
        if (!IsLinkedObject(action))
            action = game.CreateObject(TableId::Actions, frame, XmlId::AnimationFrameAction, false);
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        // The offset is passed as x and y in the first two integers: a last sprite at (15, -4)
        // gives (15, -4, 1).
        part.SetInt(XmlId::ActionPartCommand, 152, kQuiet124);
        part.SetInt(XmlId::ActionPartInt, offset.x, kQuiet124);
        part.SetInt(XmlId::ActionPartAltInt, offset.y, kQuiet124);
        part.SetInt(XmlId::ActionPartAltInt2, 1, kQuiet124);
        game.MoveObject(part, 2);
    });
}

void Upgrade111(TQuelvarine& game, int32_t) {
    StandingAnimations(game);
    LastFrameMoves(game);
    const TQelObjRef gameObject = game.GetGameObject();
    // The cast turns negative numbers into large ones, so a single comparison catches both sides:
    // -1 and 3 become 0, while 0 to 2 stay.
    if (static_cast<uint32_t>(gameObject.GetInt(XmlId::GameDrawActionText)) > 2)
        gameObject.SetInt(XmlId::GameDrawActionText, 0, kQuiet124);
}

void Upgrade112(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Animations, [](const TQelObjRef& animation) {
        // Two flags become one number. Random order is tested first, so an animation with both
        // flags set gets 2 and its opposite direction flag has no effect.
        const int32_t replay = animation.GetBool(XmlId::AnimationRandomOrder)         ? 2
                               : animation.GetBool(XmlId::AnimationOppositeDirection) ? 1
                                                                                      : 0;
        animation.SetInt(XmlId::AnimationReplay, replay, kQuiet124);
    });
}

void Upgrade113(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Animations, [](const TQelObjRef& animation) {
        // Centres are cleared except below outfits and cursors. That preserves the centres
        // Upgrade111 gives to standing animations and, for animations owned by a cursor, the
        // hotspots copied in Upgrade100. An animation without a parent gets -2 in place of a table
        // id.
        const int32_t parentTable = animation.GetParent().IsSet() ? animation.GetParent().GetId().table : -2;
        if (parentTable != TableId::Outfits && parentTable != TableId::Cursors)
            animation.SetPoint(XmlId::AnimationCenter, wxPoint(0, 0), kQuiet124);
    });
}

// Interface classes (below 114): interfaces move from characters to the game object and get
// a class; every reference to a moved interface or to one of its members follows the copy.
const char* const kInterfaceClassNames[] = {"MainInterface", "Inventory", "SecondaryInterface",
                                            "OptionsInterface", "Miscellaneous"};
// These numbers index both kInterfaceClassNames and the classes that Upgrade114 creates from it,
// so the names must keep their order. Positions 2 and 3 have classes too, but the upgrade assigns
// no interface to them.
enum InterfaceClassNumber { kMainInterface = 0, kInventory = 1, kMiscellaneous = 4 };

// Old objects to the objects that replace them.
class Redirection {
public:
    // The old object is stored by id, which is what Find compares, and the new one as a reference
    // ready to be linked. Pairs with an unset side are ignored.
    void Add(const TQelObjRef& from, const TQelObjRef& to) {
        if (from.IsSet() && to.IsSet()) pairs.emplace_back(from.GetId(), to);
    }
    // Adds the members of the old list by position; a shorter new list leaves the rest alone.
    void AddMembers(const TQelObjRef& oldInterface, const TQelObjRef& copy, int32_t field) {
        std::vector<TQelObjRef> oldMembers, newMembers;
        oldInterface.GetLinks(field, 0, oldMembers);
        copy.GetLinks(field, 0, newMembers);
        // Pairing by position relies on the copy listing its members in the same order as the
        // original.
        for (size_t k = 0; k < oldMembers.size() && k < newMembers.size(); ++k)
            Add(oldMembers[k], newMembers[k]);
    }
    // Returns null for an unset object and for one that was not replaced. The pointer leads into
    // the vector, so it must not be kept across a later Add.
    const TQelObjRef* Find(const TQelObjRef& object) const {
        if (!object.IsSet()) return nullptr;
        for (const auto& [id, target] : pairs)
            if (id == object.GetId()) return &target;
        return nullptr;
    }
    // A link whose target has no replacement is left exactly as it is, which lets callers run this
    // over whole tables.
    void RedirectLink(const TQelObjRef& holder, int32_t field) const {
        if (const TQelObjRef* target = Find(holder.GetLink(field)))
            holder.StoreLink(field, *target, false, false);
    }

private:
    std::vector<std::pair<TObjectId, TQelObjRef>> pairs;
};

void RedirectReferences(TQuelvarine& game, const TQelObjRef& oldInterface, const TQelObjRef& copy) {
    // Handles one moved interface and has to run while original and copy both exist, since the
    // pairs come from their member lists. Separate maps restrict each field below to the kinds of
    // target it is redirected for.
    Redirection interfaceItself, buttons, conditionsAndValues, conditions;
    interfaceItself.Add(oldInterface, copy);
    buttons.AddMembers(oldInterface, copy, XmlId::InterfaceButtons);
    conditions.AddMembers(oldInterface, copy, XmlId::InterfaceConditions);
    conditionsAndValues.AddMembers(oldInterface, copy, XmlId::InterfaceConditions);
    conditionsAndValues.AddMembers(oldInterface, copy, XmlId::InterfaceValues);

    ForEachPartWithCommand124(game, {56, 90, 112}, [&](const TQelObjRef& part) {
        interfaceItself.RedirectLink(part, XmlId::ActionPartLink);
    });
    ForEachPartWithCommand124(game, {45, 95, 105}, [&](const TQelObjRef& part) {
        buttons.RedirectLink(part, XmlId::ActionPartLink);
    });
    ForEachObject(game, TableId::Actions,
                  [&](const TQelObjRef& action) { buttons.RedirectLink(action, XmlId::ActionCommand); });
    ForEachObject(game, TableId::Interfaces, [&](const TQelObjRef& object) {
        buttons.RedirectLink(object, XmlId::InterfaceStandardCommand);
    });
    // No command filter here: conditions and values are looked up in both links of every action
    // part, and links to anything else find no pair.
    ForEachObject(game, TableId::ActionParts, [&](const TQelObjRef& part) {
        conditionsAndValues.RedirectLink(part, XmlId::ActionPartLink);
        conditionsAndValues.RedirectLink(part, XmlId::ActionPartAltLink);
    });
    ForEachObject(game, TableId::Objects,
                  [&](const TQelObjRef& object) { conditions.RedirectLink(object, XmlId::ObjectCondition); });
    ForEachObject(game, TableId::Buttons, [&](const TQelObjRef& button) {
        conditions.RedirectLink(button, XmlId::ButtonCondition);
        std::vector<TQelObjRef> group;
        // A button without a group has nothing further to redirect; its condition link has already
        // been handled.
        if (!button.GetLinks(XmlId::ButtonGroup, 0, group)) return;
        bool replaced = false;
        for (TQelObjRef& member : group)
            if (const TQelObjRef* target = buttons.Find(member)) {
                member = *target;
                replaced = true;
            }
        // The group is a local list, so replacements take effect only when it is stored. Unchanged
        // groups are not written.
        if (replaced) button.SetLinks(XmlId::ButtonGroup, group, false);
    });
}

// Runs in a strict order: create the classes, move and classify the interfaces, then turn action
// parts from interfaces to classes. The last part reads the links and classes set by the one
// before.
void Upgrade114(TQuelvarine& game, int32_t) {
    const TQelObjRef gameObject = game.GetGameObject();
    std::vector<TQelObjRef> classes;
    for (const char* name : kInterfaceClassNames) {
        classes.push_back(
            game.CreateObject(TableId::InterfaceClasses, gameObject, XmlId::GameInterfaceClasses, false));
        classes.back().SetString(XmlId::InterfaceClassName, TUtf8String(name), kNotify124);
    }
    ForEachObject(game, TableId::Characters, [&](const TQelObjRef& character) {
        std::vector<TQelObjRef> interfaces;
        character.GetLinksSorted(XmlId::CharacterInterfaces, interfaces);
        std::vector<TQelObjRef> result;
        // The class follows from the sorted position, counted from 1: the first interface is the
        // main one, the second the inventory, and the rest miscellaneous. Four interfaces thus get
        // the classes 0, 1, 4 and 4.
        for (size_t n = 1; n <= interfaces.size(); ++n) {
            const TQelObjRef& original = interfaces[n - 1];
            const TQelObjRef parent = original.GetParent();
            // Only interfaces owned by a character are copied to the game object. Others stay
            // where they are and just receive a class.
            const bool move = IsLinkedObject(parent) && parent.GetId().table == TableId::Characters;
            const TQelObjRef kept =
                move ? game.DuplicateObjectTree(original, gameObject, XmlId::GameInterfaces, true) : original;
            if (!kept.IsSet()) continue;
            const InterfaceClassNumber kind = n == 1 ? kMainInterface : n == 2 ? kInventory : kMiscellaneous;
            kept.StoreLink(XmlId::InterfaceInterfaceClass, classes[kind], false, false);
            if (move) {
                // References must be redirected before the original is deleted, as its member
                // lists are needed to find the matching members of the copy.
                RedirectReferences(game, original, kept);
                TQelObjRef doomed = original;
                doomed.DeleteObject();
            }
            result.push_back(kept);
        }
        // Stores the list with the copies in place of the deleted originals, in the same order.
        if (!interfaces.empty()) character.SetLinks(XmlId::CharacterInterfaces, result, false);
    });
    ForEachPartWithCommand124(game, {56, 112}, [&](const TQelObjRef& part) {
        const TQelObjRef linked = part.GetLink(XmlId::ActionPartLink);
        TQelObjRef interfaceClass;
        if (!IsLinkedObject(linked)) {
            // Without a linked interface the class comes from the number: 1 is the main interface,
            // 2 the inventory, anything else miscellaneous. It must be read before ActionPartInt
            // is overwritten below.
            const int32_t i = part.GetInt(XmlId::ActionPartInt);
            interfaceClass = classes[i == 1 ? kMainInterface : i == 2 ? kInventory : kMiscellaneous];
        } else {
            // Earlier redirection has pointed this link at the moved copy, which carries its
            // class. An interface without a class counts as miscellaneous.
            interfaceClass = linked.GetLink(XmlId::InterfaceInterfaceClass);
            if (!IsLinkedObject(interfaceClass)) interfaceClass = classes[kMiscellaneous];
        }
        const bool is112 = part.GetInt(XmlId::ActionPartCommand) == 112;
        // The class link replaces the number in ActionPartInt, so the remaining integers move one
        // place forward. An unlinked 112 with (1, 4, 7) becomes the main interface with (4, 7, 0);
        // an unlinked 56 with (2, 1, 5) becomes the inventory with (1, 0, 0).
        const int32_t a = part.GetInt(XmlId::ActionPartAltInt);
        const int32_t b = part.GetInt(XmlId::ActionPartAltInt2);
        part.StoreLink(XmlId::ActionPartLink, interfaceClass, false, false);
        part.SetInt(XmlId::ActionPartInt, a, kQuiet124);
        part.SetInt(XmlId::ActionPartAltInt, is112 ? b : 0, kQuiet124);
        part.SetInt(XmlId::ActionPartAltInt2, 0, kQuiet124);
    });
    ForEachPartWithCommand124(game, {90}, [](const TQelObjRef& part) {
        part.StoreEmptyLink(XmlId::ActionPartAltLink, false);
        part.SetInt(XmlId::ActionPartInt, 0, kQuiet124);
    });
}

void Upgrade115(TQuelvarine& game, int32_t) {
    SetAll(game, TableId::Characters, {XmlId::CharacterTint}, -1);
}
void Upgrade118(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetInt(XmlId::GamePictureCacheSize, 40, kQuiet124);
}
void Upgrade119(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetInt(XmlId::GameInterfaceComposedFiles, 0, kQuiet124);
}
void Upgrade121(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetInt(XmlId::GameGameComposedFiles, 0, kQuiet124);
}

// Folds all nonzero values of command 123 into 2. When Upgrade123 follows, they end as 3: a 5
// becomes 2 and then 3, while 0 stays 0.
void Upgrade122(TQuelvarine& game, int32_t) {
    ForEachPartWithCommand124(game, {123}, [](const TQelObjRef& part) {
        if (part.GetInt(XmlId::ActionPartInt) != 0) part.SetInt(XmlId::ActionPartInt, 2, kQuiet124);
    });
}

// Shifts positive values up by one, so 1 becomes 2. A repeated run would shift them again, so the
// step must be applied once.
void Upgrade123(TQuelvarine& game, int32_t) {
    ForEachPartWithCommand124(game, {123}, [](const TQelObjRef& part) {
        const int32_t i = part.GetInt(XmlId::ActionPartInt);
        if (i > 0) part.SetInt(XmlId::ActionPartInt, i + 1, kQuiet124);
    });
}

// The IF_CURRENT_OBJECT test: the pair (i, a) becomes one number; -2 keeps i, -3 warns.
int32_t CurrentObjectTest(int32_t i, int32_t a) {
    // Only 1 to 3 count as a named object, and they map to 2 to 4. The pair (0, 2) gives 3, (1, 0)
    // gives 0 and (2, 0) gives 1, while (0, 0) and (2, 1) are contradictory and give -3.
    const bool named = a >= 1 && a <= 3;
    switch (i) {
    case 0:
        return named ? a + 1 : -3;
    case 1:
        return named ? a + 1 : 0;
    case 2:
        return named ? -3 : 1;
    default:
        return -2;
    }
}

void WarnInvalidCurrentObjectTest(TQuelvarine& game, const TQelObjRef& part) {
    // Leaves early so that the parents are not looked up for a message that would not be logged.
    if (!LogLevelEnabled(LOG_WARNING)) return;
    const TQelObjRef action = part.GetParent();
    const TQelObjRef holder = action.GetParent();
    const int32_t holderTable = holder.IsSet() ? holder.GetId().table : -1;
    LogPrintf(LOG_WARNING,
              u"IF_CURRENT_OBJECT action part (id: %d) of action '%s' (id: %d) contains invalid settings. "
              u"Action is "
              u"stored in '%s' (id %d, table: %s). Please correct this settings.",
              part.GetId().id, action.GetName().ToWxString(), action.GetId().id,
              holder.GetName().ToWxString(), holder.GetId().id,
              game.GetTableSingularName(holderTable, false).ToWxString());
}

void Upgrade124(TQuelvarine& game, int32_t) {
    ForEachPartWithCommand124(game, {103}, [&game](const TQelObjRef& part) {
        const int32_t test =
            CurrentObjectTest(part.GetInt(XmlId::ActionPartInt), part.GetInt(XmlId::ActionPartAltInt));
        // A contradictory pair is reported and stored as -1, and -2 leaves ActionPartInt alone.
        // The alternative integer is cleared in either case, since the single number now carries
        // the whole test. Do not repeat the step: (1, 0) becomes (0, 0), which a second run would
        // treat as contradictory.
        if (test == -3) WarnInvalidCurrentObjectTest(game, part);
        if (test != -2) part.SetInt(XmlId::ActionPartInt, test == -3 ? -1 : test, kQuiet124);
        part.SetInt(XmlId::ActionPartAltInt, 0, kQuiet124);
    });
}

// Listed by ascending threshold, and the order matters because steps consume each other's results:
// 106 inverts flags written by 105, 109 those of 101, and 114 reads the integers arranged by 107.
// There are no steps for 116, 117 and 120. Several steps swap, invert or shift values, so none of
// those may run twice on one project.
constexpr UpgradeStep kSteps[] = {
    {0, 100, Upgrade100}, {0, 101, Upgrade101}, {0, 102, Upgrade102}, {0, 103, Upgrade103},
    {0, 104, Upgrade104}, {0, 105, Upgrade105}, {0, 106, Upgrade106}, {0, 107, Upgrade107},
    {0, 108, Upgrade108}, {0, 109, Upgrade109}, {0, 110, Upgrade110}, {0, 111, Upgrade111},
    {0, 112, Upgrade112}, {0, 113, Upgrade113}, {0, 114, Upgrade114}, {0, 115, Upgrade115},
    {0, 118, Upgrade118}, {0, 119, Upgrade119}, {0, 121, Upgrade121}, {0, 122, Upgrade122},
    {0, 123, Upgrade123}, {0, 124, Upgrade124},
};

} // namespace

// The span points at a constant array with static lifetime, so callers may keep it.
std::span<const UpgradeStep> GetUpgradeSteps99To124() {
    return kSteps;
}
