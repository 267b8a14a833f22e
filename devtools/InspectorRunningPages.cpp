// The pages of what is running: active actions with their parts, running animations with a
// preview, texture pages, and the sound system's sounds, buses and mixers.
#include <memory>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "devtools/InspectorPages.h"
#include "devtools/OverrideableComponent.h"
#include "devtools/QelObjProvider.h"
#include "devtools/SearchableQelObjProvider.h"
#include "devtools/SoundDataProvider.h"
#include "devtools/TDebugInspector.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Container.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/AnimationListings.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TGAnimation.h"

namespace {

// Asks the game afresh on each call, so the page's hook sees actions that started or ended since.
std::vector<TQelObjRef> ListActiveActions(TGameControl& control) {
    std::vector<TQelObjRef> actions;
    control.GetGame().GetObjects(TableId::ActiveActions, actions, false);
    return actions;
}

std::vector<std::string> RunningAnimationNames() {
    // A null entry becomes an empty row instead of being skipped, so row numbers stay equal to
    // positions in the running list.
    std::vector<std::string> names;
    for (const auto& animation : GetRunningAnimations())
        names.push_back(animation ? animation->GetAnimationObject().GetName().CStr() : "");
    return names;
}

// Rows are plain indices from 0, so the selected row is also the slot to draw.
std::vector<std::string> TexturePageNumbers() {
    std::vector<std::string> numbers;
    for (size_t i = 0; i < TexturePages().size(); ++i)
        numbers.push_back(std::to_string(i));
    return numbers;
}

// A list on the left (200 wide) and a preview with a label below it on the right; the
// selected row lives in a cell the preview frees when it goes.
struct PreviewPage {
    StringVecDataProvider* rows = nullptr;
    ListBox* list = nullptr;
    OverrideableComponent* preview = nullptr;
    Label* label = nullptr;
    // A pointer, because this struct is copied into the drawing lambdas and each copy must see the
    // row that the list callback writes.
    int32_t* selection = nullptr;
};

// Builds the part that the animation and texture pages share. The caller fills the rows and sets
// onDraw; the callback here only records the chosen row, and the next draw picks it up.
PreviewPage BuildPreviewPage(InspectorPage& page, const char* labelText) {
    PreviewPage built;
    AlignSizer* left = AddSizer(*page.sizer, 1);
    built.rows = new StringVecDataProvider;
    built.list = AddList(*left, built.rows);
    built.list->GetParent()->SetPreferredSize(200, kUnsetSize);
    AlignSizer* right = AddSizer(*page.sizer, 1);
    built.preview = new OverrideableComponent;
    right->Add(built.preview);
    built.label = new Label(labelText);
    right->Add(built.label);
    // Starts at 0, so the first row is previewed before anything is selected.
    int32_t* cell = new int32_t(0);
    built.selection = cell;
    // The cell is valid only as long as the preview exists, so nothing may read or write it after
    // that.
    built.preview->onDestroy = [cell] { delete cell; };
    built.rows->selectionCallbacks.push_back([cell](int64_t row) { *cell = int32_t(row); });
    return built;
}

// The preview's place on the screen, truncated.
wxPoint PreviewOrigin() {
    const GuiDrawOrigin& origin = DrawOrigin();
    return {int32_t(origin.x), int32_t(origin.y)};
}

// Each line ends in a line break, the last one too; no lines give an empty text.
std::string JoinLines(const std::vector<wxString>& lines) {
    std::string text;
    for (const wxString& line : lines)
        text += line.ToUtf8() + "\n";
    return text;
}

} // namespace

