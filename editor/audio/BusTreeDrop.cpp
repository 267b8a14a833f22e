/*
 * Turns drags on the bus tree into command strings, and dropped sound files into new sound buses.
 * InstallBusTreeDrop sets the handlers; OnBusTreeDrop repeats the BusTreeCanDrop test, then
 * chooses between changeOrder among siblings and one of three moveObject forms. Both start from
 * the ItemRecord of a row, and the test walks up the parents to compare hierarchies and to keep a
 * bus out of its own subtree. CreateSoundBusFromFile runs one command to create the bus, then sets
 * its type, settings and name directly on the object.
 */
#include "editor/audio/BusTreeDrop.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/BusFactory.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/controls/ProjectPathChoice.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "gui/editorwidgets/TreeItem.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"

namespace {

// Far deeper than any bus tree; guards the walks up against a broken parent chain.
constexpr int32_t kMaxDepth = 10000;

bool IsBus(const TQelObjRef& object) {
    return object.IsSet() && object.GetId().table == TableId::AudioBusses;
}

// Looks one level up only: the lock of the direct parent counts here, not the bus's own.
bool InLockedBus(const TQelObjRef& object) {
    const TQelObjRef parent = object.GetParent();
    return IsBus(parent) && parent.GetBool(XmlId::AudioBusLocked);
}

// The game's links field the item's bus hangs below, through all its ancestors.
int32_t RootField(const ObjTreeItemData& record) {
    // Each step up overwrites the field, so the last one kept is the field just below the root.
    // For game > A > B it first takes B's field in A, then A's field in the game, and stops at the
    // game, whose parent field is -1. An object without a parent field keeps the field of its tree
    // level, or -1 without a node.
    int32_t field = record.node ? record.node->fieldId : -1;
    TQelObjRef object = record.object;
    for (int32_t depth = 0; depth < kMaxDepth && object.IsSet() && object.GetParentField() != -1; ++depth) {
        field = object.GetParentField();
        object = object.GetParent();
    }
    return field;
}

// The target itself or one of its ancestors is the source.
bool BelowOrSelf(TQelObjRef target, const TQelObjRef& source) {
    // Refuses a cycle: with A > B > C, dragging A onto C climbs C, B, A and finds the source. An
    // object with no parent left ends the walk with false.
    for (int32_t depth = 0; depth < kMaxDepth && target.IsSet(); ++depth) {
        if (target == source) return true;
        target = target.GetParent();
    }
    return false;
}

// An empty reference becomes an empty argument in the command.
wxString RefText(const TQelObjRef& object) {
    return object.IsSet() ? wxString(GetObjectIdText(object)) : wxString();
}

void RunDropCommand(const wxString& command) {
    ExecuteCommandString(command, nullptr, 0, wxString());
}

// An item that is not in the list gives the list's size, not -1.
int32_t IndexAmong(const TreeChildren& siblings, const TreeItem* item) {
    return int32_t(std::find(siblings.begin(), siblings.end(), item) - siblings.begin());
}

int32_t LevelField(const ObjTreeItemData& record) {
    return record.node ? record.node->fieldId : -1;
}

} // namespace

// The records are tested for null before their objects are read, and OnBusTreeDrop relies on that
// after its own call.
bool BusTreeCanDrop(TreeItem* target, TreeItem* source, bool lowerHalf) {
    const ObjTreeItemData* t = ItemRecord(target);
    const ObjTreeItemData* s = ItemRecord(source);
    // Category rows show the game object: neither dragged nor dropped on.
    if (!t || !s || !IsBus(s->object) || !IsBus(t->object)) return false;
    if (InLockedBus(s->object) || InLockedBus(t->object)) return false;
    // Nor into a locked bus itself: as its last child, or as the first of its open list.
    const bool intoTarget = !lowerHalf || (target->expanded && !target->children.empty());
    if (intoTarget && t->object.GetBool(XmlId::AudioBusLocked)) return false;
    // Different root fields mean different hierarchies, such as a container dragged among the
    // mixers.
    if (RootField(*s) != RootField(*t)) return false;
    return !BelowOrSelf(t->object, s->object);
}

