// TemplateXML: the reader and writer of the template files and the three documents.
#include "editor/objects/TemplateXML.h"

#include <string_view>

#include <rapidxml/rapidxml.hpp>

#include "data/game/TQuelvarineGame.h"
#include "data/model/XmlProjectReader.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelObjFilter.h"
#include "files/TXMLStringWriter.h"
#include "files/TXmlDocument.h"
#include "platform/FileFunctions.h"
#include "platform/FileReplacement.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

using TemplateNode = rapidxml::xml_node<char>;
using TemplateAttribute = rapidxml::xml_attribute<char>;

// The length is passed because rapidxml need not zero-terminate names. The view points into the
// document's text and is valid while the document lives.
std::string_view NameOf(const TemplateNode& node) {
    return std::string_view(node.name(), node.name_size());
}

std::string ValueOf(const TemplateAttribute& attribute) {
    return std::string(attribute.value(), attribute.value_size());
}

bool MissingAttribute(const char16_t* function, const char16_t* attribute) {
    QEL_LOG(LOG_ERROR, u"%s %s", wxString(function),
            wxString::Format(u"Attribute '%s' not found.", wxString(attribute)));
    // The result is false in every case, so a loader can log and fail in one return statement.
    return false;
}

// The match is exact and case-sensitive: "Int" gives kUnknown. That is no error here;
// LoadStructure warns and skips such an attribute when an instance gives it a value.
int32_t KindOfTypeName(const std::string& type) {
    if (type == "bool") return TXMLAttribute::kBool;
    if (type == "int") return TXMLAttribute::kInt;
    if (type == "string") return TXMLAttribute::kString;
    if (type == "filter") return TXMLAttribute::kFilter;
    return TXMLAttribute::kUnknown;
}

// Writes the form LoadTemplate reads: declarations first, then nested templates by recursion.
// Declarations carry a name and a type but no value, since templates hold no values.
void WriteTemplate(TXMLWriter& writer, const TXMLElement& element) {
    writer.BeginElementByName("Structure");
    writer.WriteNamedWideAttribute("name", Utf8ToWxString(element.name));
    writer.EndStartTag(true);
    for (const TXMLAttribute& attribute : element.attributes) {
        writer.BeginElementByName("Attribute");
        writer.WriteNamedWideAttribute("name", Utf8ToWxString(attribute.name));
        writer.WriteNamedWideAttribute("type", XMLAttributeKindName(attribute.kind));
        writer.EndStartTag(false);
    }
    for (const std::unique_ptr<TXMLElement>& child : element.children)
        WriteTemplate(writer, *child);
    writer.EndElementByName("Structure");
}

void WriteInstance(TXMLWriter& writer, const TXMLElement& element) {
    // Nothing names the element of an instance without a template.
    if (!element.structure) return;
    // The tag is the template's name and the element's own name goes into the "name" attribute: an
    // instance "Door" of template "Action" becomes an Action element with name="Door". The
    // template is read here, so it must still exist when saving.
    const std::string& tag = element.structure->name;
    writer.BeginElementByName(tag.c_str());
    writer.WriteNamedWideAttribute("name", Utf8ToWxString(element.name));
    for (const TXMLAttribute& attribute : element.attributes)
        writer.WriteNamedWideAttribute(attribute.name.c_str(), attribute.ToText());
    writer.EndStartTag(true);
    for (const std::unique_ptr<TXMLElement>& child : element.children)
        WriteInstance(writer, *child);
    writer.EndElementByName(tag.c_str());
}

} // namespace

// The list is built on the first call, and every call returns the same one. Its instances point
// into StructuresTemplates, so the two lists have to be loaded and replaced as a pair.
TXMLElementList& StructuresDocument() {
    static TXMLElementList list;
    return list;
}
TXMLElementList& StructuresTemplates() {
    static TXMLElementList list;
    return list;
}
TXMLElementList& ActionsDocument() {
    static TXMLElementList list;
    return list;
}
TXMLElementList& ActionsTemplates() {
    static TXMLElementList list;
    return list;
}
TXMLElementList& ActionPartDocument() {
    static TXMLElementList list;
    return list;
}
TXMLElementList& ActionPartTemplates() {
    static TXMLElementList list;
    return list;
}

