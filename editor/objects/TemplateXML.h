// TemplateXML: the editor's template files ("xml/structures.xml", "xml/actions.xml",
// "xml/actionParts.xml"): a "Structures" root holding templates ("Structure" with typed
// "Attribute" declarations and nested templates) and instances of the top-level templates.
// Read into a pair of element lists, instances grouped by template; written back the same way.
#pragma once

#include "editor/objects/TXMLElement.h"

namespace rapidxml {
template <class Ch> class xml_node;
}

// The three documents the editor keeps while it runs, empty until loaded.
TXMLElementList& StructuresDocument();
TXMLElementList& StructuresTemplates();
TXMLElementList& ActionsDocument();
TXMLElementList& ActionsTemplates();
TXMLElementList& ActionPartDocument();
TXMLElementList& ActionPartTemplates();

// Empties both lists and reads the file; false with an error line for an unreadable file, a
// wrong root, or a template, declaration or instance without its required attributes (what was
// read before stays). Filter values parse on the editor's game.
bool LoadTemplateXML(TXMLElementList& instances, TXMLElementList& templates, const wxString& path);
bool LoadTemplate(TXMLElement& templateElement, const rapidxml::xml_node<char>& node);
bool LoadStructure(TXMLElement& instance, const TXMLElement& templateElement,
                   const rapidxml::xml_node<char>& node);
// Writes templates, then instances by their template's name, into a temporary file that then
// replaces the file (the old one kept as ".bak"). Instances without a template are left out.
bool SaveTemplateXML(const TXMLElementList& instances, const TXMLElementList& templates,
                     const wxString& path);
void ClearStructures();
// Orders the children of "ActionParts" group by group, in the order of the children of
// "Groups" (a group's parts keep their order); a part of no listed group is dropped. Nothing
// happens without both elements.
void SortActionParts(TXMLElementList& document);
