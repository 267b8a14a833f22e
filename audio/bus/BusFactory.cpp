// The bus and mixer factory.
#include "audio/bus/BusFactory.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <rapidjson/document.h>

#include "audio/bus/AudioEffect.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/GeneratorBus.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/RandomBus.h"
#include "audio/bus/SwitchBus.h"
#include "audio/bus/SyncBus.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"

namespace soundengine {

namespace {

// Builds bus and mixer trees by recursion from project objects, and turns a bus back into settings
// text. For each object the settings text is fetched and parsed, its "type" selects the class, the
// new node loads its own settings, and the object's links then become its children. The ids of the
// objects under construction are kept on a path, pushed before the children and popped after them.
// A link to an ancestor is thus caught, while one object may still appear in several branches.
// Nodes own their children; the parent pointer is a plain back reference.
struct BusType {
    const char* name;
    std::unique_ptr<AudioBus> (*make)();
};

template <class T> std::unique_ptr<AudioBus> Make() {
    return std::make_unique<T>();
}

// The names are matched exactly against "type" in the stored text, so they must agree with
// DefaultBusText and with what each bus saves.
const BusType kBusTypes[] = {
    {"mix", Make<MixBus>},       {"sound", Make<AudioSourceBus>}, {"sync", Make<SyncBus>},
    {"random", Make<RandomBus>}, {"switch", Make<SwitchBus>},     {"gen", Make<GeneratorBus>},
};

// The object's settings, the default of its kind stored first when the field is empty.
std::string StoredSettings(const TQelObjRef& object, const char* defaultText) {
    const TUtf8String& stored = object.GetUtf8String(XmlId::AudioBusSettings);
    if (stored.HasText()) return stored.ToStdString();
    // The default is also written into the object, so merely building a tree can change project
    // data. A kind without a default text stores nothing.
    if (*defaultText) object.SetString(XmlId::AudioBusSettings, TUtf8String(defaultText),
                                       TQuelvarineObject::kQuietIfDifferent);
    return defaultText;
}

LinkedObjects LinkedOf(const TQelObjRef& object) {
    LinkedObjects linked;
    object.GetLinks(XmlId::AudioBusLinkedObjects, 0, linked);
    return linked;
}

bool OnPath(const std::vector<TObjectId>& path, const TObjectId& id) {
    return std::find(path.begin(), path.end(), id) != path.end();
}

void LogCycle(const TQelObjRef& object) {
    LogPrintf(LOG_WARNING, u"Audio bus '%s' links back to itself; the link is left empty",
              object.GetName().ToWxString());
}

// On entry path holds the ids from the root down to this object's parent, and it is the same again
// on return. Null means an empty reference, text that does not parse, or no element of a known
// type.
std::unique_ptr<AudioBus> BuildBusTreeOnPath(const TQelObjRef& object, std::vector<TObjectId>& path) {
    if (object.IsEmpty()) return nullptr;
    const std::string stored = StoredSettings(object, DefaultBusText(object.GetInt(XmlId::AudioBusType)));
    rapidjson::Document document;
    if (!ParseSettingsArray(stored, document)) return nullptr;
    const LinkedObjects linked = LinkedOf(object);
    std::unique_ptr<AudioBus> bus;
    // Takes the first element that yields a bus and ignores the rest, whereas CreateBusFromText
    // looks at element 0 alone.
    for (const JsonValue& element : document.GetArray())
        if ((bus = CreateBus(element, linked, object.GetProject()))) break;
    if (!bus) return nullptr;
    bus->name = object.GetName().ToStdString();
    bus->objectId = static_cast<uint32_t>(object.GetId().id);
    std::vector<TQelObjRef> links;
    object.GetLinksSorted(XmlId::AudioBusLinks, links);
    // Pushed before the links are visited, so an object that links directly to itself is caught
    // too.
    path.push_back(object.GetId());
    for (const TQelObjRef& link : links) {
        std::unique_ptr<AudioBus> child;
        if (OnPath(path, link.GetId())) LogCycle(link);
        else
            child = BuildBusTreeOnPath(link, path);
        if (child) child->parent = bus.get();
        // A null child is stored as well, because automation targets can address children by
        // position. If the second of three links builds nothing, the third still sits at index 2.
        // Code that walks the children has to expect null.
        bus->children.push_back(std::move(child));
    }
    path.pop_back();
    return bus;
}

std::unique_ptr<AudioMixer> BuildMixerOnPath(const TQelObjRef& object, std::vector<TObjectId>& path) {
    if (object.IsEmpty()) return nullptr;
    const bool effect = object.GetInt(XmlId::AudioBusType) == kEffectBus;
    const std::string stored = StoredSettings(object, effect ? "[{'type':'effect'}]" : "[{'type':'mixer'}]");
    rapidjson::Document document;
    // The emptiness test must come before document[0], which needs at least one element.
    if (!ParseSettingsArray(stored, document) || document.Empty()) return nullptr;
    // Used without a null check because CreateMixer falls back to a plain mixer for a missing or
    // unknown type.
    std::unique_ptr<AudioMixer> mixer = CreateMixer(document[0], LinkedOf(object), object.GetProject());
    mixer->objectId = static_cast<uint32_t>(object.GetId().id);
    mixer->name = object.GetName().ToStdString();
    std::vector<TQelObjRef> links;
    object.GetLinks(XmlId::AudioBusLinks, 0, links);
    path.push_back(object.GetId());
    for (const TQelObjRef& link : links) {
        // Only links to objects of the mixer kind become children. Other kinds, cycles and failed
        // builds are dropped without a placeholder, so unlike in a bus tree, positions here can
        // differ from those of the links.
        if (link.GetInt(XmlId::AudioBusType) != kMixerBus) continue;
        if (OnPath(path, link.GetId())) {
            LogCycle(link);
            continue;
        }
        std::unique_ptr<AudioMixer> child = BuildMixerOnPath(link, path);
        if (!child) continue;
        child->parent = mixer.get();
        mixer->children.push_back(std::move(child));
    }
    path.pop_back();
    return mixer;
}

} // namespace

const char* DefaultBusText(int32_t kind) {
    switch (kind) {
    case kMixBus: return "[{'type':'mix'}]";
    case kRandomBus: return "[{'type':'random'}]";
    case kSoundBus: return "[{'type':'sound'}]";
    case kSyncBus: return "[{'type':'sync'}]";
    case kSwitchBus: return "[{'type':'switch'}]";
    case kGeneratorBus: return "[{'type':'gen'}]";
    default: return "";
    }
}

std::unique_ptr<AudioBus> CreateBus(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    const JsonValue* type = FindMember(object, "type");
    if (!type || !type->IsString()) return nullptr;
    for (const BusType& entry : kBusTypes) {
        if (std::strcmp(type->GetString(), entry.name) != 0) continue;
        std::unique_ptr<AudioBus> bus = entry.make();
        // Settings are loaded before the caller sets name, id, parent and children, so
        // LoadSettings cannot rely on any of these.
        bus->LoadSettings(object, linked, project);
        return bus;
    }
    return nullptr;
}

std::unique_ptr<AudioBus> CreateBusFromText(const std::string& stored, const LinkedObjects& linked,
                                            TQuelvarine* project) {
    rapidjson::Document document;
    if (!ParseSettingsArray(stored, document) || document.Empty()) return nullptr;
    return CreateBus(document[0], linked, project);
}

std::unique_ptr<AudioBus> BuildBusTree(const TQelObjRef& object) {
    // Each build starts with an empty path, so cycles are judged only from this object downwards.
    std::vector<TObjectId> path;
    return BuildBusTreeOnPath(object, path);
}

std::unique_ptr<AudioMixer> CreateMixer(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    const JsonValue* type = FindMember(object, "type");
    std::unique_ptr<AudioMixer> mixer;
    if (type && type->IsString() && std::strcmp(type->GetString(), "effect") == 0)
        mixer = std::make_unique<AudioEffect>();
    else
        mixer = std::make_unique<AudioMixer>();
    mixer->LoadSettings(object, linked, project);
    return mixer;
}

std::unique_ptr<AudioMixer> BuildMixer(const TQelObjRef& object) {
    std::vector<TObjectId> path;
    return BuildMixerOnPath(object, path);
}

void SettingsToText(const AudioBus& bus, std::string& text, LinkedObjects& linked) {
    rapidjson::Document document(rapidjson::kArrayType);
    JsonValue object(rapidjson::kObjectType);
    // The settings are written with the document's own allocator, so their memory stays valid once
    // PushBack has moved the object into the array.
    bus.SaveSettings(object, linked, document.GetAllocator());
    document.PushBack(object, document.GetAllocator());
    // Bus text is stored with the quotes exchanged, as in the defaults: {"type":"mix"} becomes
    // {'type':'mix'}. The SaveSettings of mixers and effects writes plain JSON without this step.
    text = ExchangeQuotes(WriteCompact(document));
}

} // namespace soundengine
