// TTool: the base of every canvas editing tool. A tool box owns it, offers it mouse events in
// canvas coordinates and key events, asks it for its hit area and cursor and lets it draw.
// A tool is bound to one project object, or edits the items of an objects tool as its sub-tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/canvas/IPaintBox.h"
#include "editor/objects/TQelObjFilter.h"
#include "platform/EventHandler.h"
#include "platform/TRect.h"
#include "platform/wxString.h"

class Component;
class GraphicsToolPanel;

// The one-pixel step an arrow key moves a selection by; false for any other key.
bool ArrowKeyStep(uint32_t key, wxPoint& step);

class TTool : public EventHandler {
public:
    explicit TTool(IPaintBox* box) : paintBox(box) {}
    ~TTool() override;

    // Mouse positions arrive in canvas coordinates. For the active tool, false swallows the
    // event: no cursor update, no panning or zooming.
    bool HandleEvent(Event*) override { return false; }
    virtual void Prepare() {}
    virtual void Release() {}
    virtual void DrawItem(IPaintBox*, void*) {}
    virtual void Draw(IPaintBox* box) { paintBox = box; }
    virtual bool NeedsItemRefresh() { return true; }
    virtual void* CreateItemData(const TQelObjRef&, int32_t) { return nullptr; }
    virtual void OnItemsPrepared() {}
    virtual void UpdateItemData(void*, const TQelObjRef&, int32_t, int32_t, int32_t) {}
    virtual void FreeItemData(void*) {}
    virtual void DrawOverlay(IPaintBox*) {}
    // All four values 0 for a miss.
    virtual TRect GetBounds(const FloatPoint&) { return TRect(); }
    virtual TRect GetItemBounds(void*, const FloatPoint&) { return TRect(); }
    virtual bool CanActivate(Event*) { return false; }
    virtual void Init(int32_t linksField, int32_t editField, const wxString& subTool,
                      const std::vector<std::string>& params);
    virtual void SetParameter(const wxString&, const wxString&) {}
    virtual bool GetParameter(const wxString&, wxString&) { return false; }
    virtual TTool* FindTool(const wxString&) { return nullptr; }
    virtual void SetFilter(const TQelObjFilter& f) { filter = f; }
    virtual bool IsToolFor(const TQelObjRef& object);
    // Binds the object (index -1: the whole object) and prepares again, also for the same one.
    virtual void SetObject(const TQelObjRef& object, int32_t index);
    virtual void Deactivate();
    virtual void OnDeselect(const TQelObjRef&) {}
    virtual bool MouseHit(const FloatPoint&, Component*) { return false; }
    virtual void ItemChanged(const TQelObjRef&, const TQelObjRef&, int32_t, int32_t, int32_t) {}
    virtual void OnFieldChanged(const TQelObjRef&, int32_t) {}
    virtual void OnObjectRenamed(const TQelObjRef&) {}
    // The side panel of the tool's view; an objects tool hands it on to its sub-tool. A panel
    // that goes first unsets it.
    virtual void SetToolWindow(GraphicsToolPanel* window);
    GraphicsToolPanel* GetToolWindow() const { return toolWindow; }

    // What the tool box sets when it activates a tool.
    void Activate() { active = justActivated = activationMark = true; }

    bool active = false;
    bool enabled = true;
    bool pinned = false;
    bool justActivated = true;
    bool activationMark = true;
    // Set before a tool writes its own edit; the notification of that write clears it.
    bool notificationsOff = false;
    IPaintBox* paintBox;
    TTool* parent = nullptr;
    TQelObjRef boundObject;
    int32_t linksFieldId = -1;
    int32_t editFieldId = -1;
    wxString subToolName;
    std::vector<std::string> parameters;
    TQelObjFilter filter;
    int32_t itemIndex = -1;
    int32_t subItemIndex = -1;
    int32_t tableId = -1;
    wxString name;

protected:
    GraphicsToolPanel* toolWindow = nullptr;
};
