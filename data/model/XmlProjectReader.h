// The reader of XML project documents: parses the text element by element and fills a project
// (a whole project, its first or second pass, or a savegame's runtime state) as it goes.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class EventHandler;
class TQuelvarine;

struct XmlReadContext {
    TQuelvarine* project = nullptr;
    bool savegame = false;
    // 100 QuelvarineAdventure for projects and clipboard text, 33 SaveGame for savegames.
    int32_t rootId = 100;
    // 0 the game object and table 21, 1 every other table, 2 everything.
    int32_t pass = 2;
    int32_t* outVersion = nullptr;
    EventHandler* handler = nullptr;
    bool error = false;
};

// Reads the document text, which ends in a zero byte at end; the outcome is the context's error
// flag. A syntax error, or nesting deeper than TXmlDocument takes, throws rapidxml::parse_error
// naming its place in the text; what was read before it stays in the project. All of the text
// is parsed, except, in a first pass, the tables left to the second.
void ReadXmlText(const char* text, const char* end, XmlReadContext& context);
// Reads project XML text (the clipboard's form) into the project in one pass; the caller
// sets up parents and sorts the registry afterwards.
bool LoadXmlProjectText(TQuelvarine& project, const wxString& text);
// The structural integers of the format: an optional '-', then digits taken without
// checking, wrapping at 32 bits; empty text gives 0.
int32_t ParseDecimalInt(const char* begin, const char* end);
