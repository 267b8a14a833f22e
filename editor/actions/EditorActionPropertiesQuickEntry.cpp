// Quick entry (Enter in the part list adds a part and types its command, with a list of
// suggestions under the row) and drag-to-link (a drag from the add button onto any object
// offers the commands that may link it).
#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/actions/ActionPartDefinitions.h"
#include "editor/actions/ActionPartLinkOffers.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/controls/ObjectAtPoint.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TActionDataProvider.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TXMLElement.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "platform/Event.h"
#include "platform/TRect.h"
#include "script/commands/TCommand.h"

namespace {

// The command a quickly added part carries until a suggestion or the typed text replaces it.
constexpr int32_t kQuickEntryCommand = 23;
constexpr float kMaxSuggestionHeight = 200;
// The lowest byte is the red part, so this is pure red.
constexpr uint32_t kDropTargetColor = 0x0000FF;
constexpr uint32_t kDragLineColor = 0x0080FF; // red 1, green 0.5, blue 0
// Differs from an empty field, so the first UpdateSuggestions after the start does not take "" for
// unchanged text and fills the list.
constexpr const char* kUnsetQuickEntryText = "___";

// The ids of the definitions whose display texts hold every word, and those texts.
void MatchDefinitions(const std::string& typed, std::vector<int32_t>& ids, std::vector<std::string>& texts) {
    // Both vectors grow in step, so index n of one belongs to index n of the other. Nothing is
    // cleared here: the callers pass empty vectors.
    const std::vector<wxString> words = SplitSearchWords(typed);
    for (const TXMLElement* definition : ActionPartDefinitionList()) {
        const std::string text = ActionPartDisplayText(*definition);
        if (!MatchesAllWords(text, words)) continue;
        ids.push_back(definition->GetInt("id", 0));
        texts.push_back(text);
    }
}

} // namespace

// suggestionRoot doubles as the sign that the list is open. It is emptied here, so closing twice
// does no harm.
void EditorActionProperties::CloseSuggestions() {
    // A list still there is shown by a live window: a window deletes its layers first.
    if (suggestionRoot && suggestionList) suggestionRoot->ClosePopup(suggestionList);
    suggestionRoot = nullptr;
}

void EditorActionProperties::StartQuickEntry() {
    // The insertion point and the row are read before the part exists, because both describe where
    // the user stood.
    const TQelObjRef target = PartAfterCurrentRow();
    const int64_t current = provider->GetSelectedRow();
    const TQelObjRef part = CreatePart(kQuickEntryCommand, target);
    if (part.IsEmpty()) return;
    // The new part's notifications arrive now, not in the middle of the typing.
    FlushLinkNotifications();
    // The part needs a row of its own before that row can be selected and edited.
    RebuildPartList(TObjectId(), false);
    part.SetName(TUtf8String(""));
    // The new part is expected one row below the old selection. With row 2 selected and 5 rows
    // after the rebuild, row 3 is edited; with row 4 selected, min(5, 4) keeps row 4. Without a
    // selection the last row is taken.
    const int64_t last = int64_t(provider->GetRows().size()) - 1;
    partList->ClearSelection();
    partList->ToggleSelection(current == -1 ? last : std::min(current + 1, last), false);
    // The provider allows editing just for the moment in which this edit begins.
    provider->editable = true;
    partList->BeginEdit();
    provider->editable = false;
    if (BaseContainer* root = GetRoot()) {
        root->ShowPopup(suggestionList);
        // The window is remembered so that CloseSuggestions closes the popup in the window that
        // opened it.
        suggestionRoot = root;
    }
    lastQuickEntryText = kUnsetQuickEntryText;
}

