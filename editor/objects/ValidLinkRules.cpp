// ValidLinkRules: the store of 45 tables, the queries and the reader of the rules file.
#include "editor/objects/ValidLinkRules.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include <rapidxml/rapidxml.hpp>

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "files/BaseXmlNames.h"
#include "files/TXMLStringWriter.h"
#include "files/TXMLWriter.h"
#include "files/TXmlDocument.h"
#include "platform/FileReplacement.h"
#include "platform/MessageLog.h"

namespace {

// Table ids start at -1, so a table's slot in the store is its id plus one: the game (-1) uses
// slot 0 and table 43 uses slot 44.
constexpr int32_t kFirstRuleTable = -1;
constexpr int32_t kLastRuleTable = 43;

using RuleMap = std::unordered_map<int32_t, std::vector<ValidLinkRule>>;

std::array<RuleMap, kLastRuleTable - kFirstRuleTable + 1>& RuleStore() {
    static std::array<RuleMap, kLastRuleTable - kFirstRuleTable + 1> store;
    return store;
}

using XmlNode = rapidxml::xml_node<char>;

bool NameIs(const XmlNode& node, std::string_view name) {
    return std::string_view(node.name(), node.name_size()) == name;
}

// A child node or some text counts as content. The readers pass over elements without it, so an
// empty field or pair element is skipped and is not an error.
bool HasContent(const XmlNode& node) {
    return node.first_node() || node.value_size() > 0;
}

void LogUnder(int32_t level, const char16_t* function, const wxString& message) {
    QEL_LOG(level, u"%s %s", wxString(function), message);
}

} // namespace

std::vector<ValidLinkRule>& GetValidLinkRules(int32_t tableId, int32_t fieldId) {
    // FindTableID's result for a field without a table, 44, ends up here too. Whatever a caller
    // adds to this list is gone at the next call with an id outside the range.
    if (tableId < kFirstRuleTable || tableId > kLastRuleTable) {
        static std::vector<ValidLinkRule> outside;
        outside.clear();
        return outside;
    }
    // The lookup inserts an empty list for a field not seen before, so plain queries also grow the
    // map. A reference to a list survives later insertions, but not ClearValidLinkRules.
    return RuleStore()[tableId - kFirstRuleTable][fieldId];
}

// The result points into the stored list: adding or removing a rule of the same field can leave it
// dangling. Where several rules match, file order decides.
const ValidLinkRule* FindValidLinkRule(const TQelObjRef& object, int32_t fieldId) {
    if (object.IsEmpty()) return nullptr;
    for (const ValidLinkRule& rule : GetValidLinkRules(object.GetId().table, fieldId))
        if (!rule.ownerFilter.IsEmpty() && rule.ownerFilter.MatchesObject(object)) return &rule;
    return nullptr;
}

bool IsValidLinkTarget(const TQelObjRef& owner, int32_t fieldId, const TQelObjRef& target) {
    const TQuelvarine* project = GetEditorGame();
    if (!project || owner.IsEmpty() || target.IsEmpty()) return false;
    // The table comes from the field here, not from the owner's id as in FindValidLinkRule. Empty
    // filters match nothing on either side, and a later rule can still allow what an earlier one
    // did not.
    for (const ValidLinkRule& rule : GetValidLinkRules(FindTableID(*project, fieldId), fieldId)) {
        if (rule.ownerFilter.IsEmpty() || !rule.ownerFilter.MatchesObject(owner)) continue;
        for (const TQelObjFilter& filter : rule.targetFilters)
            if (!filter.IsEmpty() && filter.MatchesObject(target)) return true;
    }
    return false;
}

std::unordered_map<int32_t, bool> GetValidTargetTables(const TQelObjRef& object, int32_t fieldId) {
    // Used as a set: a table that is present maps to true, and a table that no matching rule names
    // has no key.
    std::unordered_map<int32_t, bool> tables;
    if (object.IsEmpty()) return tables;
    for (const ValidLinkRule& rule : GetValidLinkRules(object.GetId().table, fieldId)) {
        if (rule.ownerFilter.IsEmpty() || !rule.ownerFilter.MatchesObject(object)) continue;
        for (const TQelObjFilter& target : rule.targetFilters)
            tables[target.GetTableID()] = true;
    }
    return tables;
}

