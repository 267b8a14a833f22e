// DataValueToText: one text form per value kind; lists join their elements.
#include "data/model/DataValueToText.h"

#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/ValueOperations.h"
#include "files/XmlNumberText.h"

namespace {

// The separator goes in ahead of each element but the first, so an empty list gives an empty text
// and a single element stands alone. Elements 1, 2 and 3 with ", " give "1, 2, 3".
template <class List, class F> wxString Join(const List& list, const char16_t* separator, F&& elementText) {
    wxString text;
    bool first = true;
    for (const auto& element : list) {
        if (!first) text += separator;
        first = false;
        text += elementText(element);
    }
    return text;
}

// Gives an empty text both without a project and when the project finds no object for the target,
// so a lost target looks different from "[empty]".
wxString TargetName(const TLink& link, const TQuelvarine* project) {
    TQuelvarineObject* target = project ? project->GetObject(link.GetTarget()) : nullptr;
    return target ? target->GetName().ToWxString() : wxString();
}

// Fixed-point numbers through the buffer form of the formatting engine, which keeps every
// requested digit.
wxString FloatText(const char16_t* format, float value) {
    // 64 units are enough for "%f" of any float: the largest has 39 digits before the point, which
    // makes 47 with sign, point and six decimals, plus the terminator.
    char16_t buffer[64];
    FormatToBuffer(buffer, 64, format, static_cast<double>(value));
    return wxString(buffer);
}

// The format must take four integers: the left and top, then the right and bottom edges, not the
// width and height.
wxString RectText(const char16_t* format, const TRect& r) {
    return wxString::Format(format, r.x, r.y, r.GetRight(), r.GetBottom());
}

} // namespace

wxString DataValueToText(int32_t kind, const void* slot, const TQuelvarine* project) {
    void* s = const_cast<void*>(slot);
    // The slot is untyped memory, so the kind alone decides how it is read and must be the one the
    // slot was stored with.
    switch (kind) {
    case eDataBool:
        return ValueAsBool(s) != 0 ? u"true" : u"false";
    case eDataInt:
        return XMLIntText(ValueAsInt(s));
    case eDataString:
        return ValueAsString(s).ToWxString();
    case eDataPath:
        return ValueAsPath(s).ToWxString();
    case eDataFloat:
        // A single float shows six decimals, an element of a float list two: 1.5 gives "1.500000"
        // here and "1.50" there.
        return FloatText(u"%f", ValueAsFloat(s));
    case eDataPoint:
        return wxString::Format(u"%d,%d", ValueAsPoint(s).x, ValueAsPoint(s).y);
    case eDataRect:
        return RectText(u"%d,%d-%d,%d", ValueAsRect(s));
    case eDataSprite:
        return ValueAsSprite(s).ToLuaString();
    case eDataLink: {
        const TLink& link = ValueAsLink(s);
        // Both special links are answered before the lookup, which can only yield an object's
        // name.
        if (link.IsAny()) return u"[any]";
        if (link.IsEmpty()) return u"[empty]";
        return TargetName(link, project);
    }
    case eDataRectList:
        return Join(ValueAsRectList(s), u", ",
                    [](const TRect& r) { return RectText(u"(%d,%d)-(%d,%d)", r); });
    case eDataSpriteList:
        return Join(ValueAsSpriteList(s), u", ", [](const TSprite& sprite) { return sprite.ToLuaString(); });
    case eDataPointList:
        return Join(ValueAsPointList(s), u", ",
                    [](const wxPoint& p) { return wxString::Format(u"(%d,%d)", p.x, p.y); });
    // Both kinds go through the string list accessor, so their slots must hold the same list type.
    case eDataStringList:
    case eDataPathList:
        return Join(ValueAsStringList(s), u", ", [](const TUtf8String& text) { return text.ToWxString(); });
    case eDataIntList:
        return Join(ValueAsIntList(s), u", ", XMLIntText);
    case eDataFloatList:
        return Join(ValueAsFloatList(s), u", ", [](float v) { return FloatText(u"%.2f", v); });
    case eDataBoolList:
        return Join(ValueAsBoolList(s), u", ", [](bool v) { return wxString(v ? u"true" : u"false"); });
    // One link per line; a target that isn't found leaves its line blank, so lines still match
    // list positions.
    case eDataLinkList:
        return Join(ValueAsLinkList(s), u"\n", [project](const TLink& link) {
            return link.IsEmpty() ? wxString(u"[empty]") : TargetName(link, project);
        });
    // Reached by kinds without a case, such as eDataTextList, and by numbers that name no kind.
    default:
        return wxString();
    }
}
