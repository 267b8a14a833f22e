// TXMLElement: typed attribute access and child handling.
#include "editor/objects/TXMLElement.h"

#include "editor/objects/TQelObjFilter.h"
#include "platform/MessageLog.h"

namespace {

// The kind is logged as its enum number, so an int attribute read by GetBool gives "Unexpected
// attribute-type (2).". The getter that calls this still has to return its default itself.
void LogWrongKind(const char16_t* function, int32_t kind) {
    QEL_LOG(LOG_ERROR, u"%s %s", wxString(function),
            wxString::Format(u"Unexpected attribute-type (%d).", kind));
}

// The format must hold exactly one %s, which takes the attribute's name.
void LogKeptKind(const char16_t* format, const std::string& name) {
    QEL_LOG(LOG_WARNING, format, Utf8ToWxString(name));
}

} // namespace

// The filter is held by unique_ptr, so a copy needs its own TQelObjFilter; a null filter stays
// null. The vector copy in CopyXMLElements relies on this constructor.
TXMLAttribute::TXMLAttribute(const TXMLAttribute& other)
    : name(other.name), kind(other.kind), boolValue(other.boolValue), intValue(other.intValue),
      stringValue(other.stringValue),
      filter(other.filter ? std::make_unique<TQelObjFilter>(*other.filter) : nullptr) {}

TXMLAttribute& TXMLAttribute::operator=(const TXMLAttribute& other) {
    // The temporary is an rvalue, so this inner assignment picks the move operator and does not
    // recurse. The copy is complete before the old value is replaced.
    if (this != &other) *this = TXMLAttribute(other);
    return *this;
}

// Defined here because destroying the unique_ptr needs the full TQelObjFilter type, which the
// header just forward-declares.
TXMLAttribute::~TXMLAttribute() = default;

// FindChildByAttribute compares this text and WriteInstance writes it to the file, so its form has
// to stay readable by LoadStructure: a boolean must come out as exactly "true" to load as true
// again. An unknown kind and a null filter both give empty text.
wxString TXMLAttribute::ToText() const {
    switch (kind) {
    case kBool:
        return boolValue ? u"true" : u"false";
    case kInt:
        return Utf8ToWxString(std::to_string(intValue));
    case kString:
        return Utf8ToWxString(stringValue);
    case kFilter:
        return filter ? filter->ToString() : wxString();
    default:
        return wxString();
    }
}

// The names are the ones KindOfTypeName reads back. "UNKNOWN" is not among those it knows, so an
// unknown kind stays unknown after saving and loading.
wxString XMLAttributeKindName(int32_t kind) {
    switch (kind) {
    case TXMLAttribute::kBool:
        return u"bool";
    case TXMLAttribute::kInt:
        return u"int";
    case TXMLAttribute::kString:
        return u"string";
    case TXMLAttribute::kFilter:
        return u"filter";
    default:
        return u"UNKNOWN";
    }
}

// The search goes into nested templates too. Just the structure pointer is set: the declared
// attributes are not created, so getters return their defaults until something is set.
TXMLElement::TXMLElement(const std::string& elementName, const char* templateName,
                         const TXMLElementList* templates)
    : name(elementName),
      structure(templateName && templates ? FindXMLElement(templateName, *templates, true) : nullptr) {}

// The pointer goes into the attributes vector and is invalid once an attribute is added or
// removed. With duplicate names the first one wins.
TXMLAttribute* TXMLElement::FindAttribute(const std::string& attributeName) {
    for (TXMLAttribute& attribute : attributes)
        if (attribute.name == attributeName) return &attribute;
    return nullptr;
}

const TXMLAttribute* TXMLElement::FindAttribute(const std::string& attributeName) const {
    // The cast lets both overloads share one search; the non-const version changes nothing.
    return const_cast<TXMLElement*>(this)->FindAttribute(attributeName);
}

bool TXMLElement::GetBool(const std::string& attributeName, bool defaultValue) const {
    const TXMLAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) return defaultValue;
    if (attribute->kind == TXMLAttribute::kBool) return attribute->boolValue != 0;
    LogWrongKind(u"TXMLElement::GetBool", attribute->kind);
    return defaultValue;
}

int32_t TXMLElement::GetInt(const std::string& attributeName, int32_t defaultValue) const {
    const TXMLAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) return defaultValue;
    if (attribute->kind == TXMLAttribute::kInt) return attribute->intValue;
    LogWrongKind(u"TXMLElement::GetInt", attribute->kind);
    return defaultValue;
}

const char* TXMLElement::GetString(const std::string& attributeName, const char* defaultValue) const {
    const TXMLAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) return defaultValue;
    // The pointer belongs to the attribute's string. It must not be kept across a SetString on
    // that attribute or across adding attributes, which can move the strings.
    if (attribute->kind == TXMLAttribute::kString) return attribute->stringValue.c_str();
    LogWrongKind(u"TXMLElement::GetString", attribute->kind);
    return defaultValue;
}

const TQelObjFilter* TXMLElement::GetQelObjFilter(const std::string& attributeName) const {
    const TXMLAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) return nullptr;
    // The element keeps ownership. Null can mean a missing attribute, one of another kind, or a
    // filter attribute that holds no filter.
    if (attribute->kind == TXMLAttribute::kFilter) return attribute->filter.get();
    LogWrongKind(u"TXMLElement::GetQelObjFilter", attribute->kind);
    return nullptr;
}

