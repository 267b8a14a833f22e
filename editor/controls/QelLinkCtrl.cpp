/*
 * Shows the object a field refers to in a read-only box and lets the user replace it by a chooser,
 * by a clear button or by dragging from the link button onto an object elsewhere in the window.
 * All three end in Choose, which either writes the field through the link or, in custom mode,
 * keeps the object in the control and runs the choice callbacks. Reading goes the other way, from
 * GetLinkedObject through ReadValue to Show. Custom mode works without a bound object, so most
 * methods branch on it first.
 */
#include "editor/controls/QelLinkCtrl.h"

#include "data/model/DataTypeCode.h"
#include "devtools/SkinFolders.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/LinkChooser.h"
#include "editor/controls/ObjectAtPoint.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/ShownObjectName.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "platform/TIniFile.h"

namespace {

// Packed with red in the lowest byte.
constexpr uint32_t kDropAllowedColour = 0xFF00;
constexpr uint32_t kDropRefusedColour = 0xFF;
// Red 0xFF, green 0x80 and blue 0, an orange.
constexpr uint32_t kDragLineColour = 0x0080FF;

// Read from the settings at each call, so a changed option applies from the next Show; false
// without settings.
bool ShowPathAsToolTip() {
    bool on = false;
    if (TIniFile* settings = GetEditorSettings()) settings->ReadBool(u"General/ShowPathAsToolTip", on);
    return on;
}

} // namespace

QelLinkCtrl::QelLinkCtrl()
    : QelPanelCtrlBase("qellinkctrl"), textBox(new TextBox),
      linkButton(new Bitmap(GetSkinIconDirectory() + "toolbar/link.png", "")),
      clearButton(new Bitmap(ControlIconPath("toolbar/clear"), "")) {
    auto* row = new AlignSizer;
    SetSizer(row);
    row->Add(textBox, 0);
    textBox->SetSingleLine();
    textBox->SetReadOnly();
    row->Add(linkButton, 1);
    // One handler follows the whole drag. It returns false for events the button should still
    // treat as its own, so a plain click goes on to Browse.
    for (const int32_t type : {kEventLeftDown, kEventLeftUp, kEventMouseMove})
        linkButton->Bind(type, [this](Event* event) { return OnDragEvent(event); });
    linkButton->clickCallbacks.push_back([this] { Browse(); });
    linkButton->enableCondition = {[this] { return CanBrowse(); }, true};
    linkButton->SetTooltip(GetLanguageText("BrowseLink"));
    row->Add(clearButton, 2);
    clearButton->clickCallbacks.push_back([this] { Clear(); });
    clearButton->enableCondition = {[this] { return CanClear(); }, true};
    clearButton->SetTooltip(GetLanguageText("ClearLink"));
}

QelLinkCtrl::~QelLinkCtrl() {
    // The overlay painter set during a drag captures this control. Left in the root, it would be
    // called after the control is gone.
    if (BaseContainer* root = GetRoot()) root->RemoveOverlayPainter(linkButton);
}

void QelLinkCtrl::SetCustomSource(const TQelObjRef& object, const TQelObjFilter* newFilter,
                                  std::unique_ptr<std::vector<ValidLinkRule>> newRules) {
    // A null filter or null rules keep those set earlier. The filter is copied, the rules are
    // taken over, and customMode is set before ReadValue, which depends on it.
    chosen = object;
    if (newFilter) filter = *newFilter;
    if (newRules) rules = std::move(newRules);
    customMode = true;
    ReadValue();
}

TQelObjRef QelLinkCtrl::GetLinkedObject() const {
    if (customMode) return chosen;
    const TQelObjRef object = GetObject();
    if (object.IsEmpty() || fieldId == -1) return TQelObjRef();
    // A field of any other type is read as text holding an object reference and resolved.
    if (GetFieldValueType(fieldId) == eDataLink) return object.GetLink(fieldId);
    TQelObjRef target;
    ResolveObjectReference(object.GetString(fieldId), target, false);
    return target;
}

bool QelLinkCtrl::CanBrowse() const {
    return QelControl::enabled && (customMode || fieldId != -1);
}