std::vector<TQelObjFilter>& GetOrAddTargetFilters(const TQelObjFilter& ownerFilter, int32_t fieldId) {
    TQuelvarineGame* game = GetEditorGame();
    // Without a game the table is 44, so the new rule goes into the scratch list and is not kept
    // in the store.
    std::vector<ValidLinkRule>& rules = GetValidLinkRules(game ? FindTableID(*game, fieldId) : 44, fieldId);
    for (ValidLinkRule& rule : rules)
        if (TQelObjFilter::Equals(rule.ownerFilter, ownerFilter)) return rule.targetFilters;
    // Appending may move the field's other rules in memory, so references to them or their target
    // lists taken earlier must be fetched again.
    rules.push_back(ValidLinkRule{false, ownerFilter, {}});
    return rules.back().targetFilters;
}

ValidLinkRule& FindOrAddValidLinkRule(const TQelObjFilter& ownerFilter, int32_t fieldId) {
    TQuelvarineGame* game = GetEditorGame();
    std::vector<ValidLinkRule>& rules = GetValidLinkRules(game ? FindTableID(*game, fieldId) : 44, fieldId);
    for (ValidLinkRule& rule : rules)
        if (TQelObjFilter::Equals(rule.ownerFilter, ownerFilter)) return rule;
    rules.push_back(ValidLinkRule{false, ownerFilter, {}});
    return rules.back();
}

void RemoveFilterAt(std::vector<TQelObjFilter>& filters, size_t index) {
    // An index past the end is ignored. Later filters move down by one: after removing index 1 of
    // three, the former index 2 is at 1.
    if (index < filters.size()) filters.erase(filters.begin() + static_cast<std::ptrdiff_t>(index));
}

void RemoveValidLinkRule(std::vector<ValidLinkRule>& rules, size_t index) {
    if (index < rules.size()) rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(index));
}

void ClearValidLinkRules() {
    for (RuleMap& map : RuleStore())
        map.clear();
}

// Children with other names are passed over. On failure the filters read so far stay in the
// caller's list.
bool ReadXmlP(const XmlNode& array, std::vector<TQelObjFilter>& filters) {
    for (const XmlNode* child = array.first_node("ObjFilter"); child;
         child = child->next_sibling("ObjFilter")) {
        TQelObjFilter filter;
        if (child->value_size() == 0 || !filter.ReadXml(*child)) {
            LogUnder(LOG_ERROR, u"ReadXmlP", u"Failed to read filter from array.");
            return false;
        }
        filters.push_back(std::move(filter));
    }
    return true;
}

// Pairs go straight into the caller's list, which for LoadValidLinks is the store itself, so a
// failure leaves the pairs before it in place.
bool ReadXmlP(const XmlNode& field, std::vector<ValidLinkRule>& rules) {
    for (const XmlNode* pair = field.first_node(); pair; pair = pair->next_sibling()) {
        // Text between the elements forms nodes of its own in the parsed tree, hence the test of
        // the node type.
        if (pair->type() != rapidxml::node_element || !HasContent(*pair)) continue;
        const rapidxml::xml_attribute<char>* parentLink = pair->first_attribute("parentLink");
        if (!parentLink) {
            LogUnder(LOG_ERROR, u"ReadXmlP",
                     wxString::Format(u"Attribute '%s' not found.", wxString(u"parentLink")));
            return false;
        }
        ValidLinkRule rule;
        // The value is copied by its size, so this does not depend on a terminating zero in the
        // parsed text. "1" gives true; "0" or text that is not a number gives false.
        rule.parentLink = std::atoi(std::string(parentLink->value(), parentLink->value_size()).c_str()) != 0;
        const XmlNode* owner = pair->first_node("ObjFilter");
        if (!owner) {
            LogUnder(LOG_WARNING, u"ReadXmlP", u"Found invalid pair: Missing owner-filter element.");
            // Only this pair is dropped; the other errors in this function end the reading of the
            // whole file.
            continue;
        }
        // A filter element without text names nothing: the file is broken there.
        if (owner->value_size() == 0 || !rule.ownerFilter.ReadXml(*owner)) {
            LogUnder(LOG_ERROR, u"ReadXmlP", u"Could not read owner-filter.");
            return false;
        }
        // A pair without a target list has no targets.
        if (const XmlNode* targets = pair->first_node("ObjFilterArray"))
            if (!ReadXmlP(*targets, rule.targetFilters)) return false;
        rules.push_back(std::move(rule));
    }
    return true;
}

