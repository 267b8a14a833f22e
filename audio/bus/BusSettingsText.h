// The settings text of bus and mixer objects: the stored quote form, and the readers and
// writers of the keys that several node kinds share (object references, automations).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "audio/bus/BusRecords.h"

class TQuelvarine;

namespace soundengine {

using JsonValue = rapidjson::Value;
using JsonAllocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;
using LinkedObjects = std::vector<TQelObjRef>;

// Stored form: apostrophes become grave accents, then double quotes apostrophes.
std::string ExchangeQuotes(const std::string& json);
// The reverse, in the opposite order; a grave accent therefore reads back as an apostrophe.
std::string RestoreQuotes(const std::string& stored);
// Parses a stored text (quotes restored first); false unless it is a JSON array.
bool ParseSettingsArray(const std::string& stored, rapidjson::Document& document);
// Compact JSON of the value, as the writer's default number form gives it.
std::string WriteCompact(const JsonValue& value);

// Readers of one member, each giving the fallback when the member is absent.
const JsonValue* FindMember(const JsonValue& object, const char* key);
float ReadFloat(const JsonValue& object, const char* key, float absent);
double ReadDouble(const JsonValue& object, const char* key, double absent);
int32_t ReadInt(const JsonValue& object, const char* key, int32_t absent);
// Only the value true reads as true.
bool ReadBool(const JsonValue& object, const char* key);

// A reference by "sid" (object id in the table) or else by "sx" (index into the linked
// objects); an absent "sx" reads as absentIndex. Negative or too large indices give none.
TQelObjRef ReadReference(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project,
                         int32_t table, int32_t absentIndex);
// The index of the object in the list, appending it when new; -1 for an empty reference.
int32_t ReferenceIndex(const TQelObjRef& object, LinkedObjects& linked);

void AddFloat(JsonValue& object, const char* key, double value, JsonAllocator& allocator);
void AddInt(JsonValue& object, const char* key, int32_t value, JsonAllocator& allocator);
void AddBool(JsonValue& object, const char* key, bool value, JsonAllocator& allocator);
void AddString(JsonValue& object, const char* key, const std::string& value, JsonAllocator& allocator);

void ReadAutomations(const JsonValue& array, const LinkedObjects& linked, TQuelvarine* project,
                     std::vector<Automation>& out);
void AddAutomations(JsonValue& object, const char* key, const std::vector<Automation>& automations,
                    LinkedObjects& linked, JsonAllocator& allocator);

} // namespace soundengine
