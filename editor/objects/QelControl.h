// QelControl: the mixin that binds a field control's widget to one field of one project
// object. It reads the field into the widget when an object is set and on every change
// notification, writes the widget's value back as a command string, and greys the widget
// while no object is bound. Pages bind controls by field id (QelEditor::BindControl).
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class Component;
class Event;
class QelLinkEvent;
class TCommand;
class TQelLink;

enum QelControlFlags : uint32_t {
    AutoRefresh = 1,      // the link listens and SetObject ends with ReadValue
    WriteOnChange = 2,    // a change of the widget by the user writes
    FieldChangesOnly = 4, // the owner gets field changes (and renames of field -1) only
};

class QelControl {
public:
    using ChangeCallback = void (*)(TQelObjRef object);

    QelControl() = default;
    virtual ~QelControl();
    QelControl(const QelControl&) = delete;
    QelControl& operator=(const QelControl&) = delete;

    // A field id of -1 keeps the bound field.
    virtual void SetObject(const TQelObjRef& object, int32_t fieldId);
    // Stores the id only; the next SetObject re-points the link.
    virtual void SetField(int32_t fieldId) { this->fieldId = fieldId; }
    virtual bool WriteValue() { return true; }
    virtual bool ReadValue() { return true; }

    void SetFlags(uint32_t newFlags);
    uint32_t GetFlags() const { return flags; }
    void SetChangeCallback(ChangeCallback callback) { changeCallback = callback; }
    TQelObjRef GetObject() const;
    int32_t GetField() const { return fieldId; }
    // Reads on a rename (field -1), an object change, or a change of the bound field; lets go
    // of the bound object when it is deleted.
    void OnLinkEvent(const QelLinkEvent& event);
    // The widget's change notification: writes unless reading or WriteOnChange is clear.
    void OnWidgetChanged();

    int32_t radioValue = -1;

protected:
    // Called once by each control's constructor, before it registers its widget callbacks.
    void Init(Component* ownerComponent);
    // The link's event: dropped while writing, else OnLinkEvent. False for other events.
    bool RouteLinkEvent(const Event* event);
    // The page's request and-ed with "an object is bound".
    bool EffectiveEnabled(bool requested);
    // Runs one write: the build step receives the group-start mark. A group this write opened
    // is closed after the change callback, and only when the write pushed its command.
    // build(groupStart) runs the command; after(pushed) runs before the change callback.
    template <class Build, class After> bool RunWrite(Build build, After after);
    template <class Build> bool RunWrite(Build build) {
        return RunWrite(build, [](TCommand*) {});
    }
    void ApplyReceivers();

    Component* owner = nullptr;
    TQelLink* link = nullptr;
    int32_t fieldId = -1;
    uint32_t flags = 0;
    bool reading = false;
    bool writing = false;
    bool enabled = true;
    ChangeCallback changeCallback = nullptr;
};

// The newest command of the undo history, or null.
TCommand* CurrentUndoCommand();
// Closes the group that a command with mark 1 opened, when that command is still open.
void CloseGroupOpenedBy(TCommand* opener);

template <class Build, class After> bool QelControl::RunWrite(Build build, After after) {
    if (GetObject().IsEmpty()) return true;
    writing = true;
    TCommand* before = CurrentUndoCommand();
    build(changeCallback != nullptr);
    TCommand* pushed = CurrentUndoCommand();
    if (pushed == before) pushed = nullptr;
    after(pushed);
    writing = false;
    if (changeCallback) {
        changeCallback(GetObject());
        CloseGroupOpenedBy(pushed);
    }
    return true;
}