// Shows the active actions on the left and the parts of the selected one on the right, with its
// current part highlighted. The hook runs the selection callback again each time, so the highlight
// moves on as the action does.
void ShowActionsPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 8, 0);
    TGameControl& control = ControlOf(context);
    AlignSizer* left = AddSizer(*page.sizer, 1);
    auto* actions = new SearchableQelObjProvider;
    ListBox* actionList = AddList(*left, actions);
    actions->SetObjects(ListActiveActions(control), nullptr);
    AlignSizer* right = AddSizer(*page.sizer, 1);
    auto* parts = new QelObjProvider;
    ListBox* partList = AddList(*right, parts);
    actions->selectionCallbacks.push_back([parts, partList](TQelObjRef active) {
        // With no action selected the parts list stays as it was, instead of being emptied.
        if (!active.IsSet()) return;
        // The parts belong to the saved action that the active one links to, so they are reached
        // in two steps; the part index is read from the active action itself.
        parts->objects = SortedLinks(active.GetLink(XmlId::ActionSavedObject), XmlId::ActionActionParts);
        partList->InvalidateItem(-1);
        parts->highlighted = active.GetInt(XmlId::ActionActionPartIndex);
    });
    // An empty list has no row 0 to select.
    if (!actions->objects.empty()) actionList->ToggleSelection(0, true);
    EndInspectorPage(context, page, [&control, actions] {
        // The objects are renewed before the callback runs, so that the selected object comes from
        // the current list.
        actions->SetObjects(ListActiveActions(control), nullptr);
        InvokeCallbacksWithObject(actions->selectionCallbacks, actions->GetSelectedObject());
    });
}

// The hook renews the names, while the preview and its label are renewed at each draw.
void ShowAnimationsPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 10, 0);
    PreviewPage built = BuildPreviewPage(page, "\n\n\n\n\n\n");
    built.rows->SetItems(RunningAnimationNames());
    GraphicsInterface* renderer = context.inspector->GetRenderer();
    built.preview->onDraw = [built, renderer] {
        const int32_t count = GetAnimationCount();
        // Animations can end between two draws. With row 4 chosen and only 3 left, the selection
        // becomes 2, the last one.
        if (*built.selection >= count) *built.selection = count - 1;
        std::vector<wxString> lines;
        built.preview->PushClip();
        // Without a renderer nothing is drawn and the lines stay empty, but the clip is still
        // pushed and popped in pairs.
        if (renderer)
            DrawAnimationPreview(*renderer, *built.selection, PreviewOrigin(), 0xFF0000, 0.6f, lines, true);
        if (BaseContainer* root = built.preview->GetRoot()) root->PopClipRect();
        built.label->SetText(JoinLines(lines));
        // The number of lines can differ from one draw to the next, so the surrounding layout is
        // done again.
        if (built.label->GetParent()) built.label->GetParent()->Layout();
    };
    EndInspectorPage(context, page, [built] {
        built.rows->SetItems(RunningAnimationNames());
        built.list->InvalidateItem(-1);
    });
}

void ShowTexturesPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 11, 0);
    PreviewPage built = BuildPreviewPage(page, "\n");
    built.rows->SetItems(TexturePageNumbers());
    GraphicsInterface* renderer = context.inspector->GetRenderer();
    built.preview->onDraw = [built, renderer] {
        // Leaves before the clip is pushed, so there is nothing to pop on this path.
        if (!renderer) return;
        built.preview->PushClip();
        wxPoint at = PreviewOrigin();
        wxString description;
        // A page that went keeps the label's last text.
        const bool drawn = renderer->DrawTextureSlot(*built.selection, at, 0xFF0000, 0.6f, description, 1.0f);
        // The clip must be popped before the early return below; otherwise it would stay in force
        // for whatever is drawn next.
        if (BaseContainer* root = built.preview->GetRoot()) root->PopClipRect();
        if (!drawn) return;
        built.label->SetText(description.ToUtf8());
        if (built.label->GetParent()) built.label->GetParent()->Layout();
    };
    EndInspectorPage(context, page, [built] {
        // Texture pages can come and go while the page is open, so the numbers are built anew and
        // the whole list redrawn.
        built.rows->SetItems(TexturePageNumbers());
        built.list->InvalidateItem(-1);
    });
}

void ShowSoundsPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 9, 1);
    auto* sounds = new SoundDataProvider;
    ListBox* list = AddList(*page.sizer, sounds);
    soundengine::TSoundInterface* sound = context.inspector->GetSound();
    // The provider is not filled while the page is built; the rows appear with the first run of
    // the hook.
    EndInspectorPage(context, page, [sounds, list, sound] {
        sounds->Refill(sound);
        list->InvalidateItem(-1);
    });
}
