// FieldValueAcceptance: the kind checks and conversions by field value type.
#include "editor/commands/FieldValueAcceptance.h"

#include <cmath>

#include "data/model/DataTypeCode.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"

namespace {

using K = TScriptValue::Kind;

// From the double the parser read, not its single-precision form, so every int comes through.
int32_t Truncated(const TScriptValue& value) {
    // Works on a copy, because ConvertToInt changes the value in place and the caller's value is
    // const.
    TScriptValue number;
    value.CopyTo(number);
    number.ConvertToInt();
    return number.GetInt();
}

// A link target from an object, a reference text ((-2,-2) the any-object when allowed) or
// nothing. False for a text that names no object.
bool AcceptLinkTarget(const TScriptValue& value, bool anyText, TObjectId& out) {
    switch (value.GetKind()) {
    case K::kNone:
        // A default id stands for no target, so giving nothing clears the link.
        out = TObjectId();
        return true;
    case K::kObject: {
        const TQelObjRef object = value.GetObject();
        // The any-object is recorded under its reserved id, the same one its text form yields
        // below.
        out = object.IsAnyObject() ? kAnyObjectId : object.GetId();
        return true;
    }
    case K::kString: {
        // Only this exact spelling is matched here; other texts go on to the reference lookup.
        if (anyText && value.GetString() == u"(-2,-2)") {
            out = kAnyObjectId;
            return true;
        }
        TQelObjRef object;
        // On failure out keeps its previous value.
        if (!ResolveObjectReference(value.GetString(), object, true)) return false;
        out = object.GetId();
        return true;
    }
    default:
        return false;
    }
}

bool AcceptLinkList(const TScriptValue& value, std::vector<TObjectId>& out) {
    // Cleared first, so a missing value yields an empty list and old targets do not mix with new
    // ones.
    out.clear();
    if (value.GetKind() == K::kNone) return true;
    if (value.GetKind() == K::kObjectList) {
        for (const TQelObjRef& object : value.GetLinks())
            out.push_back(object.GetId());
        return true;
    }
    if (value.GetKind() != K::kStringList) return false;
    for (const TUtf8String& text : value.GetStringList()) {
        TQelObjRef object;
        // One unresolvable text rejects the whole list. If the second of three fails, out already
        // holds the first id, so it must not be used after false.
        if (!ResolveObjectReference(text.ToWxString(), object, true)) return false;
        out.push_back(object.GetId());
    }
    return true;
}

} // namespace

// Single and list types share a case: the converted value and the element kind are stored first,
// and the result then says whether the script value had the right kind. A number for an
// eDataIntList field thus gives kind eDataInt. After false the record may already be partly
// overwritten and is not usable.
bool AcceptElement(int32_t fieldType, const TScriptValue& value, FieldValueRecord& out) {
    const int32_t kind = value.GetKind();
    switch (fieldType) {
    case eDataBool:
    case eDataBoolList:
        // Leaves the switch for the whole-list ending below. A single bool field does not take
        // this way and is refused by the kind check.
        if (kind == K::kNone && fieldType == eDataBoolList) break;
        out.boolean = value.GetBool();
        out.kind = eDataBool;
        return kind == K::kBool;
    case eDataInt:
    case eDataIntList:
        out.integer = Truncated(value);
        out.kind = eDataInt;
        return kind == K::kNumber;
    case eDataFloat:
    case eDataFloatList:
        out.number = value.GetNumber();
        out.kind = eDataFloat;
        return kind == K::kNumber;
    case eDataString:
    case eDataStringList:
    case eDataPath:
    case eDataPathList:
        if (kind == K::kNone && (fieldType == eDataStringList || fieldType == eDataPathList)) break;
        out.text = value.GetString();
        // Strings and paths share the text member, so only the kind keeps them apart.
        out.kind = fieldType == eDataString || fieldType == eDataStringList ? eDataString : eDataPath;
        return kind == K::kString;
    case eDataPoint:
    case eDataPointList:
        out.point = value.GetPoint();
        out.kind = eDataPoint;
        return kind == K::kPoint;
    case eDataRect:
    case eDataRectList:
        out.rect = value.GetRect();
        out.kind = eDataRect;
        return kind == K::kRect;
    case eDataSprite:
    case eDataSpriteList:
        out.Lists().sprite = value.GetSprite();
        out.kind = eDataSprite;
        return kind == K::kSprite;
    case eDataTextList:
        out.Lists().textValue = value.GetText();
        // A text list has no single-value field type in this switch, so its element gets a
        // separate kind.
        out.kind = kTextElementKind;
        return kind == K::kText;
    case eDataLink:
    case eDataLinkList:
        out.kind = eDataLink;
        // The kind test lies in AcceptLinkTarget, since a link can come from an object, a text or
        // nothing.
        return AcceptLinkTarget(value, true, out.link);
    default:
        // Tells the caller that nothing was converted, although the result is true.
        out.kind = -1;
        return true;
    }
    // The empty table given for a list with an index: taken as a whole list, which no
    // element replacement takes.
    out.kind = fieldType;
    return true;
}

// Single types go through AcceptElement; list types take the complete list. An empty value is
// accepted for rect, string, path, int, link and bool lists, while sprite, point, float and text
// lists require their own list kind.
bool AcceptWhole(int32_t fieldType, const TScriptValue& value, FieldValueRecord& out) {
    const int32_t kind = value.GetKind();
    const bool empty = kind == K::kNone;
    out.kind = fieldType;
    switch (fieldType) {
    case eDataBool:
    case eDataInt:
    case eDataFloat:
    case eDataString:
    case eDataPath:
    case eDataPoint:
    case eDataRect:
    case eDataSprite:
    case eDataLink:
        // The comma expression sets kind back to the field type and yields true, and runs only if
        // the element was accepted.
        return AcceptElement(fieldType, value, out) && (out.kind = fieldType, true);
    case eDataRectList:
        // The empty table clears the list (a font's letters when its picture has none).
        out.Lists().rects = value.GetRectList();
        return empty || kind == K::kRectList;
    case eDataSpriteList:
        out.Lists().sprites = value.GetSpriteList();
        return kind == K::kSpriteList;
    case eDataPointList:
        out.Lists().points = value.GetPointList();
        return kind == K::kPointList;
    case eDataStringList:
    case eDataPathList:
        out.Lists().strings = value.GetStringList();
        return empty || kind == K::kStringList;
    case eDataIntList:
        // Int lists arrive as float lists, and each number is cut towards zero: 2.9 becomes 2 and
        // -2.9 becomes -2. The numbers are appended, so the record's list has to be empty
        // beforehand.
        for (float number : value.GetFloatList())
            out.Lists().integers.push_back(static_cast<int32_t>(std::trunc(number)));
        return empty || kind == K::kFloatList;
    case eDataFloatList:
        out.Lists().numbers = value.GetFloatList();
        return kind == K::kFloatList;
    case eDataLinkList:
        // The only list case whose result also depends on resolving references, not just on the
        // kind.
        return AcceptLinkList(value, out.Lists().links);
    case eDataTextList:
        out.Lists().texts = value.GetTextList();
        return kind == K::kTextList;
    case eDataBoolList:
        out.Lists().booleans = value.GetBoolList();
        return empty || kind == K::kBoolList;
    default:
        out.kind = -1;
        return true;
    }
}
