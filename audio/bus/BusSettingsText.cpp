// Quote form, member readers and the shared key writers of the settings text.
#include "audio/bus/BusSettingsText.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TTable.h"
#include "platform/JsonReading.h"

namespace soundengine {

// Converts between JSON and the stored settings text, and gives the node kinds shared readers and
// writers of members. On loading, ParseSettingsArray restores the quotes and parses, then the
// readers pick out members, using fallbacks. On saving, the Add functions fill an object,
// ReferenceIndex turns each referenced object into its position in the linked list, and
// WriteCompact and ExchangeQuotes make the text. A text and its linked list belong together, since
// an "sx" number has meaning only with the list in the same order.
std::string ExchangeQuotes(const std::string& json) {
    std::string out(json);
    // One pass with else-if handles each character once, so an apostrophe made from a double quote
    // is not turned into a grave accent as well.
    for (char& c : out) {
        if (c == '\'') c = '`';
        else if (c == '"') c = '\'';
    }
    return out;
}

std::string RestoreQuotes(const std::string& stored) {
    std::string out(stored);
    // This loop must come first. With the two swapped, the apostrophes made from grave accents
    // would become double quotes too and end their strings early.
    for (char& c : out)
        if (c == '\'') c = '"';
    for (char& c : out)
        if (c == '`') c = '\'';
    return out;
}

bool ParseSettingsArray(const std::string& stored, rapidjson::Document& document) {
    const std::string json = RestoreQuotes(stored);
    return ReadJson(document, json, u"sound bus's settings") && document.IsArray();
}

std::string WriteCompact(const JsonValue& value) {
    rapidjson::StringBuffer buffer(nullptr, 256);
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer, nullptr, 512);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

const JsonValue* FindMember(const JsonValue& object, const char* key) {
    // RapidJSON's own FindMember requires an object, so this check lets the readers accept an
    // array entry of any type.
    if (!object.IsObject()) return nullptr;
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

double ReadDouble(const JsonValue& object, const char* key, double absent) {
    const JsonValue* value = FindMember(object, key);
    // Integers count as numbers here, so 3 reads as 3.0, while a string such as "3" gives the
    // fallback.
    return value && value->IsNumber() ? value->GetDouble() : absent;
}

float ReadFloat(const JsonValue& object, const char* key, float absent) {
    return static_cast<float>(ReadDouble(object, key, absent));
}

int32_t ReadInt(const JsonValue& object, const char* key, int32_t absent) {
    const JsonValue* value = FindMember(object, key);
    // IsInt holds only for integers within 32 bits, so 2.5 and 3000000000 both give the fallback.
    return value && value->IsInt() ? value->GetInt() : absent;
}

bool ReadBool(const JsonValue& object, const char* key) {
    const JsonValue* value = FindMember(object, key);
    return value && value->IsTrue();
}

TQelObjRef ReadReference(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project,
                         int32_t table, int32_t absentIndex) {
    TQelObjRef out;
    // The presence of "sid" decides the way. Without a project or table, or with a "sid" that is
    // no integer, the result stays empty and "sx" is not tried.
    if (const JsonValue* sid = FindMember(object, "sid")) {
        TTable* found = project && sid->IsInt() ? project->GetTable(table) : nullptr;
        if (found) found->GetObjectRef(TObjectId(sid->GetInt(), table), out, false);
        return out;
    }
    const int32_t index = ReadInt(object, "sx", absentIndex);
    if (index >= 0 && index < static_cast<int32_t>(linked.size())) out = linked[index];
    return out;
}

int32_t ReferenceIndex(const TQelObjRef& object, LinkedObjects& linked) {
    // An empty reference is never put in the list. Its -1 is saved as "sx" and reads back as
    // empty, because ReadReference refuses negative indices.
    if (object.IsEmpty()) return -1;
    for (size_t i = 0; i < linked.size(); ++i)
        if (linked[i] == object) return static_cast<int32_t>(i);
    // With A and B in the list, B gives 1 and a new C is appended and gives 2, so an object used
    // twice takes one place.
    linked.push_back(object);
    return static_cast<int32_t>(linked.size() - 1);
}

void AddFloat(JsonValue& object, const char* key, double value, JsonAllocator& allocator) {
    // StringRef keeps the pointer without copying the characters, so the key must outlive the JSON
    // object. String literals do. The other Add functions rely on the same.
    object.AddMember(rapidjson::StringRef(key), JsonValue(value), allocator);
}

void AddInt(JsonValue& object, const char* key, int32_t value, JsonAllocator& allocator) {
    object.AddMember(rapidjson::StringRef(key), JsonValue(value), allocator);
}

void AddBool(JsonValue& object, const char* key, bool value, JsonAllocator& allocator) {
    object.AddMember(rapidjson::StringRef(key), JsonValue(value), allocator);
}

void AddString(JsonValue& object, const char* key, const std::string& value, JsonAllocator& allocator) {
    // The text, unlike the key, is copied into the allocator, so the caller's string may go away
    // before the object is written.
    JsonValue text(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator);
    object.AddMember(rapidjson::StringRef(key), text, allocator);
}

static void ReadFloatArray(const JsonValue& object, const char* key, std::vector<float>& out) {
    const JsonValue* array = FindMember(object, key);
    if (!array || !array->IsArray()) return;
    // New entries go after those already in out. A value that is not a number still takes a place
    // as 0, so later entries keep their index.
    for (const JsonValue& value : array->GetArray())
        out.push_back(value.IsNumber() ? value.GetFloat() : 0.0f);
}

static void AddFloatArray(JsonValue& object, const char* key, const std::vector<float>& values,
                          JsonAllocator& allocator) {
    JsonValue array(rapidjson::kArrayType);
    for (float value : values)
        array.PushBack(JsonValue(static_cast<double>(value)), allocator);
    object.AddMember(rapidjson::StringRef(key), array, allocator);
}

void ReadAutomations(const JsonValue& array, const LinkedObjects& linked, TQuelvarine* project,
                     std::vector<Automation>& out) {
    if (!array.IsArray()) return;
    // An entry that is not an object still yields an automation with zeros and no curve, so the
    // count matches the array.
    for (const JsonValue& entry : array.GetArray()) {
        Automation automation;
        // An entry with neither "sid" nor "sx" refers to the first linked object, if there is one.
        automation.source = ReadReference(entry, linked, project, TableId::Values, 0);
        automation.target = ReadInt(entry, "tid", 0);
        automation.parameter = ReadInt(entry, "t", 0);
        automation.mapping = ReadInt(entry, "m", 0);
        ReadFloatArray(entry, "c", automation.curvePositions);
        ReadFloatArray(entry, "cv", automation.curveValues);
        out.push_back(std::move(automation));
    }
}

void AddAutomations(JsonValue& object, const char* key, const std::vector<Automation>& automations,
                    LinkedObjects& linked, JsonAllocator& allocator) {
    JsonValue array(rapidjson::kArrayType);
    for (const Automation& automation : automations) {
        JsonValue entry(rapidjson::kObjectType);
        // This may append to linked, so the list is complete only after the whole tree has been
        // written.
        AddInt(entry, "sx", ReferenceIndex(automation.source, linked), allocator);
        AddInt(entry, "tid", automation.target, allocator);
        AddInt(entry, "t", automation.parameter, allocator);
        AddInt(entry, "m", automation.mapping, allocator);
        AddFloatArray(entry, "c", automation.curvePositions, allocator);
        AddFloatArray(entry, "cv", automation.curveValues, allocator);
        array.PushBack(entry, allocator);
    }
    object.AddMember(rapidjson::StringRef(key), array, allocator);
}

} // namespace soundengine
