// TGameControl's running texts: showing, finding, skipping, stepping and ending them, clicks on
// their regions and on the dialog box, and the game's fonts.
#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/InteractionFunctions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/texts/THText.h"

namespace {

// Script mouse codes: the left button's double click and press, the wheel turned.
constexpr int32_t kTextsLeftDoubleClickCode = 2, kTextsLeftButtonDownCode = 3, kWheelUpCode = 12,
                  kWheelDownCode = 13;

// A second quick press comes as a double click instead of a press: both press.
bool IsLeftPress(int32_t code) {
    return code == kTextsLeftButtonDownCode || code == kTextsLeftDoubleClickCode;
}

// A running text over a new state object; null when it has nothing to show (it ended at once).
TGText* StartText(TQuelvarine& game, const TQelObjRef& text, const TTextShowing& showing) {
    if (text.IsEmpty()) return nullptr;
    TGText* shown = new THText(game.CreateActiveObject(TableId::ActiveTexts, text), TTextRef(text), showing);
    // The constructor has already decided whether the text is active. One that is not gets
    // destroyed here, so callers receive null instead of a pointer to a text that is gone.
    if (shown->GetBool(XmlId::TextActive)) return shown;
    DestroyRunningText(shown);
    return nullptr;
}

// The owner's entity draws the text.
void AttachText(TGText& text, int32_t entity) {
    TEntityRegistry& registry = GetEntityRegistry();
    // An entity holds one RText: attaching a second text to the same entity replaces the first
    // one's component, while the first text itself keeps running.
    registry.EmplaceOrReplace<RText>(uint32_t(entity), RText{&text});
    registry.EmplaceOrReplace<ERenderable>(uint32_t(entity));
    text.SetRenderEntity(entity);
}

// Shown: active and in the foreground.
bool IsShown(const TGText& text) {
    return text.GetBool(XmlId::TextActive) && !text.GetBool(XmlId::TextBackground);
}

} // namespace

TGText* TGameControl::AddText(const TQelObjRef& text, const TQelObjRef& speaker, int32_t alignment,
                              const TQelObjRef& font, const wxPoint& position, bool background) {
    TTextShowing showing;
    // A speaker with a runtime character is passed as that character, any other as plain owner; an
    // empty speaker leaves the line without an owner, which HasNarrationText looks for.
    showing.speaker = TGCharacter::Find(speaker);
    // A speaker without a runtime character (not in the shown scene) still owns its line.
    if (!showing.speaker) showing.owner = speaker;
    showing.alignment = alignment;
    showing.font = font;
    showing.position = position;
    showing.background = background;
    return StartText(game, text, showing);
}

TGText* TGameControl::ShowText(const TQelObjRef& text, const TQelObjRef& speaker, int32_t alignment,
                               const TQelObjRef& font, const wxPoint& position) {
    return AddText(text, speaker, alignment, font, position, false);
}

TGText* TGameControl::ShowBackgroundText(const TQelObjRef& text, const TQelObjRef& speaker, int32_t alignment,
                                         const TQelObjRef& font, const wxPoint& position) {
    // The test counts background lines too, so a character's second background line is refused
    // while the first still runs. Foreground lines from ShowText are not held back this way, nor
    // are lines without a speaker.
    if (!speaker.IsEmpty() && IsCharacterTalking(speaker)) return nullptr;
    return AddText(text, speaker, alignment, font, position, true);
}