bool QelLinkCtrl::CanClear() const {
    if (customMode) return !chosen.IsEmpty();
    if (fieldId == -1) return false;
    const TQelObjRef object = GetObject();
    if (!QelControl::enabled || object.IsEmpty()) return false;
    if (GetFieldValueType(fieldId) == eDataLink) return !object.GetLink(fieldId).IsEmpty();
    // The text itself is tested and not the object it resolves to, so a reference that leads
    // nowhere can still be cleared.
    return !object.GetString(fieldId).empty();
}

void QelLinkCtrl::WriteChosen(const TQelObjRef& object) {
    RunWrite([&](bool groupStart) {
        // Clearing a string field writes an empty text in place of an object id.
        if (GetFieldValueType(fieldId) == eDataLink)
            link->SetValueLink(object, groupStart, wxString());
        else
            link->SetValueString(object.IsEmpty() ? wxString() : wxString(GetObjectIdText(object)),
                                 groupStart, wxString());
    });
}

void QelLinkCtrl::Choose(const TQelObjRef& object) {
    if (customMode) {
        // The object is stored and shown before the callbacks run, so they already find the new
        // choice in the control.
        chosen = object;
        ReadValue();
        for (const auto& callback : choiceCallbacks)
            callback();
    } else {
        WriteChosen(object);
    }
}

void QelLinkCtrl::Browse() {
    LinkChooserRequest request;
    if (customMode) {
        // Rules take precedence over the filter. The request only borrows either one; the control
        // goes on owning them.
        if (rules) {
            request.fieldId = 370;
            request.rules = rules.get();
            request.preselected = chosen;
        } else {
            request.filter = &filter;
        }
    } else {
        request.fieldId = fieldId;
        request.owner = GetObject();
        request.preselected = GetLinkedObject();
    }
    OpenLinkChooser(GetRoot(), request, [this](const TQelObjRef& object) { Choose(object); });
}

void QelLinkCtrl::Clear() {
    // Clearing is the choice of an empty object, so it takes the same route as any other,
    // callbacks included.
    Choose(TQelObjRef());
}

bool QelLinkCtrl::AcceptsDrop(const TQelObjRef& dropped) const {
    if (dropped.IsEmpty()) return false;
    // Custom mode judges a drop by the filter's first segment alone. With an empty filter every
    // drop is refused, even if rules were given for the chooser.
    if (customMode) return !filter.IsEmpty() && filter.GetFirst()->SegmentMatches(dropped);
    return IsValidLinkTarget(GetObject(), fieldId, dropped);
}

// In global coordinates, as the overlay is painted by the root. The halves are whole numbers: a
// button 21 wide has its centre 10 from its left edge.
TPointF QelLinkCtrl::ButtonCentre() const {
    int32_t x = 0, y = 0;
    linkButton->LocalToGlobal(x, y);
    const auto [width, height] = linkButton->GetSize();
    return {float(x + width / 2), float(y + height / 2)};
}

bool QelLinkCtrl::OnDragEvent(Event* event) {
    BaseContainer* root = GetRoot();
    if (event->type == kEventLeftDown) {
        // With the mouse captured, moves and the release arrive here even when the pointer has
        // left the button. An unbound control captures nothing, and its release is swallowed
        // below.
        if (customMode || !GetObject().IsEmpty()) linkButton->CaptureMouse();
        return false;
    }
    if (event->type == kEventLeftUp) {
        if (!customMode && GetObject().IsEmpty()) return true;
        // The painter and the capture are given up before the release is judged, so a click, a
        // refused drop and an accepted one all end the drag.
        if (root) root->RemoveOverlayPainter(linkButton);
        linkButton->ReleaseMouse();
        const auto [width, height] = linkButton->GetSize();
        // Event positions are relative to the button. For one of 16 by 16, a release at (5, 8) is
        // a click and returns false, while one at (40, 8) is a drop.
        if (event->x >= 0 && event->x < width && event->y >= 0 && event->y < height) return false;
        int32_t x = event->x, y = event->y;
        linkButton->LocalToGlobal(x, y);
        TRectF rect;
        const TQelObjRef dropped = GetObjectAtPoint(root, float(x), float(y), rect);
        // A release over nothing, or over an object that does not fit, leaves the link as it was.
        if (AcceptsDrop(dropped)) Choose(dropped);
        return true;
    }
    // Without the capture this is mere hovering and no drag.
    if (!linkButton->HasMouseCapture() || !root) return false;
    int32_t x = event->x, y = event->y;
    linkButton->LocalToGlobal(x, y);
    TRectF rect;
    const TQelObjRef target = GetObjectAtPoint(root, float(x), float(y), rect);
    const TPointF centre = ButtonCentre(), pointer{float(x), float(y)};
    // The painter runs later, during drawing, so it holds the positions and the target by value.
    // Every move sets it again under the same key, the link button.
    root->SetOverlayPainter(
        linkButton, [this, centre, pointer, target, rect] { PaintDragLine(centre, pointer, target, rect); });
    return true;
}

