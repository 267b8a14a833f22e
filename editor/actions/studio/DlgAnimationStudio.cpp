/*
 * Plays an edited animation and a chosen comparison together on one canvas. SetAnimation fills the
 * list and records the centre and current frame; OnCompareSelected then builds the comparison on
 * its own state object, the toolbar callbacks drive either animation through OnPlayButton, and the
 * paint callback steps and draws both. The entries vector and the list box share their indices, so
 * they must be filled in the same order. The cross, moved by canvas events, anchors the comparison
 * and is what GetCenterPoint reports. StopAnimations restores the edited animation's frame and
 * must run while that animation still exists.
 */
#include "editor/actions/studio/DlgAnimationStudio.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/controls/ControlIcons.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/AnimationLoading.h"
#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"

namespace {

std::string Text(const char* key) {
    return GetLanguageText(key);
}

AlignSizer* Row() {
    return new AlignSizer;
}

std::string OpacityText(int32_t value) {
    return std::to_string(value) + " %";
}

} // namespace

// Climbs two parents from the edited animation to reach the character; if either is unset, the
// list holds just the no-comparison entry. That entry must stay at index 0, because
// OnCompareSelected accepts an unset animation there and treats one at a higher index as a
// heading.
std::vector<StudioComparisonEntry> StudioComparisonEntries(const TQelObjRef& edited) {
    std::vector<StudioComparisonEntry> entries{{Text("EmptyLink"), TQelObjRef()}};
    if (!edited.IsSet()) return entries;
    const TQelObjRef character = edited.GetParent().IsSet() ? edited.GetParent().GetParent() : TQelObjRef();
    if (!character.IsSet()) return entries;
    std::vector<TQelObjRef> outfits;
    character.GetLinks(XmlId::CharacterOutfits, 1, outfits);
    // The heading's parts are inserted as text, never used as a format.
    const std::string outfitWord = Text("Outfit");
    for (const TQelObjRef& outfit : outfits) {
        entries.push_back({"--- " + outfitWord + ": " + outfit.GetName().ToStdString() + " ---", TQelObjRef()});
        for (int32_t field : {XmlId::OutfitWalkAnimations, XmlId::OutfitStandingAnimations, XmlId::OutfitTalkAnimations,
                              XmlId::OutfitRandomAnimations, XmlId::OutfitCharacterAnimations}) {
            std::vector<TQelObjRef> animations;
            outfit.GetLinks(field, 1, animations);
            // The edited animation is skipped in whichever outfit links it, while the heading
            // stays even when nothing follows it. With one outfit linking the edited animation and
            // one other, the result is three entries: the empty one at 0, the heading at 1 and the
            // other animation at 2.
            for (const TQelObjRef& animation : animations)
                if (animation != edited) entries.push_back({animation.GetName().ToStdString(), animation});
        }
    }
    return entries;
}

DlgAnimationStudio::DlgAnimationStudio(BaseContainer* over) : Dialog(Text("AnimationStudioTitle")), root(over) {
    BuildLayout();
}

DlgAnimationStudio::~DlgAnimationStudio() {
    StopAnimations();
}

// Stores each button's id under its PlayButton value, so OnPlayButton and GetButtonId can find it
// later. The comparison toolbar gets no centre button, and its slot keeps the initial -1.
Toolbar* DlgAnimationStudio::BuildPlaybackToolbar(bool forEdited) {
    auto* toolbar = new Toolbar(0, "toolbar");
    const struct {
        PlayButton button;
        const char* icon;
        const char* tooltip;
        int32_t kind;
    } buttons[] = {
        {kFirst, "toolbar_anim/anim_seekfirst", "AnimationSeekFirstFrameTip", Toolbar::kPush},
        {kPrevious, "toolbar_anim/anim_steprewind", "AnimationSeekPrevFrameTip", Toolbar::kPush},
        {kPlay, "toolbar_anim/anim_play", "AnimationPlayTip", Toolbar::kToggle},
        {kNext, "toolbar_anim/anim_stepforward", "AnimationSeekNextFrameTip", Toolbar::kPush},
        {kLast, "toolbar_anim/anim_seeklast", "AnimationSeekLastFrameTip", Toolbar::kPush},
        {kCentre, "toolbar_anim/anim_feetcentre", "AnimationCenterTip", Toolbar::kToggle},
    };
    int32_t* ids = forEdited ? editedButtons : comparisonButtons;
    for (const auto& b : buttons) {
        if (b.button == kCentre && !forEdited) continue;
        const int32_t id = toolbar->AddButton(b.kind, ControlIconPath(b.icon),
                                              ControlIconPath(std::string(b.icon) + "_disabled"), Text(b.tooltip), 0,
                                              false);
        ids[b.button] = id;
        // The callback outlives the local table, so it copies the button value instead of
        // referring to the table entry.
        toolbar->GetButtonCallbacks(id).push_back(
            [this, forEdited, button = b.button] { OnPlayButton(forEdited, button); });
        EnableCondition& condition = toolbar->GetButtonEnabledCondition(id);
        condition.inUse = true;
        // Evaluated when the toolbar asks, not now: edited is still null while the layout is
        // built, and the buttons follow it later. The comparison's buttons stay enabled even
        // without a comparison; OnPlayButton ignores the click then.
        if (forEdited) condition.callback = [this] { return edited != nullptr; };
        else condition.callback = [] { return true; };
    }
    return toolbar;
}

