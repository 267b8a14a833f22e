// The stored form of a block: kind, link list and the configuration text, JSON with its double
// quotes swapped for apostrophes (an apostrophe of a text stands as backslash and apostrophe).
// The writer puts a double quote of a text as \u0022, so that it survives; the reader takes an
// apostrophe after an odd number of backslashes for an escaped one, so that a text ending in a
// backslash reads back too. Texts written by the older rule read the same.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "platform/JsonReading.h"
#include "script/orvex/blocks/BlockInfo.h"

namespace {

using JsonValue = rapidjson::Value;

// A block's tree is small: it is built in a buffer on the stack, where a document would
// otherwise take a 64 KiB chunk of the heap for every configuration read or written.
struct JsonPool {
    // The buffer is declared before the allocator because members are built in that order and the
    // allocator sets itself up inside it. A tree that outgrows the 4096 bytes takes further chunks
    // from the heap, so the size does not limit a configuration.
    alignas(std::max_align_t) char buffer[4096];
    rapidjson::MemoryPoolAllocator<> allocator{buffer, sizeof buffer};
};

// Members of another type than the stored form's read as absent.
const JsonValue* Member(const JsonValue& object, const char* name) {
    // FindMember asserts that it is called on an object, while an entry of a stored list may be a
    // bare number or text. The null given here is what IntOf, DoubleOf and StringOf take as
    // absent.
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Absent values, values that are no number and numbers beyond 32 bits all read as 0. Fractions are
// cut toward zero: 3.7 gives 3, -3.7 gives -3, and 3000000000 gives 0.
int32_t IntOf(const JsonValue* value) {
    if (!value || !value->IsNumber()) return 0;
    if (value->IsInt()) return value->GetInt();
    const double number = value->GetDouble();
    // The bounds lie just outside the 32-bit range because the cast drops the fraction:
    // -2147483648.5 still fits as -2147483648. Casting a number outside them is undefined, and the
    // negated test refuses NaN as well.
    if (!(number > -2147483649.0 && number < 2147483648.0)) return 0;
    return static_cast<int32_t>(number);
}

double DoubleOf(const JsonValue* value) {
    return value && value->IsNumber() ? value->GetDouble() : 0.0;
}

std::string StringOf(const JsonValue* value) {
    // The length is passed along so that a text holding a zero character is not cut short there.
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

// Leaves out untouched when the name is absent, so a caller's earlier value survives; a member
// that is there but is no string empties it.
bool ReadText(const JsonValue& object, const char* name, std::string& out) {
    const JsonValue* value = Member(object, name);
    if (!value) return false;
    out = StringOf(value);
    return true;
}

// Apostrophes back to double quotes: one after an odd run of backslashes is a text's own, and
// takes the last backslash of the run with it.
std::string UnswapQuotes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Length of the run of backslashes directly before the current character; any other character
    // ends the run.
    size_t backslashes = 0;
    for (char c : text) {
        if (c == '\'') {
            if (backslashes % 2 == 1) {
                // For the stored \' the run is 1, so the backslash already copied is dropped and a
                // plain apostrophe remains. For \\' the run is 2: both backslashes stay for the
                // JSON parser and the apostrophe becomes the closing double quote.
                out.pop_back();
                out += '\'';
            } else {
                out += '"';
            }
            backslashes = 0;
            continue;
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
        out += c;
    }
    return out;
}

// Escaped double quotes inside strings become \u0022; then the quote swap.
std::string SwapQuotes(const std::string& json) {
    std::string out;
    out.reserve(json.size() + 16);
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // An escape is consumed as a pair, so its second character is never judged alone. In the
        // JSON text "a\\" the two backslashes go together and the last quote is seen as the end of
        // the string; taken singly, the second backslash would seem to escape it.
        if (inString && c == '\\' && i + 1 < json.size()) {
            if (json[i + 1] == '"') {
                out += "\\u0022";
            } else {
                out += c;
                out += json[i + 1];
            }
            ++i;
            continue;
        }
        if (c == '"') {
            inString = !inString;
            out += '\'';
        } else if (c == '\'') {
            // The added backslash makes the run before the apostrophe odd, which UnswapQuotes
            // looks for. A text's own backslashes are doubled by the JSON writer, so they add an
            // even number and do not disturb this.
            out += "\\'";
        } else {
            out += c;
        }
    }
    return out;
}

// Appends to out without clearing it; ReadBlock empties the lists beforehand. Each entry names the
// other block by its index in links, so links must be the list stored together with this text, in
// the same order.
void ReadConnections(const JsonValue* list, const std::vector<TQelObjRef>& links, std::vector<BlockConnection>& out) {
    if (!list || !list->IsArray()) return;
    for (const JsonValue& entry : list->GetArray()) {
        const int32_t t = IntOf(Member(entry, "t"));
        const int32_t pin = IntOf(Member(entry, "i")), otherPin = IntOf(Member(entry, "ti"));
        // With two links, t may be 0 or 1; an entry with t = 2 is skipped and the rest are still
        // read. The sign is tested first, since a negative t cast to size_t would become a huge
        // index.
        if (t < 0 || static_cast<size_t>(t) >= links.size() || pin < 0 || otherPin < 0) continue;
        out.push_back(BlockConnection{pin, links[size_t(t)], otherPin, 0});
    }
}

std::unique_ptr<BlockDefault> ReadDefault(const JsonValue& entry) {
    const int32_t t = IntOf(Member(entry, "t"));
    // An entry without a usable t reads as 0 and is refused here too. Of the numbers let through,
    // only 12 has no case of its own below and ends in the default branch.
    if (t < 4 || t > 12 || t == 9) return nullptr;
    const int32_t pin = IntOf(Member(entry, "i"));
    if (pin < 0) return nullptr;
    auto made = std::make_unique<BlockDefault>();
    made->pin = pin;
    const JsonValue* v = Member(entry, "v");
    BlockValue& value = made->value;
    switch (t) {
    case 4:
        value.kind = 4;
        // Only the number 1 is true. A JSON true is no number, so IntOf gives 0 for it and the
        // value is false.
        value.boolValue = IntOf(v) == 1;
        break;
    case 5:
    case 6:
    case 10:
        // 5 and 10 share one kind in memory, so a default read with t = 10 is written back by
        // Defaults with t = 5.
        value.kind = t == 6 ? 6 : 5;
        value.intValue = IntOf(v);
        break;
    case 7:
        value.kind = 7;
        value.floatValue = static_cast<float>(DoubleOf(v));
        break;
    case 8:
        value.kind = 8;
        value.doubleValue = DoubleOf(v);
        break;
    case 11:
        value.kind = 11;
        value.text = StringOf(v);
        break;
    default: value.kind = BlockValueNull; break;
    }
    return made;
}

bool WritesNames(int32_t kind) {
    return kind == BlockMethod || kind == BlockFunctionLiteral || kind == BlockFunctionDeclaration;
}

// The reader takes a count for any kind, but one left out here comes back as 0, since ReadBlock
// resets it first. A kind whose pins depend on the count therefore has to be listed.
bool WritesCount(int32_t kind) {
    switch (kind) {
    case BlockClass:
    case BlockMethod:
    case BlockField:
    case BlockVariable:
    case BlockStringJoin:
    case BlockMakeArray:
    case BlockSwitch:
    case BlockMakeMap:
    case BlockState: return true;
    default: return false;
    }
}

class BlockWriter {
public:
    // Holds references only: the object, the allocator and the link list must outlive the writer.
    BlockWriter(JsonValue& object, rapidjson::Document::AllocatorType& allocator, std::vector<TObjectId>& links)
        : object(object), allocator(allocator), links(links) {}

    void Text(const char* name, const std::string& text) {
        // Name and text are both copied into the allocator, so the tree does not depend on the
        // block's strings. The literal names used elsewhere in this class are merely referred to,
        // which is enough for constants.
        object.AddMember(JsonValue(name, allocator),
                         JsonValue(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
    }
    void Int(const char* name, int32_t value) { object.AddMember(JsonValue(name, allocator), JsonValue(value), allocator); }
    void Names(const std::vector<std::string>& names) {
        JsonValue list(rapidjson::kArrayType);
        for (const std::string& name : names)
            list.PushBack(JsonValue(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator), allocator);
        object.AddMember("names", list, allocator);
    }
    void Connections(const char* name, const std::vector<BlockConnection>& connections) {
        JsonValue list(rapidjson::kArrayType);
        for (const BlockConnection& c : connections) {
            JsonValue entry(rapidjson::kObjectType);
            entry.AddMember("i", c.pin, allocator);
            // The block is stored as a position in links, which ReadConnections uses to find it
            // again. Text and links are thus one result and must be saved together.
            entry.AddMember("t", IndexOfLink(c.other, links), allocator);
            entry.AddMember("ti", c.otherPin, allocator);
            // PushBack moves the entry and leaves it null, so each round builds a new one.
            list.PushBack(entry, allocator);
        }
        object.AddMember(JsonValue(name, allocator), list, allocator);
    }
    void Defaults(const std::vector<std::unique_ptr<BlockDefault>>& defaults) {
        JsonValue list(rapidjson::kArrayType);
        for (const auto& d : defaults) {
            JsonValue entry(rapidjson::kObjectType);
            entry.AddMember("i", d->pin, allocator);
            entry.AddMember("t", static_cast<int32_t>(d->value.kind), allocator);
            switch (d->value.kind) {
            case 4: entry.AddMember("v", d->value.boolValue ? 1 : 0, allocator); break;
            case 5:
            case 6: entry.AddMember("v", d->value.intValue, allocator); break;
            // Widening a float to double is exact, and the cast in ReadDefault gets the same float
            // back.
            case 7: entry.AddMember("v", static_cast<double>(d->value.floatValue), allocator); break;
            case 8: entry.AddMember("v", d->value.doubleValue, allocator); break;
            case 11:
                entry.AddMember("v",
                                JsonValue(d->value.text.data(), static_cast<rapidjson::SizeType>(d->value.text.size()),
                                          allocator),
                                allocator);
                break;
            default: break;
            }
            list.PushBack(entry, allocator);
        }
        object.AddMember("df", list, allocator);
    }

private:
    JsonValue& object;
    rapidjson::Document::AllocatorType& allocator;
    std::vector<TObjectId>& links;
};

// One block object of the configuration into the block.
void ReadBlock(BlockInfo& block, const JsonValue& object, const std::vector<TQelObjRef>& links) {
    // These four are reset because the writer omits them when empty or when the kind has no use
    // for them. Comment, color and size keep their earlier values if the text does not name them.
    block.names.clear();
    block.funcText.clear();
    block.classText.clear();
    block.count = 0;
    ReadText(object, "func", block.funcText);
    ReadText(object, "class", block.classText);
    // The count drives the loops that create pins, so it is held in range before BuildPins sees
    // it; -3 becomes 0.
    if (const JsonValue* count = Member(object, "count")) block.count = std::clamp(IntOf(count), 0, MaxBlockCount);
    ReadText(object, "comment", block.comment);
    if (const JsonValue* color = Member(object, "color")) block.color = IntOf(color);
    if (const JsonValue* width = Member(object, "w")) block.width = IntOf(width);
    if (const JsonValue* height = Member(object, "h")) block.height = IntOf(height);
    if (const JsonValue* names = Member(object, "names"); names && names->IsArray())
        for (const JsonValue& name : names->GetArray())
            block.names.push_back(StringOf(&name));
    // The layout depends on the kind, the count and both texts, so it is built only after they are
    // read.
    block.BuildPins();
    const JsonValue* inputs = Member(object, "ic");
    // A configuration without "ic" leaves connections and defaults as they were; once "ic" is
    // present, all three lists are replaced, even if "oc" or "df" is absent.
    if (!inputs) return;
    block.inputConnections.clear();
    block.outputConnections.clear();
    block.defaults.clear();
    ReadConnections(inputs, links, block.inputConnections);
    ReadConnections(Member(object, "oc"), links, block.outputConnections);
    const JsonValue* defaults = Member(object, "df");
    if (!defaults || !defaults->IsArray()) return;
    for (const JsonValue& entry : defaults->GetArray())
        if (std::unique_ptr<BlockDefault> made = ReadDefault(entry)) block.defaults.push_back(std::move(made));
}

void WriteBlock(const BlockInfo& block, JsonValue& object, rapidjson::Document::AllocatorType& allocator,
                std::vector<TObjectId>& links) {
    BlockWriter writer(object, allocator, links);
    if (!block.funcText.empty()) writer.Text("func", block.funcText);
    if (!block.classText.empty()) writer.Text("class", block.classText);
    if (WritesNames(block.kind)) writer.Names(block.names);
    if (WritesCount(block.kind)) writer.Int("count", block.count);
    writer.Connections("ic", block.inputConnections);
    writer.Connections("oc", block.outputConnections);
    writer.Defaults(block.defaults);
    if (block.kind == BlockComment) {
        writer.Text("func", block.funcText);
        writer.Int("color", block.color);
        writer.Int("w", block.width);
        writer.Int("h", block.height);
    }
}

} // namespace

void BlockInfo::LoadFromObject(const TQelObjRef& block) {
    kind = block.IsSet() ? block.GetInt(XmlId::BlockType) : -1;
    std::vector<TQelObjRef> links;
    block.GetLinks(XmlId::BlockLinks, 0, links);
    ReadConfig(block.IsSet() ? std::string(block.GetUtf8String(XmlId::BlockConfig).CStr()) : std::string(), links);
    // Runs even when ReadConfig gave up early on a text it could not use.
    UpdateDefaultTexts();
}

void BlockInfo::ReadConfig(const std::string& text, const std::vector<TQelObjRef>& links) {
    // Declared before the document, so it is destroyed after it; the document's values lie in this
    // pool.
    JsonPool pool;
    rapidjson::Document document(&pool.allocator);
    const std::string json = UnswapQuotes(text);
    // A text that fails to parse or is no array changes nothing in the block.
    if (!ReadJson(document, json, u"block's settings") || !document.IsArray()) return;
    for (const JsonValue& object : document.GetArray())
        ReadBlock(*this, object, links);
}

void BlockInfo::WriteConfig(std::string& text, std::vector<TObjectId>& links) const {
    JsonPool pool;
    rapidjson::Document document(rapidjson::kArrayType, &pool.allocator);
    JsonValue object(rapidjson::kObjectType);
    // The tree has to be built with the document's own allocator, because PushBack moves the
    // object into the document without copying its contents.
    WriteBlock(*this, object, document.GetAllocator(), links);
    document.PushBack(object, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    text = SwapQuotes(std::string(buffer.GetString(), buffer.GetSize()));
}
