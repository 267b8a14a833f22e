// TXMLElement: the editor's in-memory XML element of its template files: a name, typed
// attributes (bool, int, string, object-path filter) and children, and for an instance the
// template (structure) it was read by. Children are held by pointer, so that an element's
// address stays valid while siblings are added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/wxString.h"

class TQelObjFilter;
class TXMLElement;

using TXMLElementList = std::vector<std::unique_ptr<TXMLElement>>;

struct TXMLAttribute {
    enum Kind : int32_t { kUnknown = 0, kBool = 1, kInt = 2, kString = 3, kFilter = 4 };

    TXMLAttribute() = default;
    TXMLAttribute(const TXMLAttribute& other);
    TXMLAttribute& operator=(const TXMLAttribute& other);
    TXMLAttribute(TXMLAttribute&&) noexcept = default;
    TXMLAttribute& operator=(TXMLAttribute&&) noexcept = default;
    ~TXMLAttribute();

    // The value as text: "true"/"false", decimal, the string, the filter's text form.
    wxString ToText() const;

    std::string name;
    int32_t kind = kUnknown;
    int32_t boolValue = 0;
    int32_t intValue = 0;
    std::string stringValue;
    std::unique_ptr<TQelObjFilter> filter;
};

// "bool", "int", "string", "filter"; "UNKNOWN" for any other kind.
wxString XMLAttributeKindName(int32_t kind);

class TXMLElement {
public:
    TXMLElement() = default;
    // An instance of the template found by name among the templates (none: no structure).
    TXMLElement(const std::string& name, const char* templateName, const TXMLElementList* templates);
    TXMLElement(const TXMLElement&) = delete;
    TXMLElement& operator=(const TXMLElement&) = delete;

    TXMLAttribute* FindAttribute(const std::string& name);
    const TXMLAttribute* FindAttribute(const std::string& name) const;
    // The value of an attribute of the getter's kind; the default when there is none, and with
    // an error line when the attribute has another kind.
    bool GetBool(const std::string& name, bool defaultValue) const;
    int32_t GetInt(const std::string& name, int32_t defaultValue) const;
    const char* GetString(const std::string& name, const char* defaultValue) const;
    const TQelObjFilter* GetQelObjFilter(const std::string& name) const;
    // Adds the attribute, or replaces the value of one of the same kind; one of another kind
    // keeps its value, with a warning.
    void SetBool(const std::string& name, bool value);
    void SetInt(const std::string& name, int32_t value);
    void SetString(const std::string& name, const std::string& value);
    void SetQelObjFilter(const std::string& name, std::unique_ptr<TQelObjFilter> filter);

    // The first child of the name; when there is none and a template name and list are given,
    // a new child of that template (null structure when no template has the name).
    TXMLElement* GetChild(const std::string& name, const char* templateName = nullptr,
                          const TXMLElementList* templates = nullptr);
    // The first child whose first attribute of the name has the text form given.
    TXMLElement* FindChildByAttribute(const std::string& attributeName, const std::string& valueText);
    void RemoveChild(const std::string& name);
    TXMLElement& AddChild(const std::string& childName, const TXMLElement* childStructure);

    std::string name;
    std::vector<TXMLAttribute> attributes;
    TXMLElementList children;
    const TXMLElement* structure = nullptr; // not owned
};

// A deep copy of the elements (the structures are shared, not copied).
TXMLElementList CopyXMLElements(const TXMLElementList& list);

// The first element of the name in the list, depth-first when recursive.
TXMLElement* FindXMLElement(const std::string& name, const TXMLElementList& list, bool recursive);
