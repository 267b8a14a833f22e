// SavegameExtras: the handler lists and object tweens of the game control as JSON. The record
// comes from a file that players share, so every member is checked before anything changes.
#include "runtime/control/SavegameExtras.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <vector>

#include "data/model/TQuelvarine.h"
#include "lua/ScriptHookNames.h"
#include "platform/JsonReading.h"
#include "platform/MessageLog.h"
#include "runtime/control/SavegameFunctionNames.h"
#include "runtime/control/ScriptFunctionNames.h"
#include "runtime/control/TGameControl.h"

namespace {

// Writes the script state of the game control to a JSON object and restores it. Reading has two
// phases: the Read functions collect handlers, event functions and tweens in local vectors, and
// only when all of them succeed does ReadSavegameExtras touch the control. A handler list is known
// by its index in kListNames throughout, from ListOf when writing to AddTo when restoring.
constexpr int kVersion = 1;
// The order is tied to the cases of ListOf and AddTo: index 1 is "mouse" here and the mouse
// handlers there. A change in one place alone would put handlers under a wrong name or into a
// wrong list. The loops over the lists count to 5, so a new name needs them changed as well.
constexpr const char* kListNames[] = {"mainLoop", "mouse", "key", "engineEvent", "actionArea"};
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Value = rapidjson::Value;

const TScriptHandlerList& ListOf(TGameControl& control, int index) {
    switch (index) {
    case 0:
        return control.MainLoopHandlers();
    case 1:
        return control.MouseHandlers();
    case 2:
        return control.KeyHandlers();
    case 3:
        return control.EngineEventHandlers();
    default:
        return control.ActionAreaHandlers();
    }
}

// Only mouse handlers take the codes; for the other lists they are read and then dropped.
void AddTo(TGameControl& control, int index, const wxString& name, const std::vector<int32_t>& codes) {
    switch (index) {
    case 0:
        control.AddMainLoopHandler(name);
        break;
    case 1:
        control.AddMouseHandler(name, codes);
        break;
    case 2:
        control.AddKeyHandler(name);
        break;
    case 3:
        control.AddEngineEventHandler(name);
        break;
    default:
        control.AddActionAreaHandler(name);
        break;
    }
}

void WriteString(Writer& writer, const wxString& text) {
    const std::string bytes = text.ToUtf8();
    // The length is given explicitly, so a name containing a zero character is written whole.
    writer.String(bytes.data(), rapidjson::SizeType(bytes.size()));
}

// The ease index comes as a separate argument because the tween itself holds the looked-up
// function, which has no form in JSON. ReadTween turns the index back into the function.
void WriteTween(Writer& writer, const TTween& tween, int32_t ease) {
    writer.StartObject();
    writer.Key("time"), writer.Double(tween.time);
    writer.Key("duration"), writer.Double(tween.duration);
    writer.Key("from"), writer.Double(tween.from);
    writer.Key("to"), writer.Double(tween.to);
    writer.Key("value"), writer.Double(tween.value);
    writer.Key("repeat"), writer.Bool(tween.repeat);
    writer.Key("reverse"), writer.Bool(tween.reverse);
    writer.Key("ease"), writer.Int(ease);
    writer.EndObject();
}

// Gives null for an absent member, which callers treat like one of the wrong type. The value
// passed in must be a JSON object, so callers check that first.
const Value* Member(const Value& object, const char* name) {
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Whole numbers are accepted as well, so 2 reads as 2.0. On false the output may already have been
// written, and callers discard it.
bool ReadNumber(const Value& object, const char* name, double& out) {
    const Value* value = Member(object, name);
    if (!value || !value->IsNumber()) return false;
    out = value->GetDouble();
    return std::isfinite(out);
}

bool ReadInt(const Value& object, const char* name, int32_t& out) {
    const Value* value = Member(object, name);
    // Fractions and numbers beyond 32 bits fail here: 1.5 and 3000000000 are both refused.
    if (!value || !value->IsInt()) return false;
    out = value->GetInt();
    return true;
}

bool ReadBool(const Value& object, const char* name, bool& out) {
    const Value* value = Member(object, name);
    if (!value || !value->IsBool()) return false;
    out = value->GetBool();
    return true;
}

bool ReadTween(const Value* object, TTween& tween, int32_t& ease) {
    if (!object || !object->IsObject()) return false;
    if (!ReadNumber(*object, "time", tween.time) || !ReadNumber(*object, "duration", tween.duration) ||
        !ReadNumber(*object, "from", tween.from) || !ReadNumber(*object, "to", tween.to) ||
        !ReadNumber(*object, "value", tween.value) || !ReadBool(*object, "repeat", tween.repeat) ||
        !ReadBool(*object, "reverse", tween.reverse) || !ReadInt(*object, "ease", ease))
        return false;
    // The ease index is checked before it selects a function, so only 0 to kEaseTypeCount - 1 get
    // through. A duration of 0 fails like a negative one.
    if (tween.duration <= 0 || ease < 0 || ease >= kEaseTypeCount) return false;
    tween.ease = GetEaseFunction(ease);
    return true;
}

// A handler read from the record but not yet registered; the list is an index into kListNames.
struct Handler {
    int list;
    wxString name;
    std::vector<int32_t> codes;
};

// Each of the five lists must be present, though it may be an empty array. Each entry needs a
// codes array even where the list has no use for it, which matches what WriteSavegameExtras
// writes. One bad entry refuses the whole record.
bool ReadHandlers(const Value& root, std::vector<Handler>& handlers) {
    for (int list = 0; list < 5; ++list) {
        const Value* entries = Member(root, kListNames[list]);
        if (!entries || !entries->IsArray()) return false;
        for (const Value& entry : entries->GetArray()) {
            const Value* name = entry.IsObject() ? Member(entry, "name") : nullptr;
            const Value* codes = entry.IsObject() ? Member(entry, "codes") : nullptr;
            if (!name || !name->IsString() || !codes || !codes->IsArray()) return false;
            Handler handler{
                list, Utf8ToWxString(std::string(name->GetString(), name->GetStringLength())), {}};
            for (const Value& code : codes->GetArray()) {
                if (!code.IsInt()) return false;
                handler.codes.push_back(code.GetInt());
            }
            handlers.push_back(std::move(handler));
        }
    }
    return true;
}

// The functions of the animation and text start and stop events, one name (maybe empty) each.
bool ReadEventNames(const Value& root, std::vector<wxString>& names) {
    const Value* entries = Member(root, "events");
    // Names are matched to events by position alone, so the count has to be exact. With one
    // missing, the names after it would move to the wrong events.
    if (!entries || !entries->IsArray() || entries->Size() != kScriptEventNameCount) return false;
    for (const Value& name : entries->GetArray()) {
        if (!name.IsString()) return false;
        names.push_back(Utf8ToWxString(std::string(name.GetString(), name.GetStringLength())));
    }
    return true;
}

bool ReadObjectTweens(const Value& root, TQuelvarine& game, std::vector<TObjectTween>& tweens) {
    const Value* entries = Member(root, "objectTweens");
    if (!entries || !entries->IsArray()) return false;
    for (const Value& entry : entries->GetArray()) {
        if (!entry.IsObject()) return false;
        TObjectTween tween;
        int32_t table = 0, id = 0;
        // Both halves of the tween, a and b, are required. A malformed entry refuses the record,
        // whereas a missing object below costs only that one tween.
        if (!ReadInt(entry, "table", table) || !ReadInt(entry, "id", id) ||
            !ReadInt(entry, "field", tween.field) || !ReadTween(Member(entry, "a"), tween.a, tween.easeA) ||
            !ReadTween(Member(entry, "b"), tween.b, tween.easeB))
            return false;
        // An object the savegame no longer has is left out, as a running tween would drop it.
        if (game.GetObject(TObjectId(id, table), tween.object)) tweens.push_back(tween);
    }
    return true;
}

// A handler under an engine or library name is left out.
bool MayRegister(const wxString& name) {
    if (IsGameFunctionName(name)) return true;
    QEL_LOG(LOG_WARNING,
            u"The savegame's handler '%s' was not registered: it is no function of the game's scripts", name);
    return false;
}

} // namespace

// Produces the layout that ReadSavegameExtras expects. Members are found by name when reading, so
// their order is free, but the order inside the arrays carries meaning: for events it is the event
// index.
std::string WriteSavegameExtras(TGameControl& control) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("version"), writer.Int(kVersion);
    for (int list = 0; list < 5; ++list) {
        writer.Key(kListNames[list]);
        writer.StartArray();
        for (const TScriptHandler& handler : ListOf(control, list).Entries()) {
            writer.StartObject();
            writer.Key("name"), WriteString(writer, handler.name);
            writer.Key("codes"), writer.StartArray();
            for (int32_t code : handler.codes)
                writer.Int(code);
            writer.EndArray();
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.Key("events");
    writer.StartArray();
    for (int32_t event = 0; event < kScriptEventNameCount; ++event)
        WriteString(writer, GetScriptEventFunction(event));
    writer.EndArray();
    writer.Key("objectTweens");
    writer.StartArray();
    for (const TObjectTween& tween : control.GetTweens().ObjectTweens()) {
        writer.StartObject();
        // The object is stored by table and id rather than by reference, and is looked up again in
        // the loaded game when reading.
        writer.Key("table"), writer.Int(tween.object.GetId().table);
        writer.Key("id"), writer.Int(tween.object.GetId().id);
        writer.Key("field"), writer.Int(tween.field);
        writer.Key("a"), WriteTween(writer, tween.a, tween.easeA);
        writer.Key("b"), WriteTween(writer, tween.b, tween.easeB);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// On false the control is unchanged, since nothing is applied until the last Read function has
// succeeded. The game's objects must already be loaded, because the tweens are resolved against
// them. Handlers are added to the control's lists; nothing is cleared here.
bool ReadSavegameExtras(const std::string& json, TGameControl& control) {
    rapidjson::Document document;
    if (!ReadJson(document, json, u"savegame's script state") || !document.IsObject()) return false;
    int32_t version = 0;
    // Only the exact version is accepted; a record with version 2 is refused as a whole.
    if (!ReadInt(document, "version", version) || version != kVersion) return false;
    std::vector<Handler> handlers;
    std::vector<wxString> events;
    std::vector<TObjectTween> tweens;
    if (!ReadHandlers(document, handlers) || !ReadEventNames(document, events) ||
        !ReadObjectTweens(document, control.GetGame(), tweens))
        return false;
    // A refused name skips that handler alone. The rest are added in the order of the record, list
    // by list.
    for (const Handler& handler : handlers)
        if (MayRegister(handler.name)) AddTo(control, handler.list, handler.name, handler.codes);
    // Unlike a refused handler, a refused event name is not skipped: the event is set to an empty
    // name, so no function from before the load remains attached to it.
    for (int32_t event = 0; event < kScriptEventNameCount; ++event)
        ApplyScriptEventFunction(event,
                                 MayRegister(events[size_t(event)]) ? events[size_t(event)] : wxString());
    for (const TObjectTween& tween : tweens)
        control.AddObjectTween(tween);
    return true;
}
