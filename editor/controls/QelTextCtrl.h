// QelTextCtrl: the text box of the property pages, bound to the object's name (field -1), a
// string field ("<br/>" stored, a line break shown) or a float field. It writes on every edit
// and folds a run of edits of one field into one undo step.
#pragma once

#include <functional>
#include <string>

#include "editor/controls/QelFieldWidget.h"
#include "gui/widgets/TextBox.h"

class QelTextCtrl : public QelFieldWidget<TextBox> {
public:
    QelTextCtrl();

    bool ReadValue() override;
    bool WriteValue() override;

    // When set, a text it refuses is shown but not written: the field keeps its last accepted
    // value (a name that would make a path of a folder name).
    std::function<bool(const std::string& text)> acceptsText;

private:
    int32_t ValueKind() const;
};
