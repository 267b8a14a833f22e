// QelComponent: the panel of one component in a component list: a header with the kind's
// label (and, for a whole scene, the owner's name), a close toggle and a delete button, above
// the settings sheet. The panel keeps the settings as a JSON document and the link list as
// handles, writes both back through WriteSettings after every change and merges the stored
// fields into its copy when the component changes elsewhere (an undo, a script, another
// panel). Behaviour panels build their kind from the fields of their script class.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "editor/components/ComponentKindTable.h"
#include "editor/controls/QelPanelCtrlBase.h"
#include "gui/core/CssSkinnedObject.h"

class EmptySpace;
class GridSizer;
class Spinner;
class TCommand;
class TextBox;
class TPaintBox;
class TQelLink;
class TTool;
class TToolBox;

// A component that the author's add action has just made: its first sheet writes the defaults
// directly into it. Taking the mark clears it.
void MarkFreshComponent(const TQelObjRef& component);
bool TakeFreshComponent(const TQelObjRef& component);

class QelComponent : public QelPanelCtrlBase, public CssSkinnedObject {
public:
    using SelectCallback = std::function<void(const TQelObjRef&)>;

    QelComponent(const std::string& contextClassName, const TQelObjRef& component, TToolBox* canvas,
                 int32_t sceneMode, SelectCallback selectCallback);
    ~QelComponent() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;

    void BuildSheet();
    void WriteSettings();
    void DeleteComponent();
    // The header's click areas: the close toggle, delete and (for a scene) the owner's name.
    void ToggleOpen();
    // The skin picture of the header's toggle: the one that closes an open component, or opens
    // a closed one.
    static const char* ToggleIcon(bool open);

    const ComponentKind* GetKind() const { return kind; }
    rapidjson::Document& GetDocument() { return document; }
    const std::vector<TQelObjRef>& GetLinks() const { return links; }
    TTool* GetShapeTool() const { return shapeTool; }
    bool IsOpen() const { return open; }
    const TQelObjRef& GetComponent() const { return component; }
    // Runs every refresh callback, as after a change of the component.
    void Refresh();

private:
    // The sheet's rows (QelComponentSheet.cpp).
    void AddRow(const ComponentSetting& setting, int32_t row, GridSizer& grid, bool& modified);
    void AddLinkRow(const ComponentSetting& setting, rapidjson::Value& value, int32_t row, GridSizer& grid,
                    bool& modified);
    void AddShaderUniforms(int32_t& row, GridSizer& grid);
    void StartTool(TTool* tool);
    // A write of one gesture: the first writes a step of its own, each later one folds into it
    // (the moves of a shape tool's drag after its press, the keystrokes of one typed edit).
    void WriteSettingsInStep(bool first);
    // The box's typed edits fold into one step each.
    void FoldTypedEdits(TextBox& box);
    // A number row whose typed edits fold into one step each.
    Spinner* NumberRow(int32_t minimum, int32_t maximum, int32_t decimals);
    // The link list's entry, the list lengthened with empty entries when it is shorter.
    TQelObjRef& LinkEntry(size_t index);
    // The member of the key, added as null when the document lacks it.
    rapidjson::Value& Member(const std::string& key);
    void ReadStored();
    void MergeStored();
    void BuildBehaviourKind();
    void OwnTextObjects();

    bool ownsKind = false;
    TToolBox* canvas;
    const ComponentKind* kind = nullptr;
    std::unique_ptr<ComponentKind> behaviourKind;
    rapidjson::Document document;
    std::vector<TQelObjRef> links;
    std::vector<std::function<void(int32_t)>> refreshCallbacks;
    TTool* shapeTool = nullptr;
    // Expires with the canvas, which may go before the panel.
    std::weak_ptr<TPaintBox*> canvasLifetime;
    // The newest write of the gesture going on, which the next write of it folds into.
    TCommand* stepWrite = nullptr;
    std::string contextClassName;
    SelectCallback selectCallback;
    int32_t sceneMode;
    EmptySpace* headerSpacer = nullptr;
    bool open = true;
    TQelLink* shaderLink = nullptr;
    TQelObjRef component;
};