void EditorActionProperties::UpdateSuggestions() {
    const std::string typed = partList->GetEditor().GetText();
    // Unchanged text stops here. Going on would also put the selection back on the first row and
    // undo a move through the list.
    if (typed == lastQuickEntryText) return;
    lastQuickEntryText = typed;
    std::vector<int32_t> ids;
    std::vector<std::string> texts;
    MatchDefinitions(typed, ids, texts);
    suggestionProvider->SetItems(texts);
    // Fitted to the new items first, as the preferred height read next depends on them.
    suggestionList->Fit();
    const float height = std::min(suggestionList->GetPreferredSize().second, kMaxSuggestionHeight);

    int32_t left = 0, top = 0;
    partList->LocalToGlobal(left, top);
    const int64_t edited = partList->GetSelection();
    const float rowTop = float(top + partList->GetRowOffset(edited));
    const float rowBottom = rowTop + float(partList->GetRowHeight());
    BaseContainer* root = GetRoot();
    const float windowHeight = root ? root->GetRect().height : 0;
    // The list goes below the row if it ends above the window's lower edge, otherwise above the
    // row. In a window 600 high, a list of 120 under a row ending at 450 fits (570); for a row
    // from 480 to 500 it would reach 620, so it starts at 360.
    const float y = windowHeight > rowBottom + height ? rowBottom : rowTop - height;
    suggestionList->SetRect({float(left), y, partList->GetRect().width, height});
    suggestionList->Layout();
    // Assigning replaces the callback of the previous text. The lambda holds its own copy of the
    // ids, which is why the vector may be moved away only afterwards.
    suggestionProvider->selectionCallbacks = {[this, ids](int64_t row) {
        if (row >= 0 && size_t(row) < ids.size()) ApplySuggestionId(ids[size_t(row)]);
    }};
    suggestionIds = std::move(ids);
    suggestionList->SetSelection(0);
}

// Takes a row of the list last shown; a row outside it, as with no match at all, is ignored.
void EditorActionProperties::ApplySuggestion(int64_t index) {
    if (index < 0 || size_t(index) >= suggestionIds.size()) return;
    ApplySuggestionId(suggestionIds[size_t(index)]);
}

void EditorActionProperties::ApplySuggestionId(int32_t commandId) {
    // Keys being forwarded must not count as a choice, and a choice that comes after the edit has
    // ended has no row left to change.
    if (forwardingKeys || !partList->IsEditing()) return;
    // The edit ends before the rebuild below renews the rows it belongs to.
    partList->StopEditing();
    const int64_t row = partList->GetSelection();
    const TQelObjRef part = row >= 0 ? provider->GetObject(row) : TQelObjRef();
    if (!part.IsEmpty() && part.GetInt(XmlId::ActionPartCommand) != commandId) {
        partPage->SetCommand(part, commandId, true);
        RebuildPartList(TObjectId(), false);
    }
    CloseSuggestions();
}

// Uses the first match in definition order, not the row highlighted in the list. Text without a
// match leaves the part's command as it is, but the popup is closed in either case.
void EditorActionProperties::ConfirmTypedText(uint64_t row, const std::string& text) {
    CloseSuggestions();
    std::vector<int32_t> ids;
    std::vector<std::string> texts;
    MatchDefinitions(text, ids, texts);
    const TQelObjRef part = row < provider->GetRows().size() ? provider->GetRows()[row] : TQelObjRef();
    if (ids.empty() || part.IsEmpty()) return;
    if (part.GetInt(XmlId::ActionPartCommand) != ids.front()) {
        partPage->SetCommand(part, ids.front(), true);
        RebuildPartList(TObjectId(), false);
    }
}

