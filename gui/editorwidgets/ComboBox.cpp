/*
 * Keeps a list of entries, which other boxes may share, and an index into it, and offers the
 * entries in a popup that is built with the box. Opening copies the texts into the list's rows,
 * shows the popup as a layer of the root and then places it; a choice comes back as a
 * list-selection event into the box's own HandleEvent. Edits of entries go through OwnItems, which
 * splits off a shared list first. A root may delete the popup before the box goes, so the popup's
 * destructor clears the box's pointers and the box tests popup before using it.
 */
#include "gui/editorwidgets/ComboBox.h"

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"

// The pane of the open list; a root that goes away deletes it while it is open, so it tells
// its combo box.
class ComboPopup : public ScrollPane {
public:
    ComboPopup(ComboBox* box, ListBox* list) : ScrollPane(list), owner(box) { SetName("combopopup"); }
    ~ComboPopup() override {
        // Null when the box itself is being destroyed; nothing is written back to it then.
        if (!owner) return;
        owner->popup = nullptr;
        owner->listBox = nullptr;
        owner->rows = nullptr;
    }
    ComboBox* owner;
};

ComboBox::ComboBox() : Component("combobox"), rows(new StringVecDataProvider) {
    rows->reorderable = false;
    rows->editable = false;
    listBox = new ListBox(rows);
    popup = new ComboPopup(this, listBox);
    listBox->Bind(kEventListSelection, [this](Event* event) { return HandleEvent(event); });
    listBox->SetNotifyOnEnter();
    popup->Bind(kEventFocusLost, [this](Event*) {
        BaseContainer* root = GetRoot();
        if (popup && root && root->HasLayer(popup)) {
            // Set before the popup closes, so that the mouse press that took the focus is treated
            // as closing the list and does not open it again at once.
            closedByFocusLoss = true;
            root->ClosePopup(popup);
        }
        return false;
    });
}

ComboBox::~ComboBox() {
    if (!popup) return;
    if (BaseContainer* root = GetCurrentRoot(); root && root->HasLayer(popup)) root->ClosePopup(popup);
    // Cleared before the delete, or the popup's destructor would write into a box that is half
    // destroyed.
    static_cast<ComboPopup*>(popup)->owner = nullptr;
    delete popup;
}

bool ComboBox::IsPopupOpen() const {
    BaseContainer* root = GetCurrentRoot();
    return popup && root && root->HasLayer(popup);
}

ComboBoxItems& ComboBox::OwnItems() {
    // Copies on write: with two boxes on one list the count is 2, so this box gets its own copy
    // and the other keeps the old entries.
    if (items.use_count() > 1) items = std::make_shared<ComboBoxItems>(*items);
    return *items;
}

void ComboBox::Append(const std::string& text, void* clientData) {
    if (items->empty()) selection = 0;
    OwnItems().push_back({text, clientData});
}

void ComboBox::Append(std::string&& text, void* clientData) {
    if (items->empty()) selection = 0;
    OwnItems().push_back({std::move(text), clientData});
}

// Leaves the selection alone, unlike Append: an empty box filled this way still has -1.
void ComboBox::AppendStrings(const std::vector<std::string>& texts) {
    ComboBoxItems& own = OwnItems();
    for (const std::string& text : texts)
        own.push_back({text, nullptr});
}

void ComboBox::ShareItems(std::shared_ptr<ComboBoxItems> shared) {
    // The list must not be null, as it is read on the next line.
    items = std::move(shared);
    selection = items->empty() ? -1 : 0;
}

void ComboBox::Insert(const std::string& text, int32_t index, void* clientData) {
    ComboBoxItems& own = OwnItems();
    own.insert(own.begin() + index, {text, clientData});
    // With entry 2 selected, inserting at 1 or 2 moves the selection to 3, and inserting at 3
    // leaves it. A selection of -1 stays, since an index is never below 0.
    if (selection >= index) ++selection;
}

void ComboBox::Remove(int32_t index) {
    ComboBoxItems& own = OwnItems();
    // The index must name an entry; it is not checked here. With entry 3 selected, removing entry
    // 1 makes the selection 2.
    own.erase(own.begin() + index);
    if (selection == index) {
        selection = -1;
    } else if (selection > index) {
        --selection;
    }
}

void ComboBox::Clear() {
    // A shared list is let go, not emptied for the others.
    if (items.use_count() > 1)
        items = std::make_shared<ComboBoxItems>();
    else
        items->clear();
    selection = -1;
}

int32_t ComboBox::FindClientData(const void* data) const {
    for (size_t i = 0; i < items->size(); ++i)
        if ((*items)[i].clientData == data) return int32_t(i);
    return -1;
}

void ComboBox::SetString(int32_t index, const std::string& text) {
    OwnItems()[size_t(index)].text = text;
}

void ComboBox::ChangeSelection(int32_t index) {
    selection = index;
    // The callbacks run from a copy, so one of them may add or remove callbacks without upsetting
    // the loop. The selection is already the new one when they run.
    const auto callbacks = OnSelectionChanged;
    for (const auto& callback : callbacks)
        callback(index);
}

void ComboBox::Select(int32_t index) {
    // The cast turns a negative index into a huge one (-1 becomes 4294967295), so one comparison
    // rejects both ends.
    if (uint32_t(index) < items->size()) ChangeSelection(index);
}

void ComboBox::SetSelection(int32_t index) {
    selection = index;
}

void ComboBox::SelectByText(const std::string& text) {
    for (size_t i = 0; i < items->size(); ++i) {
        if ((*items)[i].text != text) continue;
        // The loop goes on after a match, so the last of several equal texts wins; without a match
        // the selection stays.
        selection = int32_t(i);
    }
}

