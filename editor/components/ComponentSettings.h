// ComponentSettings: the stored form of a component's settings, shared with the player. The
// settings are one compact JSON object in ComponentData with every double quotation mark
// written as an apostrophe; the objects they refer to sit by position in ComponentLinks, where
// empty entries keep their place. Writing back is two setValue commands in one undo group.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/document.h>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

// The document becomes the stored object; an empty or unreadable text gives an empty object.
// Returns whether the text parsed as an object. The legacy member "sc" is replaced.
bool ParseComponentSettings(const wxString& stored, rapidjson::Document& document);
// "sc" stands for "scx" and "scy" with its value as a float; it is removed.
void ReplaceLegacyScale(rapidjson::Document& document);
// The document as ComponentData holds it. An apostrophe inside a string is written as the JSON
// escape \u0027, so that the quote swap leaves it readable.
wxString ComponentSettingsText(const rapidjson::Value& document);
// The link list as a command argument: "'(3,17)','(-1,-1)'" with empty entries in place.
wxString ComponentLinksText(const std::vector<TQelObjRef>& links);
// ComponentLinks in stored order, unresolved entries as empty handles.
std::vector<TQelObjRef> ReadComponentLinks(const TQelObjRef& component);
// Both fields through undoable setValue commands, grouped so that one undo restores both;
// nothing when both already hold what would be written.
void WriteComponentSettings(const TQelObjRef& component, const rapidjson::Value& document,
                            const std::vector<TQelObjRef>& links);
// The position a link-valued member names. A member that is not an integer below the list's
// length gets a new empty entry appended and its position stored; repaired is then set.
int32_t ComponentLinkIndex(rapidjson::Value& member, std::vector<TQelObjRef>& links, bool& repaired);
