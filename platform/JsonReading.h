// JsonReading: every JSON text of outside origin (game and project data, plug-in folders, the
// answers of web services, script input) is parsed here, with a nesting limit: the parse keeps
// its own stack, and a document that nests deeper is refused with a log line, so that neither
// the parse nor any later walk over the document can run out of stack.
#pragma once

#include <cstddef>
#include <string_view>

#include <rapidjson/document.h>

// Far deeper than any document the programs write or read.
inline constexpr int kJsonNestingLimit = 256;

struct JsonReadResult {
    rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
    size_t offset = 0;    // of the error
    bool tooDeep = false; // refused at kJsonNestingLimit
    explicit operator bool() const { return code == rapidjson::kParseErrorNone; }
};

// Parses the text with the default flags into the document (left null when it fails); what
// names the text in the warning of a refused nesting (u"plug-in list").
JsonReadResult ReadJson(rapidjson::Document& document, std::string_view text, const char16_t* what);
