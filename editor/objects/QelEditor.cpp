/*
 * Provides the shared behaviour of editor pages. A selection arrives as a link event and sets the
 * object on the bound controls and on the page's own link; that link then brings later changes of
 * the object back to HandleEvent, which calls Refresh. The list of controls holds plain pointers
 * and owns none of them, so a control must be unbound before it goes away while the page is still
 * in use. Layout also turns a row of columns into a stack and back.
 */
#include "editor/objects/QelEditor.h"

#include <algorithm>

#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelControl.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Sizer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/MessageLog.h"
#include "platform/TStringTokenizer.h"

QelEditor::QelEditor()
    : Container("editor"), selectionContext(static_cast<Container*>(this)), link(new TQelLink()) {
    link->SetAllReceivers(static_cast<Container*>(this));
}

QelEditor::~QelEditor() {
    TQelLink::Delete(link);
}

SelectionContext* QelEditor::GetSelectionContext(int32_t index) {
    return index == 0 ? &selectionContext : nullptr;
}

// Refresh comes last so that an override finds both the controls and GetObject on the new object.
void QelEditor::SetObject(const TQelObjRef& object) {
    SetObjectOfControls(controls, object);
    link->SetObject(object, -1);
    Refresh();
}

void QelEditor::SetParameters(const std::vector<TUtf8String>& parameters) {
    for (const TUtf8String& parameter : parameters) {
        const wxString text = parameter.ToWxString();
        TStringTokenizer parts(text, u'=');
        // "a=b" gives two tokens and is passed on; "a=b=c" gives three and is only reported.
        if (parts.CountTokens() == 2) {
            const wxString name = parts.GetNextToken();
            const wxString value = parts.GetNextToken();
            SetParameter(name, value);
        } else if (LogLevelEnabled(LOG_WARNING)) {
            LogPrintf(LOG_WARNING, u"Invalid parameter for editor: '%s'", text);
        }
    }
}

void QelEditor::SetParameter(const wxString&, const wxString&) {}

void QelEditor::BindControl(QelControl* control, int32_t fieldId) {
    if (!control) return;
    if (std::find(controls.begin(), controls.end(), control) == controls.end()) controls.push_back(control);
    // This does not move the control's link, so a field bound while an object is shown takes
    // effect at the next SetObject.
    control->SetField(fieldId);
}

void QelEditor::UnbindControl(QelControl* control) {
    const auto found = std::find(controls.begin(), controls.end(), control);
    if (found == controls.end()) return;
    controls.erase(found);
    control->SetObject(TQelObjRef(), -1);
}

TQelObjRef QelEditor::GetObject() const {
    return link->GetObject();
}

void QelEditor::SetObjectOfControls(const std::vector<QelControl*>& controls, const TQelObjRef& object) {
    // The -1 lets each control keep its own field. The list must not change during the loop, or
    // its iterators become invalid.
    for (QelControl* control : controls)
        control->SetObject(object, -1);
}

bool QelEditor::HandleEvent(Event* event) {
    if (event->type != kEventQelLink) return Container::HandleEvent(event);
    const auto* linkEvent = static_cast<QelLinkEvent*>(event);
    switch (linkEvent->kind) {
    case ON_SELECTED:
        SetObject(linkEvent->object);
        break;
    case ON_DESELECTED:
        // If A is selected, then B, a late deselection of A leaves B shown; one that names no
        // object clears the page.
        if (!linkEvent->object.IsSet() || linkEvent->object == link->GetObject()) SetObject(TQelObjRef());
        break;
    case ON_RENAME:
    case ON_CHANGE:
    case ON_CHANGEFIELD:
        Refresh();
        break;
    default:
        break;
    }
    return true;
}

void QelEditor::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    Container::Draw();
}

void QelEditor::StackColumnsWhenNarrow() {
    auto* row = dynamic_cast<AlignSizer*>(sizer);
    // A sizer that is vertical by itself is left alone; one that was stacked here passes, so that
    // it can be turned back.
    if (!row || (row->vertical != 0 && !columnsStacked)) return;
    size_t columns = 0;
    for (const AlignSizer::Item& item : row->items) {
        if (item.component) return;
        if (item.sizer->HasVisibleItems()) ++columns;
    }
    if (columns < 2 && !columnsStacked) return;
    const float room = rect.width - paddingLeft - paddingRight;
    // Three columns at scale 1 need 750: a room of 740 stacks them, one of 760 puts them side by
    // side.
    columnsStacked = room < float(columns) * kColumnRoom * GetUiScale();
    row->vertical = columnsStacked ? 1 : 0;
}

void QelEditor::Layout() {
    ApplySkin();
    if (sizer) sizer->SetPadding(paddingLeft, paddingTop, paddingRight, paddingBottom);
    // The direction must be settled before Container::Layout runs, and the room is measured with
    // the current paddings.
    StackColumnsWhenNarrow();
    Container::Layout();
}
