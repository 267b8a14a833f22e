// The script classes Json, JsonDocument and JsonObject: a JSON text parsed into a document
// (oq_JsonDocument) whose root object's string members scripts read. A parse error logs
// "json parse error %d, at %d" and gives null.
#pragma once

#include <cstdint>

class ClassDef;
struct ScriptString;
struct oq_JsonDocument;

// A new document (one reference) for exactly one JSON value in the text up to its first zero
// byte; null on a parse error.
oq_JsonDocument* JsonParse(const ScriptString* json);
// The string value of the root object's first member of the name; empty otherwise.
void JsonDocumentGetString(oq_JsonDocument* document, ScriptString* result, const ScriptString* name);

void AddJsonMembers(ClassDef& cls);
void AddJsonDocumentMembers(ClassDef& cls);
