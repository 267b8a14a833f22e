#include "script/orvex/classes/oq_JsonDocument.h"

#include <rapidjson/document.h>
#include <rapidjson/error/error.h>

#include <string_view>
#include <new>
#include <string>

#include "platform/JsonReading.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

struct oq_JsonDocument {
    void* const* table;
    uint64_t references;
    rapidjson::Document document;
};

namespace {

void DestroyJsonDocument(void* object, int32_t) {
    static_cast<oq_JsonDocument*>(object)->~oq_JsonDocument();
}

const TypeLocator JsonDocumentLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
void* const JsonDocumentSlots[2] = {const_cast<TypeLocator*>(&JsonDocumentLocator),
                                    reinterpret_cast<void*>(&DestroyJsonDocument)};

void JsonSerialize(ScriptString* result, void*) {
    result->Clear();
}
void* JsonDeserialize(const ScriptString*) {
    return nullptr;
}
int32_t JsonDocumentLen(oq_JsonDocument*) {
    return 0;
}
void* JsonDocumentIndexInt(oq_JsonDocument*, int32_t) {
    return nullptr;
}
int32_t JsonDocumentGetInt(oq_JsonDocument*, const ScriptString*) {
    return 0;
}

constexpr int32_t kJsonString = 0, kJsonInt = 7, kJsonDocument = 70, kJsonObject = 71, kJsonAny = 72;
const NativeParam JsonTextParam[] = {{"json", kJsonString}, {nullptr, 0}};
const NativeParam JsonObjectParam[] = {{"obj", kJsonAny}, {nullptr, 0}};
const NativeParam JsonNameParams[] = {{"this", kJsonDocument}, {"name", kJsonString}, {nullptr, 0}};
const NativeParam JsonIndexParams[] = {{"this", kJsonDocument}, {"index", kJsonInt}, {nullptr, 0}};
const NativeParam JsonSelf[] = {{"this", kJsonDocument}, {nullptr, 0}};
const char* const JsonTextNames[] = {"json"};
const char* const JsonObjectNames[] = {"obj"};
const char* const JsonNameNames[] = {"this", "name"};
const char* const JsonIndexNames[] = {"this", "index"};

// clang-format off
const NativeMethodRecord JsonMethods[] = {
    {"Parse", 1, NativeCode(&JsonParse), kJsonDocument, JsonTextParam, 0, JsonTextNames},
    {"Serialize", 1, NativeCode(&JsonSerialize), kJsonString, JsonObjectParam, 0, JsonObjectNames},
    {"Deserialize", 1, NativeCode(&JsonDeserialize), kJsonAny, JsonTextParam, 0, JsonTextNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativeMethodRecord JsonDocumentMethods[] = {
    {"GetString", 1, NativeCode(&JsonDocumentGetString), kJsonString, JsonNameParams, 0, JsonNameNames},
    {"Len", 1, NativeCode(&JsonDocumentLen), kJsonInt, JsonSelf, 0, nullptr},
    {"IndexInt", 1, NativeCode(&JsonDocumentIndexInt), kJsonObject, JsonIndexParams, 0, JsonIndexNames},
    {"GetInt", 1, NativeCode(&JsonDocumentGetInt), kJsonInt, JsonNameParams, 0, JsonNameNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

oq_JsonDocument* JsonParse(const ScriptString* json) {
    auto* document = new (ScriptObjectNew(sizeof(oq_JsonDocument))) oq_JsonDocument{JsonDocumentSlots + 1, 1, {}};
    const JsonReadResult read = ReadJson(document->document, json ? json->CStr() : "", u"script's text");
    if (read) return document;
    if (GetLogLevel() >= 0)
        QEL_LOG(LOG_ERROR, u"json parse error %d, at %d", static_cast<int32_t>(read.code),
                static_cast<int32_t>(read.offset));
    ReleaseScriptObject(document);
    return nullptr;
}

void JsonDocumentGetString(oq_JsonDocument* document, ScriptString* result, const ScriptString* name) {
    result->Clear();
    if (!document || !name || !document->document.IsObject()) return;
    const rapidjson::Value& root = document->document;
    // Exact lengths and bytes; the first member of the name wins.
    const std::string_view wanted = name->View();
    for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member) {
        const std::string_view key(member->name.GetString(), member->name.GetStringLength());
        if (key != wanted) continue;
        if (member->value.IsString())
            result->Set(std::string_view(member->value.GetString(), member->value.GetStringLength()));
        return;
    }
}

void AddJsonMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, JsonMethods, nullptr, nullptr);
}

void AddJsonDocumentMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, JsonDocumentMethods, nullptr, nullptr);
}
