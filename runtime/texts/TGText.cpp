// TGText: showing, stepping, laying out, placing, drawing and ending a running text.
#include "runtime/texts/TGText.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/Matrix3.h"
#include "platform/NumberConversion.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/texts/SpeakerTextPlacement.h"
#include "runtime/texts/TTextServices.h"
#include "runtime/texts/TextHandlers.h"
#include "runtime/texts/TextMarkupLayout.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/markup/HoverTag.h"

namespace {

// Runs the texts shown in the game, from showing through layout and placement to drawing and
// ending. Each text registers itself in one shared list, which updating, pausing and resuming
// walk. PrepareText settles the wording and Relayout turns it into lines, widths and tags;
// DrawTextWithRenderHook places and draws them. Scripts can step in at most stages and may end
// texts while doing so, so destruction goes through DestroyRunningText, which puts it off during
// an update walk.
constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kCentred = 2;

// A text is in texts from construction to destruction. The other two lists hold texts whose end
// has been asked for, so a repeated request can be recognised.
struct TextList {
    std::vector<TGText*> texts;
    std::vector<TGText*> doomed; // destroyed while the update walk ran
    std::vector<TGText*> dying;  // being deleted now
    bool walking = false;
};

TextList& RunningList() {
    static TextList list;
    return list;
}

TSignalSlot* SoundSystem() {
    TTextServices* services = TTextServices::Get();
    return services ? services->GetSoundSystem() : nullptr;
}

TFontManager* FontManager() {
    TTextServices* services = TTextServices::Get();
    return services ? services->GetFontManager() : nullptr;
}

// A standing speaker's text is placed once per line; talking is standing with a moving mouth.
bool IsStanding(const TGCharacter& c) {
    return c.GetState() == TGCharacter::kStateStanding || c.GetState() == TGCharacter::kStateTalking;
}

TRect HoverArea(const HoverTag& tag) { return {tag.x, tag.y, tag.width, tag.height}; }

// Gives red in the highest of three bytes, each channel clamped and rounded: red 1, green 0.5,
// blue 0 gives 255, 128, 0.
uint32_t PackColour(const RColor& c) {
    auto channel = [](float v) { return uint32_t(ClampToInt32(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)); };
    return channel(c.red) << 16 | channel(c.green) << 8 | channel(c.blue);
}

} // namespace

TGText::TGText(const TQelObjRef& state, const TTextRef& text, const TTextShowing& showing)
    : TSText(state, text, SoundSystem(), showing.autoEnd), scaled(showing.scaled) {
    SetName(text.GetName());
    // Registered before Show, whose started handler may already look through the running texts.
    RunningList().texts.push_back(this);
    Show(showing);
}

// Registers the text without showing it; RestoreState takes the rest from the stored state.
TGText::TGText(const TQelObjRef& state, const TTextRef& text) : TSText(state, text, SoundSystem(), true) {
    RunningList().texts.push_back(this);
}

TGText::~TGText() {
    // Hovered tags get their leave call while they still exist.
    for (auto& tag : tags)
        if (tag->kind == FXTag::kHover) TellHover(*tag, false);
    tags.clear();
    // Leaves the list before StopText, so a stopped handler no longer finds this text among the
    // running ones.
    std::erase(RunningList().texts, this);
    RemoveRenderComponent();
    // Must come before DeleteObject, because stopping still reads and writes the text's data
    // object.
    StopText(true);
    DeleteObject();
}