bool LoadValidLinks(const wxString& path) {
    std::unique_ptr<TXmlDocument> document;
    try {
        document = LoadXMLDocument(path);
    } catch (const rapidxml::parse_error&) {
        document.reset();
    }
    TQuelvarineGame* game = GetEditorGame();
    // The game is needed as well as the document, because FindTableID looks the fields up in it.
    if (!document || !document->GetFirstNode() || !game) {
        LogUnder(LOG_ERROR, u"LoadValidLinks", u"Failed to parse document.");
        return false;
    }
    const XmlNode* root = document->GetFirstNode();
    // An XML declaration or a comment may come before the root as a node of its own.
    while (root && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (!root || !NameIs(*root, "ValidLinks")) {
        LogUnder(LOG_ERROR, u"LoadValidLinks", u"Invalid root-element. Expected <ValidLinks>.");
        return false;
    }
    // The root's number (a table count) is not used.
    for (const XmlNode* field = root->first_node(); field; field = field->next_sibling()) {
        if (field->type() != rapidxml::node_element || !HasContent(*field)) continue;
        // The first attribute is taken whatever its name; SaveValidLinks writes it as "value".
        const rapidxml::xml_attribute<char>* name = field->first_attribute();
        const int32_t fieldId =
            FieldIdByName(name ? std::string(name->value(), name->value_size()) : std::string());
        const int32_t tableId = FindTableID(*game, fieldId);
        // 44 means that no table holds the field. Reading stops here, and the rules of the fields
        // before it stay in the store.
        if (tableId == 44) return false;
        if (!ReadXmlP(*field, GetValidLinkRules(tableId, fieldId))) return false;
    }
    return true;
}

// The whole text is built in memory before the file is touched, so nothing is half written while
// the rules are being turned into XML.
bool SaveValidLinks(const wxString& path) {
    TXMLStringWriter writer;
    writer.BeginElementByName("ValidLinks");
    writer.WriteNamedWideAttribute("tablecount", u"45");
    writer.EndStartTag(true);
    // Fields in table, then id order, so that a save of unchanged rules changes no byte.
    for (int32_t table = kFirstRuleTable; table <= kLastRuleTable; ++table) {
        const RuleMap& fields = RuleStore()[size_t(table - kFirstRuleTable)];
        std::vector<int32_t> ids;
        // Lookups leave empty lists behind in the map; writing them would add field elements
        // without rules.
        for (const auto& [fieldId, rules] : fields)
            if (!rules.empty()) ids.push_back(fieldId);
        std::sort(ids.begin(), ids.end());
        for (int32_t fieldId : ids) {
            wxString name;
            writer.BeginElementByName("Field");
            writer.WriteNamedWideAttribute("value", FieldNameById(name, fieldId));
            writer.EndStartTag(true);
            WriteValidLinkRules(writer, fields.at(fieldId));
            writer.EndElementByName("Field");
        }
    }
    writer.EndElementByName("ValidLinks");
    const TMemoryBuffer& text = writer.GetOutputBuffer();
    if (!ReplaceFileContent(path, {reinterpret_cast<const char*>(text.GetData()), size_t(text.GetSize())})) {
        LogUnder(LOG_ERROR, u"SaveValidLinks", wxString::Format(u"Cannot write '%s'.", path));
        return false;
    }
    return true;
}

// The array element is written even for an empty list; the reader then finds no ObjFilter in it
// and the rule comes back without targets.
void WriteFilterArray(TXMLWriter& writer, const std::vector<TQelObjFilter>& filters) {
    writer.BeginElement(BaseXml::ObjFilterArray);
    writer.EndStartTag(true);
    for (const TQelObjFilter& filter : filters)
        filter.WriteXml(writer);
    writer.EndElement(BaseXml::ObjFilterArray);
}

void WriteValidLinkRules(TXMLWriter& writer, const std::vector<ValidLinkRule>& rules) {
    for (const ValidLinkRule& rule : rules) {
        writer.BeginElement(BaseXml::ObjFilterPair);
        writer.WriteIntAttribute(BaseXml::ParentLink, rule.parentLink ? 1 : 0);
        writer.EndStartTag(true);
        // The owner filter is a direct child of the pair, while the targets sit one level deeper
        // in their array. The reader relies on this to tell them apart.
        rule.ownerFilter.WriteXml(writer);
        WriteFilterArray(writer, rule.targetFilters);
        writer.EndElement(BaseXml::ObjFilterPair);
    }
}
