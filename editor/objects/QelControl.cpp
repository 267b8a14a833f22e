// QelControl: link receivers, reading on notifications, the write guard and the undo
// grouping of a control's writes.
#include "editor/objects/QelControl.h"

#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/Component.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

TCommand* CurrentUndoCommand() {
    TCommandQueue* queue = GetCommandQueue();
    return queue ? queue->GetCommand(queue->GetCurrentIndex()) : nullptr;
}

// A command that was pushed without opening a group does not match the open group, so a group that
// an earlier command opened stays open.
void CloseGroupOpenedBy(TCommand* opener) {
    TCommandQueue* queue = GetCommandQueue();
    if (opener && queue && queue->GetOpenGroup() == opener) queue->EndGroup();
}

QelControl::~QelControl() {
    TQelLink::Delete(link);
}

void QelControl::Init(Component* ownerComponent) {
    owner = ownerComponent;
    flags = AutoRefresh | WriteOnChange;
    reading = writing = false;
    link = new TQelLink();
    ApplyReceivers();
}

// With flags 3 the owner gets ON_CHANGE and not ON_CHANGEFIELD; with flags 7 it is the other way
// round. Deletions reach it in both cases.
void QelControl::ApplyReceivers() {
    if (!link) return;
    link->receivers[ON_RENAME] = link->GetField() < 0 ? owner : nullptr;
    const bool fieldOnly = flags & FieldChangesOnly;
    link->receivers[ON_CHANGE] = fieldOnly ? nullptr : owner;
    link->receivers[ON_CHANGEFIELD] = fieldOnly ? owner : nullptr;
    link->receivers[ON_DELETE] = owner;
    link->SetActive(flags & AutoRefresh);
}

// The link is pointed at the new object first, because ApplyReceivers looks at the link's field
// and ReadValue needs the new binding.
void QelControl::SetObject(const TQelObjRef& object, int32_t newFieldId) {
    if (newFieldId != -1) fieldId = newFieldId;
    if (link) link->SetObject(object, fieldId);
    ApplyReceivers();
    if (flags & AutoRefresh) ReadValue();
}

void QelControl::SetFlags(uint32_t newFlags) {
    flags = newFlags;
    ApplyReceivers();
}

TQelObjRef QelControl::GetObject() const {
    return link ? link->GetObject() : TQelObjRef();
}

void QelControl::OnLinkEvent(const QelLinkEvent& event) {
    // The bound object is gone: the control lets go of it and shows the empty state.
    if (event.kind == ON_DELETE && event.link == link) {
        // The -1 keeps fieldId, so a later SetObject binds the same field again.
        SetObject(TQelObjRef(), -1);
        return;
    }
    // A control bound to field 12 reads on ON_CHANGEFIELD for field 12 and ignores one for field
    // 13.
    if ((event.kind == ON_RENAME && fieldId == -1) || event.kind == ON_CHANGE ||
        (event.kind == ON_CHANGEFIELD && event.field == fieldId))
        ReadValue();
}

// Without the reading test, a value put into the widget by a read would be written straight back
// as a command.
void QelControl::OnWidgetChanged() {
    if (!reading && (flags & WriteOnChange)) WriteValue();
}

// An event dropped because of the control's own write still counts as handled, hence true.
bool QelControl::RouteLinkEvent(const Event* event) {
    if (event->type != kEventQelLink) return false;
    if (!writing) OnLinkEvent(*static_cast<const QelLinkEvent*>(event));
    return true;
}

// The raw request is stored, not the result, so it is not lost while no object is bound.
bool QelControl::EffectiveEnabled(bool requested) {
    enabled = requested;
    return requested && !GetObject().IsEmpty();
}
