// The graphics tool's side of its panel: binding it, the captions, the element rows, the
// condition rows with the value spinner, and the item opacity and position fields.
#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/GraphicsToolMemory.h"
#include "editor/canvas/GraphicsToolPanel.h"
#include "editor/canvas/LanguageFormat.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/Component.h"
#include "gui/widgets/CheckListBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"

namespace {

// The label key's language text; an empty key gives an empty caption.
std::string Caption(const wxString& key) {
    return key.empty() ? std::string() : GetLanguageTextForKey(WxStringToUtf8(key));
}

std::string OpacityText(int32_t percent) {
    return FormatLanguageInts("GraphToolVisibility%d", {percent});
}

// An object named Score with 5 gives "Score = 5". FillConditionList and OnValueSpinnerChanged both
// build their text here, so a row keeps the same form when the spinner changes it.
std::string ValueRowText(const TQelObjRef& value, int32_t integer) {
    return value.GetName().ToStdString() + " = " + std::to_string(integer);
}

} // namespace

// Links tool and panel in both directions. The old panel is unlinked only while it still points at
// this tool, so a panel that another tool has taken over keeps its new link. Passing null just
// detaches.
void TGraphicsTool::AttachPanel(GraphicsToolPanel* newPanel) {
    if (panel && panel != newPanel && panel->GetLinkedTool() == this) panel->LinkTool(nullptr);
    panel = newPanel;
    if (!panel) return;
    panel->LinkTool(this);
    CheckListBox* conditions = panel->GetConditions();
    // The panel can be attached more than once, so old callbacks go first; otherwise each attach
    // would add another handler for the same selection. The new handler captures this, so the tool
    // must outlive its place in the panel's callback list.
    conditions->selectionCallbacks.clear();
    conditions->selectionCallbacks.push_back([this](int32_t) { OnConditionRowSelected(); });
    // The condition rows don't depend on the bound object, so they are filled before the empty
    // check. Everything after that check needs an object.
    FillConditionList();
    if (boundObject.IsEmpty()) return;
    // The casts give the braced list a single element type, since the getters return different
    // widget classes. Nothing in this method shows these widgets again once they are hidden.
    if (hideGeneralSettings)
        for (Component* c : {static_cast<Component*>(panel->GetVisibilityAllCaption()),
                              static_cast<Component*>(panel->GetAllVisibility()),
                              static_cast<Component*>(panel->GetAllVisibilityValue()),
                              static_cast<Component*>(panel->GetConditionsCaption()), panel->GetConditionButtons(),
                              static_cast<Component*>(panel->GetConditions())})
            if (c) c->Show(false);
    panel->GetVisibilityCaption()->SetText(Caption(labelKeys[2]));
    panel->GetVisibilityAllCaption()->SetText(Caption(labelKeys[3]));
    panel->GetAllVisibility()->SetValue(GetGlobalOpacity());
    panel->GetAllVisibilityValue()->SetText(OpacityText(GetGlobalOpacity()));
    UpdateListCaption();
    FillElementList();
    UpdatePositionFields();
}

void TGraphicsTool::UpdateListCaption() {
    if (!panel) return;
    // Key 0 is the caption for one selected item, key 1 the caption for the list over all items,
    // which selectedItem marks with a negative value.
    panel->GetElementsCaption()->SetText(Caption(labelKeys[selectedItem >= 0 ? 0 : 1]));
}

// List rows follow the order of ElementRows(), so a row number in the list is also an index into
// that sequence. Each fill starts from an empty list and takes the check marks from the items'
// flags.
void TGraphicsTool::FillElementList() {
    if (!panel) return;
    CheckListBox& list = *panel->GetElements();
    list.Clear();
    const bool all = selectedItem < 0;
    for (const ElementRow& row : ElementRows()) {
        const TGraphicsItem& item = *row.item;
        // The meaning of row.index depends on row.kind: for kind 0 it selects a sprite, whose
        // label comes from keys shared by all items, otherwise an animation of this item, which is
        // named after its state object.
        std::string text = row.kind == 0 ? GetLanguageTextForKey(spriteLabelKeys[size_t(row.index)])
                                         : item.animations[size_t(row.index)].State().GetName().ToStdString();
        // Without a selected item, rows of several items share the list, so the object's name goes
        // in front to tell equal labels apart.
        if (all) text = item.object.GetName().ToStdString() + ": " + text;
        list.AddItem(text);
        const bool shown = row.kind == 0 ? item.spriteFlags[size_t(row.index)]
                                         : item.animationFlags[size_t(row.index)];
        // The row just added is the last one, so its index is the count minus one.
        list.SetChecked(list.GetCount(false) - 1, shown);
    }
}

// Shows the position of the picked sprite or, failing that, of the picked animation. With neither,
// both fields show -1 and are disabled. The separate picked flag decides this, because the
// coordinates alone can't tell a missing element from one placed at (-1, -1).
void TGraphicsTool::UpdatePositionFields() {
    if (!panel) return;
    wxPoint position(-1, -1);
    bool picked = false;
    if (selectedItem >= 0 && size_t(selectedItem) < items.size()) {
        TGraphicsItem& item = *items[size_t(selectedItem)];
        // A sprite slot can hold null. Such a slot counts as not picked, and the animation branch
        // gets its turn.
        if (selectedSprite >= 0 && size_t(selectedSprite) < item.sprites.size() &&
            item.sprites[size_t(selectedSprite)]) {
            position = item.sprites[size_t(selectedSprite)]->GetPosition();
            picked = true;
        } else if (selectedAnimation >= 0 && size_t(selectedAnimation) < item.animations.size()) {
            position = item.animations[size_t(selectedAnimation)].animation.GetPoint(XmlId::AnimationPosition);
            picked = true;
        }
    }
    panel->GetX()->SetValue(position.x);
    panel->GetY()->SetValue(position.y);
    panel->GetX()->SetEnabled(picked);
    panel->GetY()->SetEnabled(picked);
}

