// FrameCommandGroup: the command strings of one frame operation as one undo step. Commands run
// unmarked and Close marks the operation's first command 1 and its last 2 (a lone command
// keeps 0), so a failing command cannot leave a group open or split the operation in two.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class TQelObjRef;
class TScriptValue;

class FrameCommandGroup {
public:
    // The group starts at the queue's next position.
    FrameCommandGroup();
    // The group starts at an earlier position: commands already run belong to it.
    explicit FrameCommandGroup(int32_t firstPosition) : first(firstPosition) {}

    bool Run(const wxString& text, const wxString& description = wxString(), TScriptValue** result = nullptr);
    // Commands of the group now in the queue's undo history.
    int32_t Count() const;
    // Marks the group; its newest command takes the description when one is given.
    void Close(const wxString& description = wxString());
    // The newest command's description becomes its own undo label.
    static void DescribeNewestByItsLabel();

private:
    int32_t first;
};

// The queue's next position (the index of the command that runs next).
int32_t NextCommandPosition();
// Undoes until the command at the position and everything after it are undone; stops when an
// undo makes no progress. What it took back is dropped, not left to redo. Pending change
// notifications are delivered afterwards.
void UndoBackTo(int32_t position);
// The object's reference text "(table,id)" as command strings take it.
wxString ObjectIdText(const TQelObjRef& object);
