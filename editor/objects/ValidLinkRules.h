// ValidLinkRules: which objects a link or link-list field may point to. For each (table, field)
// a list of rules in file order: an owner object that matches a rule's owner filter may link to
// the objects that match one of its target filters. Read from "xml/validlinks.xml" at start-up
// and kept for the editor's run; the link controls, choosers and dialogs query and edit them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "editor/objects/TQelObjFilter.h"

class TXMLWriter;
namespace rapidxml {
template <class Ch> class xml_node;
}

struct ValidLinkRule {
    // The raw object explorer may create new targets from the field.
    bool parentLink = false;
    TQelObjFilter ownerFilter;
    std::vector<TQelObjFilter> targetFilters;
};

// The rules of a field of the table (-1 the game .. 43), created empty on first use. A table id
// outside that range has no rules: the list given back is a scratch list emptied on each call.
std::vector<ValidLinkRule>& GetValidLinkRules(int32_t tableId, int32_t fieldId);
// The first rule of the object's table and the field whose owner filter matches the object.
const ValidLinkRule* FindValidLinkRule(const TQelObjRef& object, int32_t fieldId);
// Whether the owner may link the target through the field: some rule of the table that holds
// the field has an owner filter matching the owner and a target filter matching the target.
// The drop of a dragged link and its green or red highlight both ask this.
bool IsValidLinkTarget(const TQelObjRef& owner, int32_t fieldId, const TQelObjRef& target);
// The tables of the target filters of every rule that matches the object.
std::unordered_map<int32_t, bool> GetValidTargetTables(const TQelObjRef& object, int32_t fieldId);
// The targets of the rule of the field's table with an equal owner filter; a new rule without
// targets is appended when there is none.
std::vector<TQelObjFilter>& GetOrAddTargetFilters(const TQelObjFilter& ownerFilter, int32_t fieldId);
// The rule of the field's table with an equal owner filter; a new rule without targets and
// with the parent-link flag cleared is appended when there is none.
ValidLinkRule& FindOrAddValidLinkRule(const TQelObjFilter& ownerFilter, int32_t fieldId);
void RemoveValidLinkRule(std::vector<ValidLinkRule>& rules, size_t index);
void RemoveFilterAt(std::vector<TQelObjFilter>& filters, size_t index);
// Empties every rule list (a reload starts from nothing).
void ClearValidLinkRules();

// Reads the rules of a "ValidLinks" file into the store, appending to what is there; false
// with an error line for an unreadable file, a wrong root, an unknown field, a pair without
// "parentLink" or a filter text that does not parse. Filters parse on the editor's game.
bool LoadValidLinks(const wxString& path);
// The pairs of one field element.
bool ReadXmlP(const rapidxml::xml_node<char>& field, std::vector<ValidLinkRule>& rules);
// The ObjFilter children of an ObjFilterArray element.
bool ReadXmlP(const rapidxml::xml_node<char>& array, std::vector<TQelObjFilter>& filters);
// Writes every non-empty rule list as the reader reads it, through a temporary file that then
// replaces the file (the old one kept as ".bak"); false with an error line, the old file kept.
bool SaveValidLinks(const wxString& path);
// The ObjFilterPair elements of the rules, and an ObjFilterArray of filters.
void WriteValidLinkRules(TXMLWriter& writer, const std::vector<ValidLinkRule>& rules);
void WriteFilterArray(TXMLWriter& writer, const std::vector<TQelObjFilter>& filters);