TGText* TGameControl::ShowObjectText(const TQelObjRef& text, const TQelObjRef& owner, int32_t alignment,
                                     const TQelObjRef& font, const wxPoint& offset, bool follows, bool lasting) {
    // This has to come before StartText: texts are matched by owner alone, so a later call would
    // take the new text away as well. With an empty owner nothing is removed.
    RemoveObjectTexts(owner);
    TTextShowing showing;
    showing.owner = owner;
    showing.alignment = alignment;
    showing.font = font;
    showing.position = offset;
    // As a background text it is passed over by GetCurrentText, so a player's skip does not reach
    // it and IsTextShown does not report it.
    showing.background = true;
    showing.autoEnd = !lasting;
    showing.scaled = follows;
    TGText* shown = StartText(game, text, showing);
    const int32_t entity = FindEntityOfObject(owner);
    // An owner without an entity is no failure: the text runs unattached and is still returned,
    // and AttachTextToObject can bind it once the entity exists.
    if (shown && entity >= 0) AttachText(*shown, entity);
    return shown;
}

void TGameControl::AttachTextToObject() {
    for (TGText* text : GetRunningTexts()) {
        const TQelObjRef owner = text->GetLink(XmlId::TextOwner);
        // Narration has nothing to be attached to, and the lines of characters are left out here
        // by the table of their owner.
        if (owner.IsEmpty() || owner.GetId().table == TableId::Characters) continue;
        const int32_t entity = FindEntityOfObject(owner);
        if (entity < 0) continue;
        AttachText(*text, entity);
        return;
    }
}

void TGameControl::RemoveTextsIf(const std::function<bool(const TGText&)>& doomed) {
    // Destroying a text changes the list of running texts, so the walk needs its own copy;
    // iterating over the live list would use invalid iterators.
    for (TGText* text : std::vector<TGText*>(GetRunningTexts()))
        if (doomed(*text)) DestroyRunningText(text);
}

void TGameControl::RemoveText(const TQelObjRef& text) {
    if (text.IsEmpty()) return;
    // All running showings of this text go, for example both when it was started twice. The
    // overload taking a pointer ends just the one showing.
    RemoveTextsIf([&](const TGText& t) { return t.GetTextRef() == text; });
}

void TGameControl::RemoveText(TGText* text) {
    if (text) DestroyRunningText(text);
}

void TGameControl::RemoveObjectTexts(const TQelObjRef& owner) {
    if (owner.IsEmpty()) return;
    RemoveTextsIf([&](const TGText& t) { return t.GetLink(XmlId::TextOwner) == owner; });
}

const std::vector<TGText*>& TGameControl::GetRunningTexts() const {
    // The leading :: is needed: without it the name would find this method itself and recurse
    // without end.
    return ::GetRunningTexts();
}

TGText* TGameControl::FindRunningText(const TQelObjRef& text) const {
    if (text.IsEmpty()) return nullptr;
    // The first match in list order wins, and background texts count as well, unlike in
    // GetCurrentText.
    for (TGText* running : GetRunningTexts())
        if (running->GetTextRef() == text) return running;
    return nullptr;
}

TGText* TGameControl::GetCurrentText() const {
    const std::vector<TGText*>& texts = GetRunningTexts();
    // The walk goes from the back, so the last shown text in the list is the current one: with
    // foreground A, foreground B and background C in that order, the answer is B.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        if (IsShown(**it)) return *it;
    return nullptr;
}

bool TGameControl::IsTextShown() const {
    return GetCurrentText() != nullptr;
}

bool TGameControl::IsTextShown(const TQelObjRef& text) const {
    const std::vector<TGText*>& texts = GetRunningTexts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const TGText* t) { return t->GetTextRef() == text && IsShown(*t); });
}

bool TGameControl::HasNarrationText() const {
    const std::vector<TGText*>& texts = GetRunningTexts();
    return std::any_of(texts.begin(), texts.end(),
                       [](const TGText* t) { return IsShown(*t) && t->GetLink(XmlId::TextOwner).IsEmpty(); });
}

bool TGameControl::IsCharacterTalking(const TQelObjRef& character) const {
    if (character.IsEmpty()) return false;
    const std::vector<TGText*>& texts = GetRunningTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const TGText* t) {
        // TextBackground is deliberately not part of this test, so a character also counts as
        // talking during a background line.
        return t->GetBool(XmlId::TextActive) && t->GetLink(XmlId::TextOwner) == character;
    });
}

