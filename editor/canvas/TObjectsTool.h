// TObjectsTool: the composite tool. It shows every object linked from one link-list field of
// its bound object through one sub-tool, which draws each item from a record of its own; a
// click on an item makes the sub-tool edit it. Two change links keep the items in step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/canvas/TTool.h"

class TQelLink;
class QelLinkEvent;

// The parameters with which a canvas shows a scene's objects through the graphics tool, drawn
// and not edited.
const std::vector<std::string>& SceneObjectsToolParameters();

class TObjectsTool : public TTool {
public:
    explicit TObjectsTool(IPaintBox* box);
    ~TObjectsTool() override;

    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void Release() override;
    void Draw(IPaintBox* box) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    TTool* FindTool(const wxString& toolName) override;
    bool IsToolFor(const TQelObjRef& object) override;
    void SetObject(const TQelObjRef& object, int32_t index) override;
    void OnDeselect(const TQelObjRef& object) override;
    void SetToolWindow(GraphicsToolPanel* window) override;
    bool MouseHit(const FloatPoint& p, Component* cursorOwner) override;
    void ItemChanged(const TQelObjRef& object, const TQelObjRef& other, int32_t fieldId, int32_t index,
                     int32_t kind) override;

    TTool* GetSubTool() const { return subTool; }
    const std::vector<TQelObjRef>& GetItems() const { return items; }
    const std::vector<void*>& GetRecords() const { return records; }

private:
    void OnLinkEvent(QelLinkEvent* event);
    bool HandleMouse(Event* event);
    void FreeRecords();
    void RecreateRecord(size_t index);
    void StartEdit(size_t index);
    // Applies "key=value" texts to the sub-tool.
    void PassParameters();

    std::vector<TQelObjRef> items;
    TTool* subTool = nullptr;
    std::vector<void*> records;
    TQelLink* fieldLink = nullptr;
    TQelLink* tableLink = nullptr;
};