void DlgAnimationStudio::BuildLayout() {
    auto* outer = new AlignSizer;
    SetContentSizer(outer);
    auto* editor = new Container("editor");
    outer->Add(editor);
    auto* column = new AlignSizer;
    column->vertical = 1;
    editor->SetSizer(column);

    // Created before the toolbar above it, because the event labels and the zoom callbacks need
    // the pointer.
    paintBox = new TPaintBox;
    auto* viewBar = new Toolbar(0, "toolbar");
    viewBar->AddSeparator();
    viewBar->AddComponent(new EventLabelCtrl(paintBox, u"CursorPositionChanged"), 0, -1);
    const struct {
        const char* tooltip;
        const char* icon;
        int32_t mode;
    } zooms[] = {{"ZoomInButton", "toolbar/zoomin", 1},
                 {"ZoomOriginalButton", "toolbar/zoomoriginal", 0},
                 {"ZoomOutButton", "toolbar/zoomout", -1}};
    for (const auto& zoom : zooms) {
        const int32_t id = viewBar->AddButton(Toolbar::kPush, ControlIconPath(zoom.icon), "", Text(zoom.tooltip), 0, false);
        viewBar->GetButtonCallbacks(id).push_back([this, mode = zoom.mode] { paintBox->ZoomStep(mode); });
    }
    viewBar->AddComponent(new EventLabelCtrl(paintBox, u"ZoomChanged"), 0, -1);
    // A nested sizer learns its owner when it is added: add it before its items.
    AlignSizer* line1 = Row();
    column->AddSizer(line1);
    line1->Add(viewBar);
    column->Add(paintBox);

    editedToolbar = BuildPlaybackToolbar(true);
    comparisonToolbar = BuildPlaybackToolbar(false);
    comparisonList = new ComboBox;
    AlignSizer* line3 = Row();
    column->AddSizer(line3);
    line3->Add(new Label(Text("AnimationStudioAnim1")));
    line3->Add(editedToolbar);
    line3->Add(new Label(Text("AnimationStudioCompare")));
    line3->Add(comparisonList);
    line3->Add(new Label(Text("AnimationStudioAnim2")));
    line3->Add(comparisonToolbar);

    editedOpacity = new Spinner(100, 0, 100);
    comparisonOpacity = new Spinner(100, 0, 100);
    editedOpacityLabel = new Label("100%");
    comparisonOpacityLabel = new Label("100%");
    // The init-capture copies the label pointer: a structured binding cannot be captured directly
    // in C++17, and a reference would dangle after the loop.
    for (auto [spinner, label] : {std::pair{editedOpacity, editedOpacityLabel},
                                  std::pair{comparisonOpacity, comparisonOpacityLabel}})
        spinner->valueCallbacks.push_back([label = label](int32_t value) { label->SetText(OpacityText(value)); });
    auto* ok = new Button(Text("OK"));
    auto* cancel = new Button("&Cancel");
    // The codes 1 and 0 are what ShowModal turns into the ok flag of its caller.
    ok->clickCallbacks.push_back([this] { Close(1); });
    cancel->clickCallbacks.push_back([this] { Close(0); });
    AlignSizer* line4 = Row();
    column->AddSizer(line4);
    line4->Add(new Label(Text("AnimationStudioVisibility")));
    line4->Add(new Label(Text("AnimationStudioAnim1")));
    line4->Add(editedOpacity);
    line4->Add(editedOpacityLabel);
    line4->Add(new Label(Text("AnimationStudioAnim2")));
    line4->Add(comparisonOpacity);
    line4->Add(comparisonOpacityLabel);
    line4->Add(new EmptySpace(10000, 10));
    line4->Add(ok);
    line4->Add(cancel);

    comparisonList->OnSelectionChanged.push_back([this](int32_t) { OnCompareSelected(); });
    paintBox->ClearHighlight();
    paintBox->SetCanvasSize(-1, -1);
    paintBox->SetFlagA(true);
    // The void pointer must be cast back to exactly the type it was made from. The class has two
    // bases, so casting it to one of them instead could give a wrong address.
    paintBox->SetPaintCallback([](void* data) { static_cast<DlgAnimationStudio*>(data)->PaintAnimations(); }, this);
    for (uint32_t type : {kEventLeftDown, kEventLeftUp, kEventMouseMove})
        paintBox->Bind(int32_t(type), [this](Event* event) { return OnCanvasEvent(event); });
}

