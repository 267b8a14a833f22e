// QelLinkCtrl: one object reference (a link field, or a string field holding a reference
// text) as a read-only name box, a link button and a clear button. The link button opens the
// chooser on a click, and a line dragged from it onto an object shown elsewhere in the window
// links that object when the field's valid-link rules allow it. Bound to a field, every
// choice is a command string; in custom mode the owner receives the choices instead.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/controls/QelPanelCtrlBase.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/skin/TPointF.h"
#include "platform/TRectF.h"

class Bitmap;
class TextBox;
struct ValidLinkRule;

class QelLinkCtrl : public QelPanelCtrlBase, public CssSkinnedObject {
public:
    QelLinkCtrl();
    ~QelLinkCtrl() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void SetEnabled(bool on) override;
    // The control answers for all its area, so that a drop meets it and not its name box.
    Component* GetComponentAt(float, float) override { return this; }
    bool WriteValue() override { return false; }
    bool ReadValue() override;

    // Switches to custom mode for good. A null filter or null rules keep the earlier ones.
    void SetCustomSource(const TQelObjRef& object, const TQelObjFilter* newFilter,
                         std::unique_ptr<std::vector<ValidLinkRule>> newRules);
    // The language key shown while the link is empty.
    void SetEmptyText(const std::string& key) { emptyText = key; }
    TQelObjRef GetLinkedObject() const;
    bool CanBrowse() const;
    bool CanClear() const;
    void Browse();
    void Clear();
    // Whether a drop of the object would be taken; the drag highlight asks the same.
    bool AcceptsDrop(const TQelObjRef& dropped) const;
    // The drag line from the button's centre to the pointer, and the object's rectangle in
    // green when a drop would be taken, else red. Window coordinates.
    void PaintDragLine(TPointF centre, TPointF pointer, const TQelObjRef& target,
                       const TRectF& targetRect) const;

    // Custom mode: run after every choice, clearing or drop.
    std::vector<std::function<void()>> choiceCallbacks;

    TextBox* GetTextBox() const { return textBox; }
    Bitmap* GetLinkButton() const { return linkButton; }
    Bitmap* GetClearButton() const { return clearButton; }

private:
    bool OnDragEvent(Event* event);
    void Choose(const TQelObjRef& object);
    void WriteChosen(const TQelObjRef& object);
    void Show(const TQelObjRef& object);
    TPointF ButtonCentre() const;

    std::string emptyText;
    bool customMode = false;
    TQelObjRef chosen;
    TQelObjFilter filter;
    std::unique_ptr<std::vector<ValidLinkRule>> rules;
    TextBox* textBox;
    Bitmap* linkButton;
    Bitmap* clearButton;
};
