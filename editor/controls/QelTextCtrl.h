// QelTextCtrl: the text box of the property pages, bound to the object's name (field -1), a
// string field ("<br/>" stored, a line break shown) or a float field. It writes on every edit
// and folds a run of edits of one field into one undo step.
#pragma once

#include "editor/controls/QelFieldWidget.h"
#include "gui/widgets/TextBox.h"

class QelTextCtrl : public QelFieldWidget<TextBox> {
public:
    QelTextCtrl();

    bool ReadValue() override;
    bool WriteValue() override;

private:
    int32_t ValueKind() const;
};
