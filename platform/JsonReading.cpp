/*
 * Turns a JSON text into a rapidjson document while counting how deep its values nest. ReadJson
 * hands Document::Populate a generator that runs the reader, whose events pass through
 * NestingLimit into the document. A handler that returns false stops the reader with an error, and
 * the tooDeep flag tells that refusal from a syntax error.
 */
#include "platform/JsonReading.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>

#include "platform/MessageLog.h"

namespace {

using rapidjson::SizeType;

// Hands the reader's events to the document; a value opened below the limit ends the parse.
class NestingLimit {
public:
    explicit NestingLimit(rapidjson::Document& document) : document(document) {}

    bool Null() { return document.Null(); }
    bool Bool(bool b) { return document.Bool(b); }
    bool Int(int i) { return document.Int(i); }
    bool Uint(unsigned u) { return document.Uint(u); }
    bool Int64(int64_t i) { return document.Int64(i); }
    bool Uint64(uint64_t u) { return document.Uint64(u); }
    bool Double(double d) { return document.Double(d); }
    // The reader calls this only when numbers are parsed as strings, which is not asked for here,
    // but its template needs the method to compile.
    bool RawNumber(const char* text, SizeType length, bool copy) { return document.RawNumber(text, length, copy); }
    bool String(const char* text, SizeType length, bool copy) { return document.String(text, length, copy); }
    bool Key(const char* text, SizeType length, bool copy) { return document.Key(text, length, copy); }
    bool StartObject() { return Open() && document.StartObject(); }
    bool EndObject(SizeType members) { return --depth, document.EndObject(members); }
    bool StartArray() { return Open() && document.StartArray(); }
    bool EndArray(SizeType elements) { return --depth, document.EndArray(elements); }

    bool tooDeep = false;

private:
    bool Open() {
        // The 256th open level still passes and the 257th is refused. The end events count down,
        // so siblings do not add up.
        if (++depth <= kJsonNestingLimit) return true;
        tooDeep = true;
        return false;
    }

    rapidjson::Document& document;
    int depth = 0;
};

} // namespace

JsonReadResult ReadJson(rapidjson::Document& document, std::string_view text, const char16_t* what) {
    JsonReadResult result;
    const auto parse = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        NestingLimit limit(target);
        rapidjson::Reader reader;
        const rapidjson::ParseResult parsed = reader.Parse<rapidjson::kParseIterativeFlag>(stream, limit);
        result.code = parsed.Code();
        result.offset = parsed.Offset();
        result.tooDeep = limit.tooDeep;
        return !parsed.IsError();
    };
    // Populate replaces the value only when the generator returns true, so without this an old
    // value would outlive a failed parse.
    document.SetNull();
    document.Populate(parse);
    if (result.tooDeep) QEL_LOG(LOG_WARNING, u"A JSON text (%s) nests deeper than %d levels and is not read", what, kJsonNestingLimit);
    return result;
}