// Capture begins with the press, so moves keep arriving outside the button and draw the link line.
// The release decides between a click and a drop. True means the event is used up here.
bool EditorActionProperties::HandleAddButtonMouse(Event* event) {
    BaseContainer* root = GetRoot();
    if (event->type == kEventLeftDown) {
        addButton->CaptureMouse();
        return true;
    }
    if (event->type == kEventMouseMove) {
        if (!addButton->HasMouseCapture() || !root) return true;
        // The line starts at the button's centre; both ends are converted to window coordinates,
        // in which the overlay paints.
        int32_t cx = int32_t(addButton->GetRect().width / 2), cy = int32_t(addButton->GetRect().height / 2);
        addButton->LocalToGlobal(cx, cy);
        int32_t px = event->x, py = event->y;
        addButton->LocalToGlobal(px, py);
        TRectF targetRect{};
        const TQelObjRef target = GetObjectAtPoint(root, float(px), float(py), targetRect);
        // Everything is captured by value, because the painter runs after this call has returned.
        // The button is the key under which the release removes it.
        root->SetOverlayPainter(addButton, [cx, cy, px, py, target, targetRect] {
            GuiGraphics* graphics = GetGuiGraphics();
            if (!graphics) return;
            const float midX = float((cx + px) / 2), midY = float((cy + py) / 2);
            // A twentieth of the line's length, turned by a right angle, gives the line a slight S
            // shape. From (0,0) to (200,0) the offset is (0,-10), so the inner points are
            // (100,-10) and (100,10).
            const float vx = 0.05f * float(py - cy), vy = 0.05f * float(cx - px);
            const TPointF points[] = {
                {float(cx), float(cy)}, {midX + vx, midY + vy}, {midX - vx, midY - vy}, {float(px), float(py)}};
            // The line narrows from 10 to 7 pixels.
            const float widths[] = {10, 9, 8, 7};
            graphics->DrawPolyline(points, widths, 4, kDragLineColor, 1.0f);
            if (target.IsEmpty()) return;
            graphics->FillRect(TRect(int32_t(targetRect.x), int32_t(targetRect.y), int32_t(targetRect.width),
                                     int32_t(targetRect.height)),
                               kDropTargetColor, 0.3f);
        });
        return true;
    }
    if (event->type != kEventLeftUp) return false;
    // Removed before any of the returns below, so no way of ending the drag leaves the line on
    // screen.
    if (root) root->RemoveOverlayPainter(addButton);
    addButton->ReleaseMouse();
    const auto [width, height] = addButton->GetSize();
    // A release over the button is an ordinary click and is left unhandled here. The coordinates
    // are relative to the button, hence the comparison with 0 and its size.
    if (event->x >= 0 && event->x < width && event->y >= 0 && event->y < height) return false;
    int32_t x = event->x, y = event->y;
    addButton->LocalToGlobal(x, y);
    TRectF rect{};
    const TQelObjRef object = root ? GetObjectAtPoint(root, float(x), float(y), rect) : TQelObjRef();
    if (object.IsEmpty()) return true;
    TQuelvarineGame* game = GetEditorGame();
    const int32_t customCount = game ? game->GetGameObject().GetListCount(XmlId::GameCustomActionParts) : 0;
    // A window is certain here: without one the object would be empty and the method would have
    // returned.
    root->PopupMenu(CreateLinkMenu(object, customCount));
    return true;
}

// Entries follow the order of the offers. An offer whose command has no definition adds none.
Menu* EditorActionProperties::CreateLinkMenu(const TQelObjRef& object, int32_t customCount) {
    auto* menu = new Menu("", "", 0);
    for (const ActionPartLinkOffer& offer : GetActionPartLinkOffers(object, customCount))
        for (const TXMLElement* definition : ActionPartDefinitionList()) {
            if (definition->GetInt("id", -1) != offer.commandId) continue;
            const int32_t item = menu->AddItem(ActionPartDisplayText(*definition), "");
            menu->GetItemCallbacks(item).push_back(
                [this, object, offer] { CreateLinkedActionPart(object, offer.commandId, offer.altLink); });
        }
    return menu;
}

void EditorActionProperties::CreateLinkedActionPart(const TQelObjRef& object, int32_t commandId, bool altLink) {
    const TQelObjRef part = AddActionPart(true);
    if (part.IsEmpty()) return;
    // The creation's group is closed; the command change and the link join it again.
    partPage->SetCommand(part, commandId, true);
    FlushLinkNotifications();
    // altLink picks which of the part's two link fields receives the object.
    ExecSetValueLink(part, altLink ? XmlId::ActionPartAltLink : XmlId::ActionPartLink, object, TCommand::kGroupLast,
                     wxString());
}