// Keeps the pointer without owning it. A null animation leaves the list with its first entry alone
// and the cross and saved frame as they were.
void DlgAnimationStudio::SetAnimation(TEditableAnimation* animation) {
    edited = animation;
    const TQelObjRef object = edited ? edited->GetAnimationObject() : TQelObjRef();
    entries = StudioComparisonEntries(object);
    comparisonList->Clear();
    for (size_t i = 0; i < entries.size(); ++i)
        comparisonList->Append(entries[i].text);
    if (edited) {
        // Stepping and playing change the frame of the caller's own animation, so StopAnimations
        // needs this index to put it back.
        savedFrame = edited->GetCurrentSpriteIndex();
        const wxPoint centre = object.GetPoint(XmlId::AnimationCenter);
        crossX = float(centre.x);
        crossY = float(centre.y);
    }
    comparisonList->SetSelection(0);
    lastComparisonIndex = 0;
}

// Returns the cross with its fractions; the painted lines use whole coordinates instead.
void DlgAnimationStudio::GetCenterPoint(float& x, float& y) const {
    x = crossX;
    y = crossY;
}

// Leaves a tenth of the root free on each side: a root of 1000 by 800 gives a dialog at 100, 80
// with a size of 800 by 640. Without a root nothing opens and onClose is not called.
void DlgAnimationStudio::ShowModal(std::function<void(bool ok)> onClose) {
    if (!root) return;
    const TRectF area = root->GetRect();
    SetRect({area.width * 0.1f, area.height * 0.1f, area.width * 0.8f, area.height * 0.8f});
    Dialog::ShowModal(root, [onClose = std::move(onClose)](int32_t result) {
        if (onClose) onClose(result == 1);
    });
}

void DlgAnimationStudio::DeleteComparison() {
    // The cache is keyed by picture address, so it must not outlast the comparison's pictures: a
    // new picture at a reused address would be drawn with the old image. The edited animation's
    // entries go too and are rebuilt on the next paint.
    drawables.clear();
    // The comparison plays on the state object, so it is destroyed before that object is removed
    // from the game.
    comparison.reset();
    // The state object belongs to the comparison alone: it goes with it.
    if (comparisonState.IsSet())
        if (TQuelvarineGame* game = GetEditorGame()) game->RemoveObject(comparisonState);
    comparisonState = TQelObjRef();
}

// Runs from End and again from the destructor. Clearing edited makes the second run skip an
// animation that its owner may have deleted since.
void DlgAnimationStudio::StopAnimations() {
    if (comparisonList) comparisonList->Clear();
    entries.clear();
    if (edited) {
        edited->state.SetBool(XmlId::AnimationActive, false, TQuelvarineObject::kStoreAndNotify);
        edited->SetCurrentFrame(savedFrame);
        edited = nullptr;
    }
    DeleteComparison();
}