// Fills an element that the caller has already put in its list, so a failure leaves it there
// partly read. Nested templates are read by recursion, and one failure ends the whole load.
bool LoadTemplate(TXMLElement& templateElement, const TemplateNode& node) {
    const TemplateAttribute* name = node.first_attribute("name");
    if (!name) return MissingAttribute(u"LoadTemplate", u"name");
    templateElement.name = ValueOf(*name);
    for (const TemplateNode* child = node.first_node(); child; child = child->next_sibling()) {
        // Comments and text between the elements are nodes too and are passed over.
        if (child->type() != rapidxml::node_element) continue;
        // An element with no attributes, children or text is skipped before its name is checked.
        // An empty Attribute element is therefore ignored, while one with just a type fails for
        // its missing name.
        if (!child->first_attribute() && !child->first_node() && child->value_size() == 0) continue;
        if (NameOf(*child) == "Attribute") {
            const TemplateAttribute* attributeName = child->first_attribute("name");
            if (!attributeName) return MissingAttribute(u"LoadTemplate", u"name");
            const TemplateAttribute* type = child->first_attribute("type");
            if (!type) return MissingAttribute(u"LoadTemplate", u"type");
            TXMLAttribute declared;
            declared.name = ValueOf(*attributeName);
            declared.kind = KindOfTypeName(ValueOf(*type));
            templateElement.attributes.push_back(std::move(declared));
        } else if (NameOf(*child) == "Structure") {
            // The child is added without a name because the recursive call reads it. Its structure
            // is null, as a template is not an instance of another one.
            if (!LoadTemplate(templateElement.AddChild(std::string(), nullptr), *child)) return false;
        }
    }
    return true;
}

bool LoadStructure(TXMLElement& instance, const TXMLElement& templateElement, const TemplateNode& node) {
    const TemplateAttribute* name = node.first_attribute("name");
    if (!name) return MissingAttribute(u"LoadStructure", u"name");
    instance.name = ValueOf(*name);
    instance.structure = &templateElement;
    // The template drives the loop: attributes end up in declaration order, and those the template
    // does not declare are ignored.
    for (const TXMLAttribute& declared : templateElement.attributes) {
        const TemplateAttribute* given = node.first_attribute(declared.name.c_str());
        // An attribute the file leaves out is not created, so a getter later returns its caller's
        // default.
        if (!given) continue;
        if (declared.kind == TXMLAttribute::kUnknown) {
            QEL_LOG(LOG_WARNING, u"Unknown attribute-type in structure-template.");
            continue;
        }
        TXMLAttribute value;
        value.name = declared.name;
        value.kind = declared.kind;
        const std::string text = ValueOf(*given);
        // Exactly "true" counts as true; "True" and "1" load as false.
        if (declared.kind == TXMLAttribute::kBool) value.boolValue = text == "true";
        if (declared.kind == TXMLAttribute::kInt)
            value.intValue = ParseDecimalInt(text.data(), text.data() + text.size());
        if (declared.kind == TXMLAttribute::kString) value.stringValue = text;
        if (declared.kind == TXMLAttribute::kFilter) {
            // A filter that does not parse keeps what was read of it.
            value.filter = std::make_unique<TQelObjFilter>();
            // Without an open game the attribute still gets a filter object, but an empty one.
            if (TQuelvarineGame* game = GetEditorGame()) value.filter->InitPathFromString(game, text);
        }
        instance.attributes.push_back(std::move(value));
    }
    // Children are gathered per nested template, not in document order: for nested templates A, B
    // and children B1, A1, B2 the result is A1, B1, B2. Elements whose tag matches no nested
    // template are ignored. Each child keeps a raw pointer to its nested template, which stays
    // valid because templates are held by pointer.
    for (const std::unique_ptr<TXMLElement>& nested : templateElement.children)
        for (const TemplateNode* child = node.first_node(nested->name.c_str()); child;
             child = child->next_sibling(nested->name.c_str()))
            if (!LoadStructure(instance.AddChild(std::string(), nested.get()), *nested, *child)) return false;
    return true;
}