void ComboBox::SetFixedWidth(int32_t pixels) {
    // Scaled once, at the call: 100 at a scale of 1.5 is kept as 150.
    fixedWidth = int32_t(float(pixels) * GetUiScale());
}

void ComboBox::Fit() {
    if (fixedWidth != -1) preferredSize.first = float(fixedWidth);
    // Comes before the height, which is worked out from the font and the paddings.
    ApplySkin();
    const float height = float(font ? font->lineHeight : 0) + paddingTop + paddingBottom;
    minSize.second = preferredSize.second = height;
}

void ComboBox::Draw() {
    enableCondition.Apply(*this);
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), IsHovered(), pressed,
             HasFocus());
    PushClip();
    if (font) {
        font->textColor = IsEnabled() ? GetTextColor() : GetDisabledTextColor();
        std::string_view whole;
        // SetSelection takes any index, so it is checked here; one that names no entry draws an
        // empty field.
        if (selection != -1 && size_t(selection) < items->size()) {
            const std::string& text = (*items)[size_t(selection)].text;
            font->DrawText(origin.x + paddingLeft, origin.y + paddingTop,
                           shown.Fit(font, text, rect.width - paddingLeft - paddingRight), 1.0f, &shown.cache);
            if (shown.IsShortened()) whole = text;
        }
        SetWholeText(std::string(whole));
        // The colour was set on the font itself, which other widgets may draw with, so the default
        // font's colour is put back.
        if (const GuiFont* standard = GetDefaultFont()) font->textColor = standard->textColor;
    }
    if (BaseContainer* root = GetRoot()) root->PopClipRect();
    // The flag lasts until the next drawing, long enough for the press that closed the list; a
    // later click opens it again.
    closedByFocusLoss = false;
}

void ComboBox::PlacePopup(int32_t gx, int32_t gy) {
    BaseContainer* root = GetRoot();
    const float rowHeight = float(listBox->GetRowHeight());
    const float wanted = rowHeight * float(items->size()) + 10;
    const float rootHeight = root ? root->GetRect().height : 0;
    const auto below = float(int32_t(rootHeight - float(gy) - rect.height));
    const auto above = float(int32_t(float(gy) - 30 * GetUiScale()));
    // With 10 rows of 20 pixels wanted is 210. In a root 600 high, a field 24 high at y 500 has 76
    // below and, at scale 1, 470 above, so the list goes above, from y 290. Where neither side has
    // room for it all, the list is cut to the larger one.
    if (wanted < below || below > above) {
        popup->SetRect({float(gx), float(gy) + rect.height, rect.width, std::min(wanted, below)});
    } else {
        const float height = std::min(wanted, above);
        popup->SetRect({float(gx), float(gy) - height, rect.width, height});
    }
}

void ComboBox::OpenPopup() {
    BaseContainer* root = GetRoot();
    if (!popup || !root) return;
    pressed = true;
    Refresh();
    int32_t gx = 0, gy = 0;
    LocalToGlobal(gx, gy);
    std::vector<std::string> texts;
    texts.reserve(items->size());
    for (const ComboBoxItem& item : *items)
        texts.push_back(item.text);
    // The list takes the texts as they are now, before the opening callbacks run.
    rows->SetItems(texts);
    const auto opening = OnPopupOpening;
    RunClickCallbacks(opening);
    root->ShowPopup(popup);
    // The row height is known once the list has its skin.
    listBox->Layout();
    // Needs the row height, so it must follow ShowPopup and the list's layout.
    PlacePopup(gx, gy);
    listBox->ClearSelection();
    listBox->SetSelection(selection);
    popup->Layout();
    popup->SetFocus();
}

void ComboBox::ClosePopup() {
    if (BaseContainer* root = GetRoot(); root && popup) root->ClosePopup(popup);
}

// Serves the field's own events and, through the binding made in the constructor, the selection
// events of the list. A disabled box takes events without acting on them.
bool ComboBox::HandleEvent(Event* event) {
    TrackEvent(event);
    if (!IsEnabled()) return true;
    switch (event->type) {
    case kEventKeyDown:
        // The keys stop at both ends and do not wrap. With nothing selected, Down goes from -1 to
        // entry 0.
        if (event->key == kKeyUp && selection > 0)
            ChangeSelection(selection - 1);
        else if (event->key == kKeyDown && selection < int32_t(items->size()) - 1)
            ChangeSelection(selection + 1);
        return true;
    case kEventLeftDown:
        // When a press on the field takes the focus from the open list, the list is already closed
        // here; the flag still sends the press to the closing branch, so the closed callbacks run.
        if (closedByFocusLoss || IsPopupOpen()) {
            ClosePopup();
            const auto closed = OnPopupClosed;
            RunClickCallbacks(closed);
        } else {
            OpenPopup();
        }
        return true;
    case kEventLeftUp:
        pressed = false;
        Refresh();
        return true;
    case kEventEnter:
    case kEventLeave:
        pressed = false;
        Refresh();
        return true;
    case kEventWheelUp:
    case kEventWheelDown:
        // Reported as not handled, so the wheel does not change the selection.
        return false;
    case kEventListSelection: {
        const int32_t chosen = listBox ? int32_t(listBox->GetSelection()) : -1;
        if (chosen != -1) ChangeSelection(chosen);
        ClosePopup();
        const auto closed = OnPopupClosed;
        RunClickCallbacks(closed);
        // Closing the popup can take the focus from it and set the flag; left set, the next press
        // on the field would not open the list.
        closedByFocusLoss = false;
        return true;
    }
    default:
        return true;
    }
}
