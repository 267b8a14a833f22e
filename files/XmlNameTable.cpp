// The numbered XML name table: names by number in a vector, numbers by name in a hash map.
#include "files/XmlNameTable.h"

#include <string_view>
#include <vector>

#include "platform/MessageLog.h"
#include "platform/THashMap.h"

namespace {

// Translates between XML names and their numbers through one table for the whole process, with a
// vector for number to text and a hash map for text to number. AddXMLName is the one place that
// fills both, and it takes only the next number in sequence. RegisterBaseXMLNames therefore has to
// run on the empty table, before other names are added. The lookups change nothing and answer an
// unknown number or name with an empty text or -1.
struct NameHash {
    uint32_t operator()(std::string_view name) const { return StringHash(name); }
};

// The text of number n is names[n - 1]. The map's keys are views of those same texts, so a text
// that moved or changed would break both directions.
struct NameTable {
    std::vector<const char*> names;
    THashMap<std::string_view, int32_t, NameHash> numbers{1024};
    bool baseRegistered = false;
};

// Built on the first call, so it is ready whichever function is called first.
NameTable& Table() {
    static NameTable table;
    return table;
}

// clang-format off
const char* const kBaseNames[] = {
    "x", "y", "top", "left", "bottom", "right", "path", "position", "cutting", "transparent",
    "areaInFront", "name", "id", "order", "Link", "Links", "version", "newId", "tableId", "field",
    "parentLink", "rect", "motiv", "point", "string", "text", "int", "standing", "sprite", "spritepart",
    "spriteparts", "pause", "SaveGame", "float", "SavedObject", "LinkAny", "Clipboard", "ClipboardObjects", "type",
    "Structures", "Structure", "Attribute", "Field", "value", "ValidLinks", "tablecount", "ObjFilter",
    "ObjFilterPair", "ObjFilterArray", "Transparency", "TranspColor", "versionedId", "projectType", "revision",
    "lastModified", "ClipboardParentTable", "ClipboardParentField", "Text"};
// clang-format on

constexpr int32_t kLastBaseNumber = 99;

} // namespace

void RegisterBaseXMLNames() {
    NameTable& table = Table();
    if (table.baseRegistered) return;
    table.baseRegistered = true;
    if (table.names.size() < 1000 && table.names.capacity() < 1000) table.names.reserve(1000);
    // Counted up before each use: "x" gets 1, "Text" gets 58, and the placeholders fill 59 to 99.
    int32_t number = 0;
    for (const char* name : kBaseNames)
        AddXMLName(name, ++number);
    // Placeholders, so that the schema's numbers start at 100.
    while (number < kLastBaseNumber)
        AddXMLName("DSunused", ++number);
}

bool AddXMLName(const char* name, int32_t number) {
    NameTable& table = Table();
    // With 99 names present only 100 is accepted; a gap or a repeated number leaves the table
    // unchanged.
    if (!name || number != static_cast<int32_t>(table.names.size()) + 1) {
        QEL_LOG(LOG_ERROR, u"AddXMLName failed: %s", Utf8CStringToWxString(name ? name : ""));
        return false;
    }
    table.names.push_back(name);
    table.numbers.Set(std::string_view(name), number);
    return true;
}

int32_t GetXMLNameCount() {
    return static_cast<int32_t>(Table().names.size());
}

const char* GetXMLNameChars(int32_t number) {
    const NameTable& table = Table();
    if (number <= 0 || number > static_cast<int32_t>(table.names.size())) return "";
    return table.names[static_cast<size_t>(number - 1)];
}

wxString GetXMLName(int32_t number) {
    return Utf8CStringToWxString(GetXMLNameChars(number));
}

int32_t GetXMLNameId(const wxString& name) {
    const std::string utf8 = name.ToUtf8();
    const int32_t* number = Table().numbers.Find(std::string_view(utf8));
    return number ? *number : -1;
}

int32_t GetXMLNameIdChars(const char* text, size_t length) {
    if (!text) return -1;
    if (length > 2 && text[0] == 'T' && text[1] >= '0' && text[1] <= '9') {
        int64_t number = 0;
        size_t i = 1;
        // The bound on number ends the loop before 64 bits can overflow. "T120" gives 120,
        // registered or not; "T12a" stops at the 'a' and is looked up as a name.
        for (; i < length && text[i] >= '0' && text[i] <= '9' && number <= INT32_MAX; ++i)
            number = number * 10 + (text[i] - '0');
        if (i == length && number <= INT32_MAX) return static_cast<int32_t>(number);
    }
    const int32_t* number = Table().numbers.Find(std::string_view(text, length));
    return number ? *number : -1;
}