// Stores font and position, starts the text, then records the owner and tells the scripts. With a
// speaker, the font comes from the character and the sound balance from its place in the game
// area; the position is left to UpdatePosition.
void TGText::Show(const TTextShowing& showing) {
    int32_t balance = 0;
    if (showing.speaker) {
        StoreLink(XmlId::TextFont, showing.speaker->GetDataObject().GetLink(XmlId::CharacterFont), false,
                  true);
        TTextServices* services = TTextServices::Get();
        const TRect area = services ? services->GetGameArea() : TRect();
        const TQelObjRef game = GetProject() ? GetProject()->GetGameObject() : TQelObjRef();
        balance =
            SpeechBalance(showing.speaker->GetPosition().x, area, game.GetInt(XmlId::SpeakerSoundPanFactor));
    } else {
        StoreLink(XmlId::TextFont, showing.font, false, true);
        SetPoint(XmlId::TextPosition, showing.position, kQuiet);
    }
    const TQelObjRef game = GetProject() ? GetProject()->GetGameObject() : TQelObjRef();
    // An owner from any table but the characters' makes this an object text, which follows its own
    // output setting.
    const bool objectText = !showing.owner.IsEmpty() && showing.owner.GetId().table != TableId::Characters;
    const int32_t kind = TextOutputKind(game.GetInt(XmlId::GameTextOutput),
                                        game.GetInt(XmlId::GameObjectTextOutput), objectText);
    Start(kind, balance, showing.speaker ? showing.speaker->GetDataObject() : TQelObjRef());
    paused = false;
    SetBool(XmlId::TextBackground, showing.background, kNotify);
    SetInt(XmlId::TextAlignment, showing.alignment, kNotify);
    speaker = showing.speaker;
    const TQelObjRef owner = speaker ? speaker->GetDataObject() : showing.owner;
    if (owner.IsEmpty())
        StoreEmptyLink(XmlId::TextOwner, true);
    else
        StoreLink(XmlId::TextOwner, owner, false, true);
    // Start can leave the text inactive; then there is no started event and the speaker does not
    // talk.
    if (!GetBool(XmlId::TextActive)) return;
    if (TTextServices* services = TTextServices::Get(); services && !GetTextStartedHandler().empty())
        services->CallTextEvent(GetTextStartedHandler(), "TextStartedHook", *this);
    // A background text leaves a walking speaker alone, while a foreground text stops the walk
    // first.
    if (!speaker || (showing.background && !IsStanding(*speaker))) return;
    speaker->StopWalking();
    // Comes last because GetSpeaker needs both the speaker field and the stored owner.
    StartTalking();
}

void TGText::StartTalking() {
    TGCharacter* talker = GetSpeaker();
    if (!talker) return;
    std::vector<std::pair<float, int32_t>> timings;
    for (const TLipSyncCue& cue : GetLipSyncCues()) timings.emplace_back(cue.time, cue.mouthShape);
    talker->StartTalking(timings, GetSpeechSoundId());
}

// The speaker field only tells whether there is one; the character is looked up anew through the
// owner link, so a stale pointer is not returned.
TGCharacter* TGText::GetSpeaker() const {
    return speaker ? TGCharacter::Find(GetLink(XmlId::TextOwner)) : nullptr;
}

void TGText::RestoreState() {
    // Makes the next drawing place the text again instead of relying on the stored position.
    enginePlaced = false;
    paused = false;
    elapsed = GetInt(XmlId::TextTimeElapsed);
    speaker = TGCharacter::Find(GetLink(XmlId::TextOwner));
    Relayout();
}

void TGText::ReleaseState() {
    // Lets go of the data object without deleting it, so the destructor's DeleteObject no longer
    // reaches it.
    static_cast<TQelObjRef&>(*this) = TQelObjRef();
}

// The tag must be a hover tag, as the cast is unchecked. Scripts hear of changes only, not of
// every step the cursor stays inside.
void TGText::TellHover(FXTag& tag, bool inside) {
    auto& hover = static_cast<HoverTag&>(tag);
    if (hover.hovered == inside) return;
    // Set before the handler runs, so a nested call with the same value returns at once.
    hover.hovered = inside;
    TTextServices* services = TTextServices::Get();
    if (services && !hover.hoverHandler.empty())
        services->CallHoverHandler(hover.hoverHandler, HoverArea(hover), hover.innerText, inside);
}

