// The tool box: tools, background, event routing and change notifications.
#include "editor/canvas/TToolBox.h"

#include <algorithm>

#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TTool.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "graphics/Matrix3.h"
#include "gui/widgets/ScrollBar.h"
#include "platform/TStringTokenizer.h"

namespace {
// The data model's type code of a sprite field.
constexpr int32_t kSpriteFieldType = 15;
} // namespace

TToolBox::TToolBox() {
    GetPaintBox()->SetPaintCallback(&TToolBox::Paint, this);
    changeLink = new TQelLink;
    changeLink->SetAllReceivers(this);
    changeLink->SetActive(true);
}

TToolBox::~TToolBox() {
    destroying = true;
    // Each tool leaves the list before it is deleted, so nothing that runs from its destructor can
    // find it in tools. Release is not called on this path, unlike in RemoveTool.
    while (!tools.empty()) {
        TTool* tool = tools.front();
        tools.erase(tools.begin());
        delete tool;
    }
    TQelLink::Delete(changeLink);
}

// Clearing comes before the push; the other way round an unpinned new tool would be deleted at
// once.
void TToolBox::AddTool(TTool* tool, bool active, bool removeUnpinned) {
    if (removeUnpinned) RemoveTools(true, false);
    tools.push_back(tool);
    tool->enabled = tool->active = active;
    if (active) tool->activationMark = true;
    tool->justActivated = true;
    if (tool->IsToolFor(currentObject)) tool->SetObject(currentObject, -1);
    // A tool chosen while an object is selected edits that object at once.
    const TQelObjRef& selected = selection.GetSelection();
    // Comes after the binding to currentObject, so when the filter matches both, the selected
    // object is the one that stays bound.
    if (selected.IsSet() && tool->IsToolFor(selected)) tool->SetObject(selected, -1);
}

void TToolBox::RemoveTools(bool release, bool force) {
    // The index moves on only past a tool that is kept. Erasing slot i shifts the next tool into
    // it: with a pinned tool at 0 and two others behind it, i stays at 1 for both removals.
    for (size_t i = 0; i < tools.size();) {
        TTool* tool = tools[i];
        if (tool->pinned && !force) {
            ++i;
            continue;
        }
        tools.erase(tools.begin() + std::ptrdiff_t(i));
        if (release) tool->Release();
        delete tool;
    }
}

void TToolBox::RemoveTool(TTool* tool) {
    auto it = std::find(tools.begin(), tools.end(), tool);
    // A tool that is not in the list is left alone, neither released nor deleted.
    if (it == tools.end()) return;
    tools.erase(it);
    tool->Release();
    delete tool;
}

// Only the first name is looked up here, and the first tool bearing it wins. Each further name is
// asked of the tool found so far, and a name nobody knows ends the search with null.
TTool* TToolBox::FindTool(const wxString& path) {
    TStringTokenizer parts(path, u'|');
    if (parts.CountTokens() == 0) return nullptr;
    const wxString& first = parts.GetNextToken();
    TTool* found = nullptr;
    for (TTool* tool : tools)
        if (tool->name == first) {
            found = tool;
            break;
        }
    for (int32_t i = 1; found && i < parts.CountTokens(); ++i)
        found = found->FindTool(parts.GetNextToken());
    return found;
}

void TToolBox::SetObject(const TQelObjRef& object) {
    currentObject = object;
    objectChanged = true;
    Update();
}

void TToolBox::SetBackgroundField(int32_t fieldId) {
    backgroundFieldId = fieldId;
    backgroundFieldChanged = true;
    Update();
}

// Without an object or a point field the origin keeps its earlier values.
void TToolBox::SetFrame(int32_t width, int32_t height, int32_t pointField) {
    frameWidth = width;
    frameHeight = height;
    pointFieldId = pointField;
    if (!currentObject.IsEmpty() && pointFieldId >= 0) {
        const wxPoint& origin = currentObject.GetPoint(pointFieldId);
        originX = origin.x, originY = origin.y;
    }
}

void TToolBox::SetBackground(TSprite* sprite) {
    background.Assign(*sprite);
    delete sprite;
    // A picture given as such is shown alone, from the canvas's origin.
    background.SetPosition(wxPoint(0, 0));
    // Position and picture must be in place before the canvas is fitted, since its size is the
    // position plus the picture's extent.
    background.EnsureLoaded(0);
    FitCanvasToBackground();
}

