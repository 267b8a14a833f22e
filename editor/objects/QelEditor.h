// QelEditor: the base of every property page and tool panel. It binds field controls to
// field ids, points them at the object it is given, watches that object through its own
// link and takes selections from its SelectionContext as QelLinkEvents. A page whose sizer is a
// row of columns stacks the columns while it is too narrow to give each its room.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/objects/IEditor.h"
#include "editor/objects/SelectionContext.h"
#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "platform/wxString.h"

class QelControl;
class TQelLink;

class QelEditor : public IEditor, public Container, public CssSkinnedObject {
public:
    QelEditor();
    ~QelEditor() override;

    SelectionContext* GetSelectionContext(int32_t index) override;
    void SetObject(const TQelObjRef& object) override;
    // A parameter without exactly one "=" is skipped with a warning.
    void SetParameters(const std::vector<TUtf8String>& parameters) override;
    virtual void Refresh() {}
    virtual void Apply() {}
    virtual void SetParameter(const wxString& name, const wxString& value);

    // Held once however often it is bound; the last field id wins.
    void BindControl(QelControl* control, int32_t fieldId);
    // The control leaves the bound list and its object; it keeps its field.
    void UnbindControl(QelControl* control);
    TQelObjRef GetObject() const;
    static void SetObjectOfControls(const std::vector<QelControl*>& controls, const TQelObjRef& object);
    const std::vector<QelControl*>& GetBoundControls() const { return controls; }

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    // The room (logical pixels) each column of a row of columns needs to stand beside the others.
    static constexpr float kColumnRoom = 250;

private:
    // Turns the row of columns into a stack while the page is too narrow, and back.
    void StackColumnsWhenNarrow();

    std::vector<QelControl*> controls;
    SelectionContext selectionContext;
    TQelLink* link;
    bool columnsStacked = false;
};