void TGText::Update(int32_t ms) {
    TTextServices* services = TTextServices::Get();
    // Without services the cursor counts as (-1, -1), outside any area that starts at 0 or above.
    const wxPoint cursor = services ? services->GetCursorPosition() : wxPoint(-1, -1);
    for (auto& tag : tags) {
        if (tag->kind == FXTag::kHover)
            TellHover(*tag, HoverArea(static_cast<HoverTag&>(*tag)).Contains(cursor));
        // Tags count in seconds: a step of 16 ms advances them by 0.016.
        tag->Advance(float(ms) / 1000.0f);
    }
    TSText::Update(ms);
}

// The base prepares the text, the callbacks run on it, then the single hook may replace it. Layout
// comes last so that it measures the final wording.
void TGText::PrepareText() {
    TSText::PrepareText();
    enginePlaced = false;
    // Walks a copy, so a callback may add or remove callbacks.
    for (const TextTextCallback& callback : std::vector<TextTextCallback>(TextTextCallbacks())) {
        try {
            callback(*this);
        } catch (const std::exception&) {
            // A failing script callback ends only itself.
        }
    }
    TTextServices* services = TTextServices::Get();
    if (services && !GetTextTextHook().empty()) {
        wxString replaced;
        if (services->CallTextHook(GetTextTextHook(), *this, replaced))
            SetString(XmlId::TextCurrentText, replaced, kNotify);
    }
    // An empty text keeps its old lines, which do not show because drawing also skips an empty
    // text.
    if (!GetString(XmlId::TextCurrentText).empty()) Relayout();
}

void TGText::Relayout() {
    lines.clear();
    widths.clear();
    lineBreaks.clear();
    tags.clear();
    TFontManager* fonts = FontManager();
    // The font must be selected before layout and measuring, which both work with the manager's
    // current font.
    if (fonts) fonts->SelectFont(GetLink(XmlId::TextFont), false);
    wxString text = GetString(XmlId::TextCurrentText);
    // A running text breaks only where its text does.
    LayoutTaggedText(tags, lineBreaks, text, lines, -1, fonts);
    // The text goes back as the layout left it, so a later Relayout starts from that form.
    SetString(XmlId::TextCurrentText, text, kNotify);
    for (const wxString& line : lines) {
        int32_t w = 0, h = 0;
        if (fonts) fonts->GetTextExtent(line, w, h);
        // Without fonts the width is 0, but there is still one entry per line, keeping widths
        // parallel to lines.
        widths.push_back(w);
    }
}

// A position hook comes first and ends the matter if it reports having placed the text. Otherwise
// a text with a speaker is placed by that speaker, and one without keeps its stored position.
void TGText::UpdatePosition() {
    TTextServices* services = TTextServices::Get();
    if (services && !GetTextPositionHook().empty()) {
        bool placed = false;
        if (services->CallPositionHook(GetTextPositionHook(), *this, placed) && placed) return;
    }
    const TGCharacter* talker = GetSpeaker();
    if (!talker) return;
    // Lets drawing skip this work while the speaker stands still.
    enginePlaced = true;
    const TRect anchor = talker->GetTextPosition();
    int32_t w = 0, h = 0;
    if (TFontManager* fonts = FontManager()) {
        fonts->SelectFont(GetLink(XmlId::TextFont), false);
        fonts->GetLinesExtent(lines, w, h);
    }
    TRect area;
    // A background text may use the whole screen, others stay within the game area.
    if (services) area = GetBool(XmlId::TextBackground) ? services->GetScreenArea() : services->GetGameArea();
    SetPoint(XmlId::TextPosition, PlaceSpeakerText(anchor, w, h, area, GetInt(XmlId::TextAlignment)), kQuiet);
}

bool TGText::HandleClick() {
    TTextServices* services = TTextServices::Get();
    if (!services) return false;
    const wxPoint cursor = services->GetCursorPosition();
    for (auto& tag : tags) {
        if (tag->kind != FXTag::kHover) continue;
        auto& hover = static_cast<HoverTag&>(*tag);
        if (hover.clickHandler.empty() || !HoverArea(hover).Contains(cursor)) continue;
        services->CallClickHandler(hover.clickHandler, HoverArea(hover), hover.innerText);
        // Returns right after the handler, so one click reaches one tag and the tags are not
        // walked further once a script has run.
        return true;
    }
    return false;
}

