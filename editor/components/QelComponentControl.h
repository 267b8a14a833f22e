// QelComponentControl: the behaviour components of one object as a page: a toolbar with the
// add button above the list of the components its link-list field holds. What the add button
// offers belongs to the components subsystem, which installs it as a hook; until then the
// button is disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/objects/QelEditor.h"

class QelObjListCtrl;
class TToolBox;
class Toolbar;

class QelComponentControl : public QelEditor {
public:
    using SelectionCallback = std::function<void(const TQelObjRef& component)>;
    using AddHook = std::function<void(const TQelObjRef& owner, int32_t fieldId)>;

    // The name is kept and not read; the tool box may be null.
    QelComponentControl(int32_t fieldId, const std::string& name, TToolBox* toolBox,
                        SelectionCallback selectionCallback, bool scrolled);
    void SetObject(const TQelObjRef& object) override;

    Toolbar* GetToolbar() const { return toolbar; }
    QelObjListCtrl* GetList() const { return list; }
    int32_t GetAddButton() const { return addButton; }
    void RunAdd();

    // The components subsystem's add action; an empty hook disables every add button.
    static void SetAddHook(AddHook hook);
    static bool HasAddHook();

private:
    int32_t fieldId;
    std::string name;
    TToolBox* toolBox;
    SelectionCallback selectionCallback;
    Toolbar* toolbar;
    QelObjListCtrl* list;
    int32_t addButton;
};