void TGameControl::SkipText() {
    TGText* current = GetCurrentText();
    if (!current) return;
    // FinishTransitions has an effect and is called only when the game asks for it. If it answers
    // true, this skip is used up and the text stays; a further skip can then move the text on.
    if (game.GetGameObject().GetBool(XmlId::GameSkipTextTransitionFirst) && current->FinishTransitions()) {
        PushEngineEvent(u"TextTransitionSkipped", u"");
        return;
    }
    // The text is not destroyed directly. RemoveEndedTexts takes it away only if TextActive is off
    // after this call, so a text that is still active stays on the screen.
    current->PrepareText();
    RemoveEndedTexts();
}

bool TGameControl::HandleTextClick() {
    // A click handler may end or start texts, hence the copy. The first text that takes the click
    // keeps it from the others.
    for (TGText* text : std::vector<TGText*>(GetRunningTexts()))
        if (text->HandleClick()) return true;
    return false;
}

bool TGameControl::HandleTextAndDialogMouse(int32_t code) {
    // The order gives text regions the first chance, then the panes, then the dialog box. A click
    // taken by a text therefore never selects a dialog line lying under it.
    if (IsLeftPress(code) && HandleTextClick()) return true;
    if (HandleTextPaneMouse(code)) return true;
    if (!dialogDisplay || dialog.IsEmpty()) return false;
    // The pointer may have moved since the frame's hover test.
    dialogDisplay->UpdateHover(cursorPosition);
    if (IsLeftPress(code))
        dialogDisplay->Select();
    else if (code == kWheelUpCode || code == kWheelDownCode)
        dialogDisplay->WheelScroll(code);
    // While a dialog is open, every code that has an interaction kind counts as taken, even if
    // nothing was selected, so HandleMouse does not pass it to the game. A code of kind 0 goes on
    // to the later steps.
    return MouseInteractionKind(code) != 0;
}

void TGameControl::PrepareTextsForSave() {
    for (TGText* text : GetRunningTexts())
        text->SaveElapsed();
}

void TGameControl::UpdateTexts(int32_t ms) {
    // Stepping comes before the sweep, so a text whose time runs out in this step is gone in the
    // same frame.
    UpdateRunningTexts(ms);
    RemoveEndedTexts();
}

void TGameControl::RemoveEndedTexts() {
    // TextActive is the mark of an ended text: whatever ends it just clears the flag, and this
    // sweep does the destroying, outside the text's own code.
    RemoveTextsIf([](const TGText& t) { return !t.GetBool(XmlId::TextActive); });
}

void TGameControl::DropRunningTexts() {
    // After a savegame was read the state objects are the savegame's: the old texts go without
    // writing to them, deleting them or calling their handlers.
    for (TGText* text : std::vector<TGText*>(GetRunningTexts())) {
        // The state must be released before the text is destroyed; in the other order the
        // destruction would still reach the savegame's object.
        text->ReleaseState();
        DestroyRunningText(text);
    }
}

void TGameControl::RestoreRunningTexts() {
    std::vector<TQelObjRef> states;
    game.GetObjects(TableId::ActiveTexts, states, false);
    for (const TQelObjRef& state : states) {
        const TQelObjRef data = state.GetLink(XmlId::TextSavedObject);
        // States that lost their text data or had already ended bring no text back.
        if (data.IsEmpty() || !state.GetBool(XmlId::TextActive)) continue;
        // The text is built over the state object found in the game, where StartText creates a new
        // one; a new one here would leave two states for a single text.
        TGText* text = new THText(state, TTextRef(data));
        text->RestoreState();
    }
}

void TGameControl::LoadFonts() {
    std::vector<TQelObjRef> fonts;
    game.GetObjects(TableId::Fonts, fonts, false);
    // The references belong to the game now loaded, so LoadGameFile calls this again after it has
    // replaced the game.
    fontManager.LoadFonts(fonts);
}