void TGText::SaveElapsed() {
    SetInt(XmlId::TextTimeElapsed, elapsed, 0);
}

bool TGText::FinishTransitions() { return SkipTransitions(tags); }

void TGText::Stop() { StopText(true); }

void TGText::StopText(bool callHandler) {
    TTextServices* services = TTextServices::Get();
    // Called before the base stops the text, so the handler still sees it active and with its
    // owner.
    if (callHandler && GetBool(XmlId::TextActive) && services && !GetTextStoppedHandler().empty())
        services->CallTextEvent(GetTextStoppedHandler(), "TextStoppedHook", *this);
    TSText::Stop();
    // The speaker is fetched before the field and the owner link are cleared, since GetSpeaker
    // needs both. A second StopText then finds no speaker and does not end a later text's talking.
    if (TGCharacter* talker = GetSpeaker()) talker->FinishTalking();
    speaker = nullptr;
    if (!GetLink(XmlId::TextOwner).IsEmpty()) StoreEmptyLink(XmlId::TextOwner, true);
    RemoveRenderComponent();
}

void TGText::RemoveRenderComponent() {
    if (renderEntity < 0) return;
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t e = uint32_t(renderEntity);
    // The entity may show another text by now, whose component must stay.
    if (registry.Has<RText>(e) && registry.Get<RText>(e).text == this) registry.Remove<RText>(e);
    renderEntity = -1;
}

void TGText::ResumeTalking() {
    if (TGCharacter* talker = GetSpeaker(); talker && IsStanding(*talker)) StartTalking();
}

const std::vector<TGText*>& GetRunningTexts() { return RunningList().texts; }

void UpdateRunningTexts(int32_t ms) {
    TextList& list = RunningList();
    list.walking = true;
    // Walks a copy, because handlers may start or end texts. A text started during the walk gets
    // its first update in the next one, and a doomed text is skipped.
    for (TGText* text : std::vector<TGText*>(list.texts))
        if (std::find(list.doomed.begin(), list.doomed.end(), text) == list.doomed.end()) text->Update(ms);
    // Cleared before the loop below, or DestroyRunningText would only put each text back into
    // doomed.
    list.walking = false;
    while (!list.doomed.empty()) {
        TGText* text = list.doomed.front();
        // Taken out first, since DestroyRunningText returns at once for a text still listed there.
        list.doomed.erase(list.doomed.begin());
        DestroyRunningText(text);
    }
}

// Deletes the text now, or after the walk if an update is running, so the pointer stays valid
// until that walk is over.
void DestroyRunningText(TGText* text) {
    TextList& list = RunningList();
    const auto holds = [text](const std::vector<TGText*>& v) { return std::find(v.begin(), v.end(), text) != v.end(); };
    // Handlers called while a text ends may ask for its end again.
    if (holds(list.dying) || holds(list.doomed)) return;
    if (list.walking) {
        list.doomed.push_back(text);
        return;
    }
    list.dying.push_back(text);
    delete text;
    // The pointer is only compared here, not followed, as the text is gone.
    std::erase(list.dying, text);
}

void PauseAllTexts() {
    for (TGText* text : RunningList().texts) text->paused = true;
}

void ResumeAllTexts() {
    for (TGText* text : RunningList().texts) {
        // Texts begun during the pause are not marked paused, so their talking is not started
        // over.
        if (!text->paused) continue;
        text->ResumeTalking();
        text->paused = false;
    }
}

// Restarts the talking of standing speakers in the scene and leaves the paused marks as they are.
void ResumeTalkingInScene(const TQelObjRef& scene) {
    for (TGText* text : RunningList().texts)
        if (text->GetSpeaker() && text->GetSpeaker()->GetDataObject().GetLink(XmlId::CharacterScene) == scene)
            text->ResumeTalking();
}