void DlgAnimationStudio::OnCompareSelected() {
    const int32_t k = comparisonList->GetSelection();
    // Reselecting the current entry keeps the running comparison. The check also ends any repeated
    // call that resetting the selection below might cause.
    if (k == lastComparisonIndex || k < 0 || size_t(k) >= entries.size()) return;
    // A heading cannot be played, so the list jumps back to the last valid entry. With entry 3
    // chosen, a click on the heading at 1 selects 3 again and the comparison goes on undisturbed.
    if (k != 0 && !entries[size_t(k)].animation.IsSet()) {
        comparisonList->SetSelection(lastComparisonIndex);
        return;
    }
    lastComparisonIndex = k;
    // Removes the old comparison before a new one is built, since there is one comparisonState to
    // remember. For entry 0 this is the whole job: chosen is unset and nothing replaces it.
    DeleteComparison();
    const TQelObjRef chosen = entries[size_t(k)].animation;
    TQuelvarineGame* game = GetEditorGame();
    if (chosen.IsSet() && game) {
        TQelObjRef played = chosen;
        // A set mirror link means the frames come from another animation. The temporary animation
        // is filled from both and is the one played, while the state object below is still created
        // for the chosen one.
        const TQelObjRef source = chosen.GetLink(XmlId::AnimationMirror);
        if (source.IsSet()) {
            played = GetTempMirroredAnimation(*game);
            FillTempMirroredAnimation(played, chosen, source);
        }
        comparisonState = game->CreateActiveObject(TableId::ActiveAnimations, chosen);
        if (played.IsSet() && comparisonState.IsSet()) {
            comparison = std::make_unique<TEditableAnimation>(comparisonState, played);
            comparison->SetCurrentFrame(0);
        }
    }
    // A new comparison has not been started, so the next press of play must take the Start path
    // and the toggle must show it as stopped.
    comparisonPaused = false;
    if (comparisonButtons[kPlay] >= 0) comparisonToolbar->SetButtonChecked(comparisonButtons[kPlay], false);
}

// Switching off clears the active flag and remembers the pause; switching on again just sets the
// flag, so the animation is not started anew. On, off, on therefore means Start, pause, resume.
// The paused flag is not cleared here; for the comparison, OnCompareSelected does that.
void DlgAnimationStudio::Play(TEditableAnimation& animation, bool on, bool& paused, bool preload) {
    if (!on) {
        animation.state.SetBool(XmlId::AnimationActive, false, TQuelvarineObject::kStoreAndNotify);
        paused = true;
    } else if (paused) {
        animation.state.SetBool(XmlId::AnimationActive, true, TQuelvarineObject::kStoreAndNotify);
    } else {
        if (preload) animation.LoadFrames();
        animation.Start(false, 100.0f);
    }
}

void DlgAnimationStudio::OnPlayButton(bool forEdited, PlayButton button) {
    // Handled before the animation is looked up, as it switches a mode of the canvas and needs no
    // animation. The button exists on the edited toolbar alone, hence the fixed toolbar.
    if (button == kCentre) {
        centreMode = editedToolbar->IsButtonChecked(editedButtons[kCentre]);
        if (centreMode) paintBox->SetFocus();
        return;
    }
    TEditableAnimation* animation = forEdited ? edited : comparison.get();
    if (!animation) return;
    switch (button) {
    case kFirst:
        animation->FirstFrame();
        break;
    case kPrevious:
        animation->PreviousFrame();
        break;
    case kNext:
        animation->NextFrame();
        break;
    case kLast:
        animation->LastFrame();
        break;
    case kPlay: {
        Toolbar* toolbar = forEdited ? editedToolbar : comparisonToolbar;
        const int32_t id = forEdited ? editedButtons[kPlay] : comparisonButtons[kPlay];
        // The callback runs after the click, so the toggle already shows the wanted state. Frames
        // are preloaded for the comparison but not for the edited animation.
        Play(*animation, toolbar->IsButtonChecked(id), forEdited ? editedPaused : comparisonPaused, !forEdited);
        break;
    }
    default:
        break;
    }
}

