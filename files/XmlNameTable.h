// XmlNameTable: the process-wide table of numbered XML element and attribute names. The data
// model and the writers work with numbers; only this table knows the texts in the files.
// Numbers 1 to 99 are the base names; the game schema registers 100 on right after them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wxString.h"

// Registers the base names 1 to 99 once; later calls do nothing.
void RegisterBaseXMLNames();
// Registers name under number, which must be the count of names so far plus one. The name
// is kept by pointer: it must live as long as the process (a static text).
bool AddXMLName(const char* name, int32_t number);
int32_t GetXMLNameCount();
// Empty for an unregistered number.
wxString GetXMLName(int32_t number);
const char* GetXMLNameChars(int32_t number);
// -1 for an unknown name.
int32_t GetXMLNameId(const wxString& name);
// Also accepts the compact form "T" + decimal number for that number.
int32_t GetXMLNameIdChars(const char* text, size_t length);
