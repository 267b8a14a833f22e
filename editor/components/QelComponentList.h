// QelComponentList: the stacked component panels of one owner (object mode, bound to the
// owner's link field) or of every object of a scene (scene mode, nothing bound). Any change of
// the owner's components, or in scene mode of any component, rebuilds all panels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/controls/QelPanelCtrlBase.h"
#include "gui/core/CssSkinnedObject.h"

class AlignSizer;
class QelComponent;
class QelComponentControl;
class TQelLink;
class TToolBox;

class QelComponentList : public QelPanelCtrlBase, public CssSkinnedObject {
public:
    using SelectCallback = std::function<void(const TQelObjRef&)>;

    QelComponentList(int32_t linkFieldId, QelComponentControl* page, TToolBox* canvas, SelectCallback selectCallback,
                     const std::string& contextClassName);
    ~QelComponentList() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    bool ReadValue() override;

    // Builds every panel anew, without the one left out (one about to go).
    void Rebuild(const TQelObjRef& leftOut);
    void SetScene(const TQelObjRef& newScene);
    const TQelObjRef& GetScene() const { return scene; }
    const std::vector<QelComponent*>& GetPanels() const { return panels; }

private:
    AlignSizer* sizer;
    std::vector<QelComponent*> panels;
    TToolBox* canvas;
    SelectCallback selectCallback;
    int32_t linkFieldId;
    TQelLink* sceneLink;
    TQelObjRef scene;
    QelComponentControl* page;
    std::string contextClassName;
};