void TToolBox::LoadBackground() {
    if (!currentObject.IsEmpty() && backgroundFieldId >= 0)
        background.Assign(currentObject.GetSprite(backgroundFieldId));
    else
        background.Assign(TSprite());
    background.EnsureLoaded(0);
    FitCanvasToBackground();
}

// Applies the pending changes in a fixed order: the link follows the new object, then origin and
// background are reloaded, and the tools are bound last, so their Prepare runs against the new
// canvas. Setting the same object again repeats all of it.
void TToolBox::Update() {
    if (objectChanged) changeLink->SetObject(currentObject, -1);
    if (objectChanged || backgroundFieldChanged) {
        if (!currentObject.IsEmpty() && pointFieldId >= 0) {
            const wxPoint& origin = currentObject.GetPoint(pointFieldId);
            originX = origin.x, originY = origin.y;
        }
        LoadBackground();
        // The view is reset only after LoadBackground has given the canvas its new size.
        if (ReadCanvasBool(u"General/AutoZoomPaintBox", false)) ResetView();
        backgroundFieldChanged = false;
    }
    if (objectChanged)
        for (TTool* tool : std::vector<TTool*>(tools))
            if (tool->IsToolFor(currentObject)) tool->SetObject(currentObject, -1);
    objectChanged = false;
}

// The callback data is the tool box itself. Later drawing covers earlier: the frame lies under the
// background, and the tools paint on top in list order.
void TToolBox::Paint(void* data) {
    auto* box = static_cast<TToolBox*>(data);
    // The frame is placed relative to the object's point: with an origin of (10, 20) its corner is
    // at (-10, -20). A width of 0 means no frame.
    if (box->frameWidth > 0)
        box->FillRect(TRect(-box->originX, -box->originY, box->frameWidth, box->frameHeight), 0x0000FF, 0.1f);
    Matrix3 m;
    const wxPoint& at = box->background.GetPosition();
    box->DrawPicture(box->GetTransform(m), box->background, {float(at.x), float(at.y)}, 0xFFFFFF, 1.0f, nullptr);
    // Looping over a copy keeps the iteration valid if a tool adds another to the list while
    // drawing.
    for (TTool* tool : std::vector<TTool*>(box->tools))
        tool->Draw(box);
}

void TToolBox::HandleLinkEvent(Event* event) {
    auto* link = static_cast<QelLinkEvent*>(event);
    switch (link->kind) {
    case ON_CHANGEFIELD:
        if (!link->link) break;
        if (backgroundFieldId >= 0 && link->field == backgroundFieldId)
            LoadBackground();
        else if (pointFieldId >= 0 && link->field == pointFieldId && !currentObject.IsEmpty()) {
            const wxPoint& origin = currentObject.GetPoint(pointFieldId);
            originX = origin.x, originY = origin.y;
        }
        break;
    case ON_DELETE:
        background.Assign(TSprite());
        SetCanvasSize(0, 0);
        changeLink->Reset();
        break;
    case ON_SELECTED: {
        const TQelObjRef& object = link->object;
        if (object.IsEmpty()) break;
        TQuelvarine* project = object.GetProject();
        // An object that has a sprite in the background field becomes the current object, and
        // Update hands it to the matching tools. Any other object leaves the background as it is
        // and goes straight to the tools.
        if (backgroundFieldId != -1 && project &&
            GetFieldValueTypeInTable(*project, object.GetId().table, backgroundFieldId) == kSpriteFieldType) {
            currentObject = object;
            objectChanged = true;
            Update();
            break;
        }
        for (TTool* tool : std::vector<TTool*>(tools)) {
            if (!tool->IsToolFor(object)) continue;
            // Activation precedes SetObject, so the Prepare it triggers already sees the tool as
            // active. A disabled tool is still bound but not activated.
            if (tool->enabled) tool->Activate();
            tool->SetObject(object, -1);
        }
        break;
    }
    case ON_DESELECTED:
        for (TTool* tool : std::vector<TTool*>(tools))
            tool->OnDeselect(link->object);
        break;
    default:
        break;
    }
}