void OnBusTreeDrop(TreeItem* target, TreeItem* source, bool lowerHalf) {
    if (!BusTreeCanDrop(target, source, lowerHalf)) return;
    // Neither record can be null here, since the test above refuses rows without one.
    const TQelObjRef& s = ItemRecord(source)->object;
    const ObjTreeItemData& t = *ItemRecord(target);
    const bool ontoParent = s.GetParent() == t.object;
    const bool siblings = s.GetParent() == t.object.GetParent() && s.GetParentField() == t.object.GetParentField();
    // Parent and field must both match for siblings: two buses under one parent but in different
    // link fields are moved, not reordered.
    if (lowerHalf && (ontoParent || siblings) && source->parent) {
        const TreeChildren& list = source->parent->children;
        // Places count among the source's siblings. In A, B, C, D, dragging D onto A gives from 3
        // and place 0, so "up" by 3; A onto C gives "down" by 2. The parent's own row counts as
        // place 0, ahead of all its children.
        const int32_t place = ontoParent ? 0 : IndexAmong(list, target);
        const int32_t from = IndexAmong(list, source);
        RunDropCommand(wxString::Format(u"changeOrder('%s','%s',{flags=1,amount=%d})", place < from ? u"up" : u"down",
                                        RefText(s), std::abs(from - place)));
        return;
    }
    const int32_t field = LevelField(t);
    if (!lowerHalf) {
        RunDropCommand(wxString::Format(u"moveObject('%s','%s',%d)", RefText(s), RefText(t.object), field));
        return;
    }
    // The same condition as intoTarget in BusTreeCanDrop. The two must stay alike, or a bus could
    // enter a locked target unchecked.
    if (!target->children.empty() && target->expanded) {
        std::vector<TQelObjRef> children;
        t.object.GetLinks(field, 1, children);
        RunDropCommand(wxString::Format(u"moveObject('%s','%s',%d,'%s')", RefText(s), RefText(t.object), field,
                                        children.empty() ? wxString() : RefText(children.front())));
        return;
    }
    // Here the target is a neighbour, not the new parent, so its parent and its own link field are
    // passed, with the target itself as the last argument.
    RunDropCommand(wxString::Format(u"moveObject('%s','%s',%d,'%s')", RefText(s), RefText(t.object.GetParent()),
                                    t.object.GetParentField(), RefText(t.object)));
}

TQelObjRef CreateSoundBusFromFile(const TQelObjRef& target, const std::u16string& dropped, QelObjTreeCtrl& tree) {
    wxString path(dropped);
    if (!TakeProjectPath(path, &tree)) return TQelObjRef();
    const bool onBus = IsBus(target);
    TScriptValue* result = nullptr;
    const wxString command =
        wxString::Format(u"createObject(eAudioBusses,'%s',%s)", RefText(onBus ? target : tree.GetRootObject()),
                         onBus ? u"VAudioBusLinks" : u"VGameAudioContainerLinks");
    if (!ExecuteCommandString(command, &result, 0, wxString()) || !result) return TQelObjRef();
    const TQelObjRef bus = result->GetObject();
    if (!IsBus(bus)) return TQelObjRef();
    // The type goes in before BuildBusTree reads the bus, because the cast below needs a sound bus
    // back.
    bus.SetInt(XmlId::AudioBusType, soundengine::kSoundBus, TQuelvarineObject::kStoreAndNotify);
    const std::unique_ptr<soundengine::AudioBus> runtime = soundengine::BuildBusTree(bus);
    auto* sound = dynamic_cast<soundengine::AudioSourceBus*>(runtime.get());
    // The runtime bus exists only to produce the settings text and is freed on return. If the cast
    // fails, the bus keeps its type and still gets its name, but no settings are stored.
    if (sound) {
        sound->SetSource(WxStringToUtf8(path));
        std::string settings;
        // The serialiser's linked objects stay unused: a new sound links to nothing.
        soundengine::LinkedObjects linked;
        soundengine::SettingsToText(*sound, settings, linked);
        bus.SetString(XmlId::AudioBusSettings, TUtf8String(settings.c_str()), TQuelvarineObject::kStoreAndNotify);
    }
    bus.SetName(TUtf8String(WxStringToUtf8(ExtractFileBaseName(path)).c_str()));
    return bus;
}

void InstallBusTreeDrop(QelObjTreeCtrl& tree) {
    // These two are assigned and replace earlier handlers, while the file listener is appended
    // beside those already there.
    tree.CanDropHandler = BusTreeCanDrop;
    tree.DropHandler = OnBusTreeDrop;
    // The tree's own file listeners skip drops beside every row; those go to the containers.
    tree.OnFileDropped.push_back([&tree](TreeItem* item, const std::u16string& path) {
        const ObjTreeItemData* record = ItemRecord(item);
        CreateSoundBusFromFile(record ? record->object : TQelObjRef(), path, tree);
    });
}