// Places the text, offers it to the render callbacks and the render hook, and draws it with its
// font if none of them did. An override of -1, in x or as alignment, means none is given.
void DrawTextWithRenderHook(TGText& text, const Matrix3& transform, uint32_t colour, float alpha, bool skipHooks,
                            const wxPoint& positionOverride, int32_t alignmentOverride) {
    if (text.paused || text.GetString(XmlId::TextCurrentText).empty()) return;
    TGCharacter* speaker = text.GetSpeaker();
    const TQelObjRef game = text.GetProject() ? text.GetProject()->GetGameObject() : TQelObjRef();
    // A speaker's text shows only in the speaker's scene; a text without speaker shows in any.
    if (speaker &&
        speaker->GetDataObject().GetLink(XmlId::CharacterScene) != game.GetLink(XmlId::GameCurrentScene))
        return;
    // A standing speaker's text keeps its engine-given place; all others are placed again at each
    // drawing.
    if (!speaker || !IsStanding(*speaker) || !text.IsEnginePlaced()) text.UpdatePosition();
    wxPoint position = text.GetPoint(XmlId::TextPosition);
    // Only the two scale factors apply here: (100, 50) at 0.5 becomes (50, 25).
    if (text.IsScaled())
        position = {ClampToInt32(float(position.x) * transform.m[0]),
                    ClampToInt32(float(position.y) * transform.m[4])};
    // The speaker's colour replaces the one passed in.
    if (speaker) colour = PackColour(GetEntityRegistry().Get<RColor>(speaker->GetEntity()));
    const int32_t alignment = text.GetInt(XmlId::TextAlignment);
    bool drew = false;
    for (const TextRenderCallback& callback : std::vector<TextRenderCallback>(TextRenderCallbacks())) {
        try {
            // Each callback overwrites the answer of the one before, so the last to return
            // decides; one that throws leaves it unchanged.
            drew = callback(text, text.GetLines(), text.GetLineWidths(), position, alignment, colour, alpha);
        } catch (const std::exception&) {
            // A failing script callback ends only itself.
        }
    }
    TTextServices* services = TTextServices::Get();
    // With a hook in charge the position override is not used; skipHooks turns off this hook but
    // not the callbacks above.
    const bool hooked = !skipHooks && !GetTextRenderHook().empty() && services;
    if (hooked) {
        bool scriptDrew = false;
        // A successful hook replaces the callbacks' answer, a failed one leaves it standing.
        if (services->CallRenderHook(GetTextRenderHook(), text, text.GetLines(), text.GetLineWidths(), position,
                                     alignment, colour, scriptDrew))
            drew = scriptDrew;
    } else if (positionOverride.x != -1) {
        position = positionOverride;
    }
    if (drew) return;
    TFontManager* fonts = services ? services->GetFontManager() : nullptr;
    if (!fonts) return;
    fonts->SelectFont(text.GetLink(XmlId::TextFont), false);
    TCFont* font = fonts->GetCurrentFont();
    if (!font) return;
    std::vector<FXTag*> tags;
    for (const auto& tag : text.GetTags()) tags.push_back(tag.get());
    // The breaks hold no entry for the first line, so 0 is put in front: breaks 12 and 30 give 0,
    // 12, 30.
    std::vector<int32_t> lineStarts{0};
    lineStarts.insert(lineStarts.end(), text.GetLineBreaks().begin(), text.GetLineBreaks().end());
    // The mark is shared state and holds for this one DrawLines call, so it is taken back right
    // after.
    SetDrawingSpeakerlessText(!speaker);
    font->DrawLines(transform, text.GetLines(), text.GetLineWidths(), alignmentOverride == -1 ? alignment : alignmentOverride,
                    position.x, position.y, alpha, int32_t(colour), !text.IsScriptPlaced(), text.IsScaled(), &tags,
                    &lineStarts, -1);
    SetDrawingSpeakerlessText(false);
}