bool LoadTemplateXML(TXMLElementList& instances, TXMLElementList& templates, const wxString& path) {
    // Both lists go together because instances point into the templates. Elements kept elsewhere
    // that use these templates, such as copies, lose their structure here too.
    instances.clear();
    templates.clear();
    QEL_LOG(LOG_INFO, u"Loading '%s'...", ToShownPath(path));
    std::unique_ptr<TXmlDocument> document;
    try {
        document = LoadXMLDocument(path);
    } catch (const rapidxml::parse_error&) {
        document.reset();
    }
    // The nodes belong to the document, which therefore has to stay alive until the last instance
    // is read.
    const TemplateNode* root = document ? document->GetFirstNode() : nullptr;
    // A declaration, comment or doctype may come before the root element.
    while (root && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (!root) {
        QEL_LOG(LOG_ERROR, u"%s %s", wxString(u"LoadTemplateXML"), wxString(u"Failed to parse document."));
        return false;
    }
    if (NameOf(*root) != "Structures") {
        QEL_LOG(LOG_ERROR, u"%s %s", wxString(u"LoadTemplateXML"),
                wxString(u"Invalid root-element. Expected <Structures>."));
        return false;
    }
    // All templates are read before the first instance, so an instance may stand before its
    // template in the file.
    for (const TemplateNode* child = root->first_node("Structure"); child;
         child = child->next_sibling("Structure")) {
        templates.push_back(std::make_unique<TXMLElement>());
        if (!LoadTemplate(*templates.back(), *child)) return false;
    }
    // Grouped by template, each group in document order.
    for (const std::unique_ptr<TXMLElement>& templateElement : templates)
        for (const TemplateNode* child = root->first_node(templateElement->name.c_str()); child;
             child = child->next_sibling(templateElement->name.c_str())) {
            // The instance is added before it is read, so on failure the last entry may be
            // incomplete.
            instances.push_back(std::make_unique<TXMLElement>());
            if (!LoadStructure(*instances.back(), *templateElement, *child)) return false;
        }
    return true;
}

bool SaveTemplateXML(const TXMLElementList& instances, const TXMLElementList& templates,
                     const wxString& path) {
    // The whole text is built in memory first, so the file is not touched until the writing is
    // complete.
    TXMLStringWriter writer;
    writer.BeginElementByName("Structures");
    writer.EndStartTag(true);
    for (const std::unique_ptr<TXMLElement>& templateElement : templates)
        WriteTemplate(writer, *templateElement);
    for (const std::unique_ptr<TXMLElement>& instance : instances)
        WriteInstance(writer, *instance);
    writer.EndElementByName("Structures");
    // This refers to the writer's own buffer, so the writer must live until the file is replaced.
    const TMemoryBuffer& text = writer.GetOutputBuffer();
    if (!ReplaceFileContent(path, {reinterpret_cast<const char*>(text.GetData()), size_t(text.GetSize())})) {
        QEL_LOG(LOG_ERROR, u"%s %s", wxString(u"SaveTemplateXML"),
                wxString::Format(u"Cannot write '%s'.", ToShownPath(path)));
        return false;
    }
    return true;
}

void ClearStructures() {
    // Just the instances go; the templates stay loaded, so new elements can still be made from
    // them.
    StructuresDocument().clear();
}

// With groups Move, Talk and parts a (Talk), b (Move), c (Talk), d (Fight), the result is b, a, c.
// A part without a "group" attribute counts as group "" and is kept just if a group has an empty
// name.
void SortActionParts(TXMLElementList& document) {
    TXMLElement* groups = FindXMLElement("Groups", document, false);
    TXMLElement* parts = FindXMLElement("ActionParts", document, false);
    if (!groups || !parts) return;
    TXMLElementList sorted;
    // A part taken by a group leaves a null pointer behind, which the inner loop must test before
    // reading it. A second group of the same name therefore finds nothing more to take.
    for (const std::unique_ptr<TXMLElement>& group : groups->children)
        for (std::unique_ptr<TXMLElement>& part : parts->children)
            if (part && group->name == part->GetString("group", "")) sorted.push_back(std::move(part));
    // The assignment destroys the parts no group took. The others were moved by pointer, so their
    // addresses stay the same.
    parts->children = std::move(sorted);
}