void QelLinkCtrl::PaintDragLine(TPointF centre, TPointF pointer, const TQelObjRef& target,
                                const TRectF& targetRect) const {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const int32_t cx = int32_t(centre.x), cy = int32_t(centre.y), px = int32_t(pointer.x),
                  py = int32_t(pointer.y);
    // From (0, 0) to (100, 0) the middle is (50, 0) and the bend (0, -5), so the inner points are
    // (50, -5) and (50, 5): one on each side, which makes a flat S.
    const float midX = float((cx + px) / 2), midY = float((cy + py) / 2);
    // A slight bend: the middle points sit off the straight line by 5 % of its length.
    const float bendX = 0.05f * float(py - cy), bendY = 0.05f * float(cx - px);
    const TPointF points[] = {{float(cx), float(cy)},
                              {midX + bendX, midY + bendY},
                              {midX - bendX, midY - bendY},
                              {float(px), float(py)}};
    // One width per point: the line tapers from 10 at the button to 1 at the pointer.
    const float widths[] = {10, 7, 4, 1};
    graphics->DrawPolyline(points, widths, 4, kDragLineColour, 1.0f);
    if (target.IsEmpty()) return;
    const TRect fill{int32_t(targetRect.x), int32_t(targetRect.y), int32_t(targetRect.width),
                     int32_t(targetRect.height)};
    // The same test as at the release, so the colour tells beforehand whether the drop will be
    // taken.
    graphics->FillRect(fill, AcceptsDrop(target) ? kDropAllowedColour : kDropRefusedColour, 1.0f);
}

void QelLinkCtrl::Show(const TQelObjRef& object) {
    if (object.IsEmpty()) {
        // emptyText is a language key; without one the box stays blank.
        textBox->SetText(emptyText.empty() ? std::string() : GetLanguageTextForKey(emptyText));
        textBox->SetTooltip("");
        return;
    }
    textBox->SetText(ShownObjectName(object));
    if (ShowPathAsToolTip()) textBox->SetTooltip(WxStringToUtf8(GetObjectPathText(object, true)));
}

bool QelLinkCtrl::ReadValue() {
    // Comes before the test for a bound object, which custom mode does not need.
    if (customMode) {
        Show(chosen);
        return true;
    }
    if (GetObject().IsEmpty()) return true;
    reading = true;
    Show(GetLinkedObject());
    reading = false;
    return true;
}

bool QelLinkCtrl::HandleEvent(Event* event) {
    // Events caused by the control's own write are not replayed. The container gets every event,
    // whether it was used here or not.
    if (event->type == kEventQelLink && !writing) OnLinkEvent(*static_cast<QelLinkEvent*>(event));
    return Container::HandleEvent(event);
}

void QelLinkCtrl::SetEnabled(bool on) {
    QelControl::enabled = on;
    // The request is remembered above, while the widgets are enabled only if there is something to
    // edit: a bound object or a custom source.
    Container::SetEnabled(on && (customMode || !GetObject().IsEmpty()));
}

void QelLinkCtrl::Draw() {
    // Applied at each draw, because binding an object or entering custom mode changes the result
    // without a call of SetEnabled.
    SetEnabled(QelControl::enabled);
    Container::Draw();
}
