/*
 * Builds the popup menu for adding audio busses and runs the commands that create and delete them.
 * The object's place in the game's tree decides whether mixer or container kinds are offered, and
 * each entry carries a callback that creates its kind. Creation runs a command string for the new
 * object and then sets name and type directly on the result. The field holding the new bus depends
 * on the node: a list of the game itself, or the links of another bus.
 */
#include "editor/commands/AudioBusCommands.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

namespace {

// One kind on offer: mixer tells which of the two trees it belongs to, and type is the value
// stored in the new bus.
struct BusKind {
    const char* label;
    bool mixer;
    int32_t type;
};

constexpr BusKind kBusKinds[] = {
    {"Bus", true, 1},
    {"Effect", true, 6},
    {"Sound", false, 3},
    {"Mix Container", false, 0},
    {"Random/Sequence Container", false, 2},
    {"Sync Container", false, 4},
    {"Switch Container", false, 5},
    {"Generator", false, 7},
};

// Type 4 has no case of its own and gets "Sync" from the default, as does any unlisted type.
const char* ContainerBusName(int32_t type) {
    switch (type) {
    case 3:
        return "Sound";
    case 0:
        return "Mix";
    case 2:
        return "Random";
    case 5:
        return "Switch";
    case 7:
        return "Generator";
    default:
        return "Sync";
    }
}

// Names are not made unique: every new bus of a type gets the same name.
void CreateBus(const char16_t* field, const TQelObjRef& object, const char* name, int32_t type) {
    // Stays null when the command yields no value; then nothing is named or typed.
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(
            wxString::Format(u"createObject(eAudioBusses,'%s',%s)", GetObjectIdText(object), field), &result,
            TCommand::kNoMark, wxString()) ||
        !result)
        return;
    const TQelObjRef bus = result->GetObject();
    if (!bus.IsSet()) return;
    bus.SetName(TUtf8String(name));
    // Written only when the created bus does not already have the wanted type.
    if (bus.GetInt(XmlId::AudioBusType) != type) bus.SetInt(XmlId::AudioBusType, type, 0);
}

// The game's own mixer node needs no search. For other nodes the tree is found by climbing to the
// topmost ancestor and looking it up among the game's mixer links.
bool InMixerTree(const TQelObjRef& object, int32_t nodeField) {
    if (nodeField == XmlId::GameAudioMixLinks) return true;
    TQelObjRef top = object;
    // The ancestor right below the game object.
    for (int depth = 0; depth < 10000; ++depth) {
        const TQelObjRef parent = top.GetParent();
        // Stops when the next parent is unset or has table -1, which marks the game object, so top
        // stays one level below it. The depth limit ends the climb even if the parents form a
        // loop.
        if (!parent.IsSet() || parent.GetId().table == -1) break;
        top = parent;
    }
    const TQelObjRef game = top.GetParent();
    std::vector<TQelObjRef> mixers;
    game.GetLinks(XmlId::GameAudioMixLinks, 0, mixers);
    return std::find(mixers.begin(), mixers.end(), top) != mixers.end();
}

} // namespace

void CreateMixerBus(int32_t nodeField, const TQelObjRef& object, int32_t type) {
    CreateBus(nodeField == XmlId::GameAudioMixLinks ? u"VGameAudioMixLinks" : u"VAudioBusLinks", object,
              type == 1 ? "Mixer" : "Effect", type);
}

void CreateContainerBus(int32_t nodeField, const TQelObjRef& object, int32_t type) {
    CreateBus(nodeField == XmlId::GameAudioContainerLinks ? u"VGameAudioContainerLinks" : u"VAudioBusLinks",
              object, ContainerBusName(type), type);
}

std::vector<AudioBusMenuEntry> AudioBusMenuEntries(const TQelObjRef& object, int32_t childTable,
                                                   int32_t nodeField) {
    std::vector<AudioBusMenuEntry> entries;
    // Other child tables and unset objects get an empty list, and AddAudioBus then shows no menu.
    if (childTable != TableId::AudioBusses || !object.IsSet()) return entries;
    const bool mixer = InMixerTree(object, nodeField);
    for (const BusKind& kind : kBusKinds) {
        if (kind.mixer != mixer) continue;
        const int32_t type = kind.type;
        // Captures by value, because the callback runs when the entry is chosen, after this
        // function has returned.
        entries.push_back({kind.label, [object, nodeField, type, mixer] {
                               if (mixer)
                                   CreateMixerBus(nodeField, object, type);
                               else
                                   CreateContainerBus(nodeField, object, type);
                           }});
    }
    return entries;
}

void AddAudioBus(const TQelObjRef& object, int32_t childTable, int32_t nodeField, BaseContainer* root) {
    std::vector<AudioBusMenuEntry> entries = AudioBusMenuEntries(object, childTable, nodeField);
    if (entries.empty() || !root) return;
    auto* menu = new Menu("", "", 0);
    for (AudioBusMenuEntry& entry : entries) {
        const int32_t id = menu->AddItem(entry.label, "");
        // The callback is attached through the id of the item just added, which ties each label to
        // its own kind.
        menu->GetItemCallbacks(id).push_back(std::move(entry.create));
    }
    root->PopupMenu(menu);
}

void DeleteAudioBus(const TQelObjRef& object) {
    if (!object.IsSet()) return;
    ExecuteCommandString(wxString::Format(u"deleteObject('%s')", GetObjectIdText(object)), nullptr,
                         TCommand::kNoMark, wxString());
}