// Without a valid selected item only the item's opacity control is disabled; its last value and
// caption stay as they were. With one, the overall opacity control is refreshed too.
void TGraphicsTool::ShowItemOpacity() {
    if (!panel) return;
    const bool selected = selectedItem >= 0 && size_t(selectedItem) < items.size();
    panel->GetItemVisibility()->SetEnabled(selected);
    if (!selected) return;
    const int32_t opacity = items[size_t(selectedItem)]->opacity;
    panel->GetItemVisibility()->SetValue(opacity);
    panel->GetItemVisibilityValue()->SetText(OpacityText(opacity));
    panel->GetAllVisibility()->SetEnabled(true);
    panel->GetAllVisibility()->SetValue(GetGlobalOpacity());
}

// Rebuilds the rows so that row n of the list, conditionList[n] and affectsTexts[n] describe the
// same condition. The selection is read before Clear() so that it can be put back afterwards.
void TGraphicsTool::FillConditionList() {
    if (!panel) return;
    CheckListBox& list = *panel->GetConditions();
    const int64_t selected = list.GetSelection();
    list.Clear();
    panel->affectsTexts.clear();
    for (const TQelObjRef& entry : conditionList) {
        // No record means the condition isn't overridden: a Values entry then shows 0, and any
        // other entry is left unchecked.
        const TVisibilityOverride* record = GraphicsToolMemory::FindOverride(entry.GetId());
        if (entry.GetId().table == TableId::Values) {
            list.AddItemWithoutCheckBox(ValueRowText(entry, record ? record->integer : 0));
        } else {
            list.AddItem(entry.GetName().ToStdString());
            list.SetChecked(list.GetCount(false) - 1, record && record->truth);
        }
    }
    for (size_t row = 0; row < conditionList.size(); ++row)
        UpdateAffectsText(row);
    // The same row stays selected while it exists.
    if (selected >= 0 && uint64_t(selected) < list.GetCount(false)) list.SetSelection(selected);
    // Called directly, so that the spinner matches the rebuilt list even when no selection could
    // be restored.
    OnConditionRowSelected();
}

// Builds one row's text from the objects its override has affected: with Lamp and Door it ends in
// ": Lamp, Door", and without an override nothing follows the colon. The vector grows to the full
// condition count first, so a single row can be updated on its own.
void TGraphicsTool::UpdateAffectsText(size_t row) {
    if (!panel || row >= conditionList.size()) return;
    std::vector<std::string>& texts = panel->affectsTexts;
    if (texts.size() < conditionList.size()) texts.resize(conditionList.size());
    std::string text = GetLanguageText("#Affects") + ": ";
    if (const TVisibilityOverride* record = GraphicsToolMemory::FindOverride(conditionList[row].GetId()))
        for (size_t i = 0; i < record->affected.size(); ++i)
            text += (i ? ", " : "") + record->affected[i].GetName().ToStdString();
    texts[row] = text;
}

void TGraphicsTool::OnConditionRowSelected() {
    if (!panel) return;
    const int64_t row = panel->GetConditions()->GetSelection();
    Spinner& spinner = *panel->GetTestValue();
    const bool value = row >= 0 && size_t(row) < conditionList.size() &&
                       conditionList[size_t(row)].GetId().table == TableId::Values;
    const TVisibilityOverride* record =
        value ? GraphicsToolMemory::FindOverride(conditionList[size_t(row)].GetId()) : nullptr;
    // A null record covers three cases: no valid row, a row outside the Values table, and a value
    // without an override. The spinner has nothing to edit in any of them.
    if (!record) {
        spinner.Show(false);
        return;
    }
    spinner.Show(true);
    // Showing the spinner changes what the parent has to place, so it is laid out again.
    if (Component* parentWidget = spinner.GetParent()) parentWidget->Layout();
    spinner.SetValue(record->integer);
    // The spinner may be running its callbacks now: a row kept keeps its callback.
    if (valueSpinnerRow == int32_t(row)) return;
    valueSpinnerRow = int32_t(row);
    // Clearing destroys the stored lambda, which must not happen while that lambda runs; hence the
    // early return above for an unchanged row. The new lambda holds the row by value and so
    // doesn't depend on the selection at the time of the call.
    spinner.valueCallbacks.clear();
    spinner.valueCallbacks.push_back(
        [this, row = int32_t(row)](int32_t integer) { OnValueSpinnerChanged(row, integer); });
}

// The row was captured when the callback was installed, and conditionList may have become shorter
// since, so it is checked again. Without an override for the entry, neither the row text nor the
// value changes.
void TGraphicsTool::OnValueSpinnerChanged(int32_t row, int32_t integer) {
    if (row < 0 || size_t(row) >= conditionList.size()) return;
    const TQelObjRef entry = conditionList[size_t(row)];
    if (!GraphicsToolMemory::FindOverride(entry.GetId())) return;
    // The text is built from the new integer, as the value is passed on to SetValueOverride only
    // after this.
    if (panel) panel->GetConditions()->SetItemText(uint64_t(row), ValueRowText(entry, integer));
    SetValueOverride(row, integer);
}