void TXMLElement::SetBool(const std::string& attributeName, bool value) {
    TXMLAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) {
        attributes.push_back(TXMLAttribute());
        // The address is taken after push_back, because growing the vector may move its
        // attributes.
        attribute = &attributes.back();
        attribute->name = attributeName;
        attribute->kind = TXMLAttribute::kBool;
    } else if (attribute->kind != TXMLAttribute::kBool) {
        LogKeptKind(u"Existing attribute '%s' is not a boolean.", attributeName);
        return;
    }
    attribute->boolValue = value ? 1 : 0;
}

void TXMLElement::SetInt(const std::string& attributeName, int32_t value) {
    TXMLAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) {
        attributes.push_back(TXMLAttribute());
        attribute = &attributes.back();
        attribute->name = attributeName;
        attribute->kind = TXMLAttribute::kInt;
    } else if (attribute->kind != TXMLAttribute::kInt) {
        LogKeptKind(u"Existing attribute '%s' is not an integer.", attributeName);
        return;
    }
    attribute->intValue = value;
}

void TXMLElement::SetString(const std::string& attributeName, const std::string& value) {
    TXMLAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) {
        attributes.push_back(TXMLAttribute());
        attribute = &attributes.back();
        attribute->name = attributeName;
        attribute->kind = TXMLAttribute::kString;
    } else if (attribute->kind != TXMLAttribute::kString) {
        LogKeptKind(u"Existing attribute '%s' is not a string.", attributeName);
        return;
    }
    attribute->stringValue = value;
}

// Ownership passes in with the call: if the existing attribute has another kind, the filter given
// is destroyed on return. A null filter is accepted and leaves a filter attribute with empty text.
void TXMLElement::SetQelObjFilter(const std::string& attributeName, std::unique_ptr<TQelObjFilter> filter) {
    TXMLAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) {
        attributes.push_back(TXMLAttribute());
        attribute = &attributes.back();
        attribute->name = attributeName;
        attribute->kind = TXMLAttribute::kFilter;
    } else if (attribute->kind != TXMLAttribute::kFilter) {
        LogKeptKind(u"Existing attribute '%s' is not an object-filter.", attributeName);
        return;
    }
    attribute->filter = std::move(filter);
}

TXMLElement* TXMLElement::GetChild(const std::string& childName, const char* templateName,
                                   const TXMLElementList* templates) {
    // An existing child is returned whatever its structure is; the template arguments matter just
    // for a new child.
    for (const std::unique_ptr<TXMLElement>& child : children)
        if (child->name == childName) return child.get();
    if (!templateName || !templates) return nullptr;
    return &AddChild(childName, FindXMLElement(templateName, *templates, true));
}

// Values are compared as text, so an int attribute 7 is found by "7" but not by "07", and a
// boolean by "true" or "false".
TXMLElement* TXMLElement::FindChildByAttribute(const std::string& attributeName,
                                               const std::string& valueText) {
    const wxString wanted = Utf8ToWxString(valueText);
    for (const std::unique_ptr<TXMLElement>& child : children)
        if (const TXMLAttribute* attribute = child->FindAttribute(attributeName))
            if (attribute->ToText() == wanted) return child.get();
    return nullptr;
}

void TXMLElement::RemoveChild(const std::string& childName) {
    for (auto it = children.begin(); it != children.end(); ++it)
        if ((*it)->name == childName) {
            children.erase(it);
            // The erase invalidates the iterator, so the loop must end here; later children of the
            // same name stay.
            return;
        }
}

TXMLElement& TXMLElement::AddChild(const std::string& childName, const TXMLElement* childStructure) {
    children.push_back(std::make_unique<TXMLElement>());
    children.back()->name = childName;
    children.back()->structure = childStructure;
    // The reference is to the heap object, not to the vector's slot, so it survives further
    // AddChild calls and ends when the child is removed.
    return *children.back();
}

TXMLElementList CopyXMLElements(const TXMLElementList& list) {
    TXMLElementList copies;
    copies.reserve(list.size());
    for (const std::unique_ptr<TXMLElement>& element : list) {
        auto copy = std::make_unique<TXMLElement>();
        copy->name = element->name;
        copy->attributes = element->attributes;
        copy->children = CopyXMLElements(element->children);
        // The copy points at the same template as the source, so the template list must outlive
        // the copies as well.
        copy->structure = element->structure;
        copies.push_back(std::move(copy));
    }
    return copies;
}

// An element is tested before its children, and its children before its next sibling. For a list A
// (with child B1 named "B"), B2 also named "B", a recursive search for "B" returns B1 and a flat
// one returns B2. The list keeps ownership of the result.
TXMLElement* FindXMLElement(const std::string& elementName, const TXMLElementList& list, bool recursive) {
    for (const std::unique_ptr<TXMLElement>& element : list) {
        if (element->name == elementName) return element.get();
        if (recursive)
            if (TXMLElement* found = FindXMLElement(elementName, element->children, true)) return found;
    }
    return nullptr;
}
