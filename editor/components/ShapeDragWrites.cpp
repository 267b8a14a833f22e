/*
 * Folds a further write of a component's settings into the undo step before it, so that a drag or
 * a typed text is undone at once. It works only while that step, a group of two commands, is the
 * latest one. The new command takes over the old value and the place of the former data command.
 */
#include "editor/components/ShapeDragWrites.h"

#include "data/game/GameXmlIds.h"
#include "editor/commands/CmdSetValue.h"
#include "editor/components/ComponentSettings.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/QelControl.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

bool FoldShapeMoveWrite(const TQelObjRef& component, const rapidjson::Value& document, TCommand* groupEnd) {
    TCommandQueue* queue = GetCommandQueue();
    if (!queue || !groupEnd || CurrentUndoCommand() != groupEnd) return false;
    const int32_t end = queue->GetCurrentIndex();
    if (end < 1 || queue->GetCommand(end - 1)->GetGroupMark() != TCommand::kGroupFirst ||
        groupEnd->GetGroupMark() != TCommand::kGroupLast)
        return false;
    const int32_t dataAt = [&] {
        for (int32_t at : {end - 1, end})
            if (auto* command = dynamic_cast<CmdSetValue*>(queue->GetCommand(at)))
                if (command->GetFieldId() == XmlId::ComponentData) return at;
        return -1;
    }();
    if (dataAt < 0) return false;
    ExecuteCommandString(wxString::Format(u"setValue(VComponentData,'%s','%s')",
                                          EscapeCommandArgument(ComponentSettingsText(document)),
                                          GetObjectIdText(component)),
                         nullptr, 0, wxString());
    auto* written = dynamic_cast<CmdSetValue*>(CurrentUndoCommand());
    // An unchanged text pushes nothing: the group stands as it was.
    if (!written || written == queue->GetCommand(end)) return true;
    // With the group at 4 and 5 and its data command at 4, the new write is at 6. It takes the
    // value from before the step, then 4 is removed: the other command moves to 4 and becomes the
    // first, the write to 5 as the last.
    written->TakeOldValue(*static_cast<CmdSetValue*>(queue->GetCommand(dataAt)));
    queue->RemoveAt(dataAt);
    queue->GetCommand(queue->GetCurrentIndex() - 1)->SetGroupMark(TCommand::kGroupFirst);
    written->SetGroupMark(TCommand::kGroupLast);
    return true;
}
