// The bus page's write-back.
#include "editor/audio/BusWriteBack.h"

#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/BusFactory.h"
#include "data/game/GameXmlIds.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/BusPageValues.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/TQelLink.h"
#include "lua/ObjectPaths.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

using namespace soundengine;

namespace {

// Without a queue both readings in RunCommandsAsOneStep are -1, so their difference is 0 and
// nothing is marked.
int32_t QueuePosition() {
    const TCommandQueue* queue = GetCommandQueue();
    return queue ? queue->GetCurrentIndex() : -1;
}

// A sound that takes another file is renamed after it, in the same undo step.
void AddRenameForNewFile(const AudioBus& bus, const BusPageValues& values, const TQelObjRef& object,
                         std::vector<wxString>& commands) {
    // Has to run before ApplyToBus: it compares the path still in the runtime with the page's, and
    // once the values are applied the two would be equal and no rename would be added.
    const auto* sound = dynamic_cast<const AudioSourceBus*>(&bus);
    if (!sound || sound->path == values.soundPath) return;
    const wxString name = ExtractFileBaseName(Utf8ToWxString(values.soundPath));
    commands.push_back(wxString::Format(u"setName('%s','%s')", GetObjectIdText(object), EscapeCommandArgument(name)));
}

} // namespace

// The settings are free text between single quotes, so they are escaped; a bare quote would end
// the argument early.
wxString BusSettingsCommand(const std::string& settings, const TQelObjRef& bus) {
    return wxString::Format(u"setValue(VAudioBusSettings,'%s','%s')", EscapeCommandArgument(Utf8ToWxString(settings)),
                            GetObjectIdText(bus));
}

wxString BusLinkedObjectsCommand(const LinkedObjects& linked, const TQelObjRef& bus) {
    wxString list;
    // Two links give 'a','b' and none gives {}, which stores an empty list.
    for (size_t i = 0; i < linked.size(); ++i) {
        if (i) list += u",";
        list += u"'" + GetObjectIdText(linked[i]) + u"'";
    }
    return wxString::Format(u"setValue(VAudioBusLinkedObjects,{%s},'%s')", list, GetObjectIdText(bus));
}

bool RunCommandsAsOneStep(const std::vector<wxString>& commands) {
    const int32_t before = QueuePosition();
    bool ok = true;
    for (const wxString& command : commands)
        if (!(ok = ExecuteCommandString(command, nullptr, TCommand::kNoMark, wxString()))) break;
    const int32_t after = QueuePosition();
    TCommandQueue* queue = GetCommandQueue();
    // Positions are compared instead of commands counted, because a command may push nothing. With
    // before 4 and after 7, commands 5 and 7 get the first and last marks and 6 stays unmarked. A
    // difference of 1 is already a single undo step.
    if (queue && after - before >= 2) {
        queue->GetCommand(before + 1)->SetGroupMark(TCommand::kGroupFirst);
        queue->GetCommand(after)->SetGroupMark(TCommand::kGroupLast);
    }
    return ok;
}

void WriteBusBack(AudioBusPageState& state, const BusPageValues& values) {
    if (state.selectedBus.IsEmpty()) return;
    std::string settings;
    LinkedObjects linked;
    std::vector<wxString> commands;
    if (state.containerRuntime) {
        AddRenameForNewFile(*state.containerRuntime, values, state.selectedBus, commands);
        ApplyToBus(values, *state.containerRuntime);
        SettingsToText(*state.containerRuntime, settings, linked);
    }
    if (state.mixerRuntime) {
        ApplyToMixer(values, *state.mixerRuntime);
        state.mixerRuntime->SaveSettings(settings, linked);
    }
    // The rename, if there is one, is already in the list, so it runs first and a failure there
    // stops both setValue commands.
    commands.push_back(BusSettingsCommand(settings, state.selectedBus));
    commands.push_back(BusLinkedObjectsCommand(linked, state.selectedBus));
    state.writing = 1;
    RunCommandsAsOneStep(commands);
    // Pending link notifications are delivered while writing is still 1, so they too count as the
    // page's own changes; clearing the flag first would let them through as foreign ones.
    FlushLinkNotifications();
    state.writing = 0;
}
