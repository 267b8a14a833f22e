// QelBlockCtrl: the host of one block graph: the blocks canvas, a code pane that shows or edits
// the container's script source, a log pane for the code's messages and a floating search box
// for the code pane (Ctrl+F, F3, Escape). The blocks workspace builds one with its docking
// manager, which places the panes; the action-part page builds one on its own, and it then
// docks them in a manager of its own. Bound to a link field it edits the block container that
// the field links to, made when the link is empty.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/controls/QelPanelCtrlBase.h"

class BlockCanvasActions;
class BlocksCanvas;
class DockManager;
class QelObjectList;
class QelScriptCtrl;
class ScriptEditor;
class TextBox;

// The arrangement of a control's own docking manager: the code pane and the log as tabs of one
// group (the layout text "<?code,log]}}").
extern const char* const kBlockCtrlOwnLayout;

class QelBlockCtrl : public QelPanelCtrlBase {
public:
    // Either may be null: then the control docks its panes itself.
    QelBlockCtrl(DockManager* manager, QelObjectList* containers);
    ~QelBlockCtrl() override;

    bool HandleEvent(Event* event) override;
    void Draw() override { Container::Draw(); }
    // The canvas and the code pane write their own changes.
    bool WriteValue() override { return true; }
    bool ReadValue() override;

    // The block container shown, the canvas and the code pane following it.
    void ShowContainer(const TQelObjRef& container);
    // Marks the text in the code pane and selects its next occurrence.
    void SearchCode(const std::string& text);

    BlocksCanvas& Canvas() const { return *canvas; }
    QelScriptCtrl& CodePane() const { return *codePane; }
    ScriptEditor& LogPane() const { return *logPane; }
    TextBox& SearchBox() const { return *searchBox; }
    Container& SearchOverlay() const { return *searchOverlay; }

private:
    void ShowSearch();
    void HideSearch();
    void FindNext();
    void CodeKey(const Event& event);
    void SearchKey(const Event& event);

    BlocksCanvas* canvas = nullptr;
    std::unique_ptr<BlockCanvasActions> canvasActions;
    QelScriptCtrl* codePane = nullptr;
    ScriptEditor* logPane = nullptr;
    DockManager* ownManager = nullptr;
    Container* codePage = nullptr;
    TextBox* searchBox = nullptr;
    Container* searchOverlay = nullptr;
};
