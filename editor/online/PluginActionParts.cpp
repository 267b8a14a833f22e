/*
 * Turns a filled ActionPartDefinition into an element of the action-part document and into link
 * rules for its fields. The first part already in the document serves as the model, from which the
 * new element and its children take their structures. The element is filled and marked as a
 * plug-in's before it enters the shared list, and the rules follow, bound to the part's id.
 * Grouped and ungrouped parts take the same path and differ in their group and position.
 */
#include "editor/online/PluginActionParts.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/online/PluginRegistrations.h"
#include "platform/wxString.h"

namespace {

// A child as the built-in definitions have it, with their structure.
TXMLElement& Child(TXMLElement& definition, const TXMLElement* model, const char* name) {
    // Stays null without a model or without a child of that name; the child is added all the same.
    // Should the model hold the name twice, the later one's structure is taken.
    const TXMLElement* structure = nullptr;
    if (model)
        for (const auto& child : model->children)
            if (child->name == name) structure = child->structure;
    return definition.AddChild(name, structure);
}

void AddLink(TXMLElement& definition, const TXMLElement* model, const char* name,
             const ActionPartDefinition::Link& link) {
    TXMLElement& child = Child(definition, model, name);
    child.SetBool("use", link.use);
    child.SetString("label", link.text);
    child.SetInt("control", link.control);
}

void AddInteger(TXMLElement& definition, const TXMLElement* model, const char* name,
                const ActionPartDefinition::Integer& integer) {
    TXMLElement& child = Child(definition, model, name);
    child.SetString("label", integer.text);
    child.SetInt("control", integer.control);
    child.SetInt("min", integer.min);
    child.SetInt("max", integer.max);
    child.SetInt("init", integer.val);
    // An option is stored as a child element whose name is the option's text, in the order given.
    for (const std::string& option : integer.options)
        child.AddChild(option, nullptr);
}

void FillDefinition(TXMLElement& element, const TXMLElement* model, const ActionPartDefinition& definition) {
    AddLink(element, model, "link1", definition.link1);
    AddLink(element, model, "link2", definition.link2);
    TXMLElement& integers = Child(element, model, "integers");
    integers.SetInt("use", definition.integersUse);
    integers.SetBool("useint3", definition.useInt3);
    integers.SetString("pointlabel", definition.pointLabel);
    integers.SetInt("pointdialog", definition.pointDialog);
    AddInteger(element, model, "integer1", definition.integer1);
    AddInteger(element, model, "integer2", definition.integer2);
    AddInteger(element, model, "integer3", definition.integer3);
    TXMLElement& path = Child(element, model, "path");
    path.SetBool("use", definition.pathUse);
    path.SetString("label", definition.pathText);
    path.SetInt("filter", definition.pathFilter);
    TXMLElement& string = Child(element, model, "string");
    string.SetString("label", definition.stringText);
    string.SetInt("use", definition.stringUse);
    for (const std::string& option : definition.stringOptions)
        string.AddChild(option, nullptr);
}

// A group that the definitions' groups do not name is "custom" (while there are groups).
std::string KnownGroup(const std::string& group) {
    const TXMLElement* groups = FindXMLElement("Groups", ActionPartDocument(), false);
    if (!groups || groups->children.empty()) return group;
    for (const auto& child : groups->children)
        if (child->name == group) return group;
    return "custom";
}

// Before the first later child of another group, from the first child of the group on.
size_t GroupedPosition(const TXMLElementList& children, const std::string& group) {
    // With children of the groups a, b, b, c, b and the group b, the result is 3, before the c;
    // the later b is not looked at. A group that is absent, or whose run reaches the end, gives
    // the size, which appends. A child without a group attribute counts as the group with the
    // empty name.
    bool inGroup = false;
    for (size_t i = 0; i < children.size(); ++i) {
        const bool same = group == children[i]->GetString("group", "");
        if (inGroup && !same) return i;
        inGroup = inGroup || same;
    }
    return children.size();
}

void AddRule(int32_t id, int32_t field, const std::optional<std::vector<std::string>>& targets) {
    // An unset list adds no rule, while an empty one goes on and adds a rule without target
    // filters.
    if (!targets) return;
    ValidLinkRule rule;
    // For the id 1000 the filter reads \eActionParts(VActionPartCommand=1000), which ties the rule
    // to parts with that command.
    rule.ownerFilter =
        TQelObjFilter(GetEditorGame(), wxString::Format(u"\\eActionParts(VActionPartCommand=%d)", id).ToUtf8());
    for (const std::string& target : *targets)
        rule.targetFilters.emplace_back(GetEditorGame(), target);
    GetValidLinkRules(TableId::ActionParts, field).push_back(std::move(rule));
}

} // namespace

void AddPluginActionPart(const std::string& name, int32_t id, const ActionPartDefinition& definition, bool grouped) {
    TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
    // Without the list of definitions nothing is added, the link rules included.
    if (!parts) return;
    // A borrowed pointer into the list, used up before the insertion below.
    const TXMLElement* model = parts->children.empty() ? nullptr : parts->children.front().get();
    auto element = std::make_unique<TXMLElement>();
    element->name = name;
    element->structure = model ? model->structure : nullptr;
    // An ungrouped part ignores the group in its definition.
    const std::string group = grouped ? KnownGroup(definition.group) : "custom";
    element->SetInt("id", id);
    element->SetString("group", group);
    FillDefinition(*element, model, definition);
    // The mark is set by address, which stays the same when the insertion moves the unique_ptr
    // into the list.
    MarkPluginDefinition(element.get());
    const size_t position = grouped ? GroupedPosition(parts->children, group) : parts->children.size();
    parts->children.insert(parts->children.begin() + std::ptrdiff_t(position), std::move(element));
    // The rules are kept by field, so the link, the second link and the string are handed over
    // separately, all with the same id.
    AddRule(id, XmlId::ActionPartLink, definition.link1Filter);
    AddRule(id, XmlId::ActionPartAltLink, definition.link2Filter);
    AddRule(id, XmlId::ActionPartString, definition.stringFilter);
}