// A press in centre mode moves the cross at once and later moves drag it. ScreenToCanvas converts
// the point in place, so the cross is kept in canvas coordinates whatever the zoom. Releasing the
// button ends the drag even if centre mode was switched off meanwhile.
bool DlgAnimationStudio::OnCanvasEvent(Event* event) {
    FloatPoint at{float(event->x), float(event->y)};
    if (event->type == kEventLeftDown) {
        paintBox->SetFocus();
        if (edited && centreMode) {
            draggingCross = true;
            paintBox->ScreenToCanvas(at);
            crossX = at.x;
            crossY = at.y;
        }
    } else if (event->type == kEventMouseMove) {
        if (draggingCross && centreMode) {
            paintBox->ScreenToCanvas(at);
            crossX = at.x;
            crossY = at.y;
        }
    } else if (event->type == kEventLeftUp) {
        draggingCross = false;
    }
    return false;
}

void DlgAnimationStudio::DrawFrame(AnimationPicture& frame, float x, float y, float alpha) {
    // Building a TPictureIO for every paint is avoided by keeping one per picture until
    // DeleteComparison.
    auto found = std::find_if(drawables.begin(), drawables.end(), [&](const auto& entry) { return entry.first == &frame; });
    if (found == drawables.end()) {
        drawables.emplace_back(&frame, std::make_unique<TPictureIO>(frame.GetSprite(), false));
        // Adding an element can move the vector's storage, so the iterator is taken afresh.
        found = drawables.end() - 1;
    }
    Matrix3 transform;
    paintBox->GetTransform(transform);
    paintBox->DrawPicture(transform, *found->second, FloatPoint{x, y}, 0xFFFFFF, alpha, nullptr);
}

void DlgAnimationStudio::PaintAnimations() {
    if (comparison) {
        // Stepping is tied to painting: each paint steps the animation before asking for its
        // picture. The comparison comes first, so the edited animation is drawn over it.
        comparison->StepFrame(false);
        if (AnimationPicture* frame = comparison->GetCurrentPicture()) {
            const TSprite& sprite = frame->GetSprite();
            const wxPoint c = comparison->GetAnimationObject().GetPoint(XmlId::AnimationCenter);
            const wxPoint& p = sprite.GetPosition();
            // Puts the comparison's centre on the cross. With the cross at 200, the sprite at 30
            // and the centre at 50, x is 180.
            float x = crossX + float(p.x - c.x);
            const float y = crossY + float(p.y - c.y);
            // With this flag the sprite's extent is reflected about the centre, which needs its
            // width. In the example above a width of 60 gives 50 - 30 - 60 + 200 = 160, so a span
            // of 180 to 240 becomes 160 to 220.
            if (sprite.GetFlag2()) x = float(c.x - p.x - sprite.GetWidth()) + crossX;
            DrawFrame(*frame, x, y, float(comparisonOpacity->GetValue()) / 100.0f);
        }
    }
    if (edited) {
        edited->StepFrame(false);
        if (AnimationPicture* frame = edited->GetCurrentPicture()) {
            const wxPoint& p = frame->GetSprite().GetPosition();
            // Drawn at the sprite's own position, independent of the cross: dragging the cross
            // shifts the comparison against a fixed edited animation.
            DrawFrame(*frame, float(p.x), float(p.y), float(editedOpacity->GetValue()) / 100.0f);
        }
        const uint32_t colour1 = ReadCanvasColor(u"General/ActiveColor1", 0xFFFFFF);
        const uint32_t colour2 = ReadCanvasColor(u"General/ActiveColor2", 0x000000);
        const float w = rect.width, h = rect.height;
        // Fractions are cut off, so a cross at 10.7 is drawn at 10; the stored value keeps them.
        const float x = float(int32_t(crossX)), y = float(int32_t(crossY));
        paintBox->DrawLine(FloatPoint{0, y}, FloatPoint{w, y}, colour1, colour2);
        paintBox->DrawLine(FloatPoint{x, 0}, FloatPoint{x, h}, colour1, colour2);
    }
}

void InstallAnimationStudio(std::function<BaseContainer*()> currentRoot) {
    // The root is asked for on each call of the factory, not at installation, so it may change in
    // between. An empty function or a null root yields no dialog. The new dialog is handed out as
    // a raw pointer and not kept here.
    SetAnimationStudioFactory([currentRoot = std::move(currentRoot)]() -> IAnimationStudioDialog* {
        BaseContainer* root = currentRoot ? currentRoot() : nullptr;
        return root ? new DlgAnimationStudio(root) : nullptr;
    });
}