// The tool gets the event with its view coordinates unchanged. The canvas position computed here
// serves only the cursor test after it, which is needed because a key may change what lies under a
// resting pointer.
void TToolBox::KeyToActiveTool(Event* event, TTool* tool) {
    FloatPoint p{float(event->x), float(event->y)};
    FloatPoint c = p;
    ScreenToCanvas(c);
    // Whole canvas pixels, as in the mouse path: 12.7 becomes 12.
    if (event->type == kEventKeyUp) c = {float(int32_t(c.x)), float(int32_t(c.y))};
    tool->HandleEvent(event);
    const auto [viewWidth, viewHeight] = GetPaintBox()->GetSize();
    if (p.x >= 0 && p.x < float(viewWidth) && p.y >= 0 && p.y < float(viewHeight) && !tool->MouseHit(c, this))
        SetCursor(0);
}

// Returns true only when the active tool swallows a mouse event.
bool TToolBox::HandleEvent(Event* event) {
    TTool* activeTool = nullptr;
    for (TTool* tool : tools)
        if (tool->active) {
            activeTool = tool;
            break;
        }
    TPaintBox* canvas = GetPaintBox();
    // A press on the canvas holds the pointer until its release: what the pointer does
    // meanwhile, over a scroll bar or outside the view too, belongs to the canvas, and the
    // release ends the hold wherever it happens.
    const bool held = event->IsMouseEvent() && canvas->HasMouseCapture();
    const float width = rect.width, height = rect.height;
    // The bar covers the strip along the right edge: in a box 400 wide with a bar of 16, x from
    // 384 on belongs to it.
    const bool overVerticalBar =
        IsVerticalBarShown() && float(event->x) >= width - GetVerticalBar()->GetPreferredSize().first;
    const bool overHorizontalBar =
        IsHorizontalBarShown() && float(event->y) >= height - GetHorizontalBar()->GetPreferredSize().second;
    if (!event->IsMouseEvent() || (!held && (overVerticalBar || overHorizontalBar))) {
        if (activeTool && (event->type == kEventKeyDown || event->type == kEventKeyUp))
            KeyToActiveTool(event, activeTool);
        else if (event->type == kEventQelLink)
            HandleLinkEvent(event);
        TScrolledPaintBox::HandleEvent(event);
        return false;
    }
    if (event->type == kEventLeftDown) SetFocus();
    // Tools expect canvas coordinates and the base class view coordinates, so the event is
    // rewritten for the tools and set back before the base sees it.
    const int32_t entryX = event->x, entryY = event->y;
    FloatPoint c{float(event->x), float(event->y)};
    ScreenToCanvas(c);
    const auto [viewWidth, viewHeight] = canvas->GetSize();
    if (event->type == kEventLeave ||
        (!held && (event->x < 0 || event->y < 0 || event->x >= viewWidth || event->y >= viewHeight))) {
        SetCursor(0);
        TScrolledPaintBox::HandleEvent(event);
        return false;
    }
    event->x = int32_t(c.x);
    event->y = int32_t(c.y);
    // held was read before this, so the button-up that ends the capture still reaches the tools
    // even outside the view.
    if (event->IsButtonDown())
        canvas->CaptureMouse();
    else if (event->IsButtonUp() && canvas->HasMouseCapture())
        canvas->ReleaseMouse();
    TTool* hitTool = activeTool;
    if (activeTool) {
        // An active tool gets the event without a bounds test, and the other tools are not asked.
        if (!activeTool->HandleEvent(event)) return true;
    } else if (!tools.empty()) {
        const FloatPoint position{float(event->x), float(event->y)};
        TRect taken;
        for (TTool* tool : tools) {
            const TRect r = tool->GetBounds(position);
            if (r.IsZero()) continue;
            // The first hit is taken, and a later one replaces it only if its bounds lie inside. A
            // tool of 20 by 20 within one of 100 by 100 therefore wins in either list order.
            if (!hitTool || taken.Contains(r)) {
                hitTool = tool;
                taken = r;
            }
        }
        if (hitTool) {
            // Activation comes first, so the event that activates a tool is also handled by it as
            // the active one.
            if (hitTool->CanActivate(event)) hitTool->Activate();
            hitTool->HandleEvent(event);
        }
    }
    if (hitTool) {
        if (!hitTool->MouseHit({float(event->x), float(event->y)}, canvas)) canvas->SetCursor(0);
    } else {
        canvas->SetCursor(0);
    }
    event->x = entryX;
    event->y = entryY;
    TScrolledPaintBox::HandleEvent(event);
    return false;
}
