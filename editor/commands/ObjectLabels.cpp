// ObjectLabels: labels by table, names compared as exact UTF-8 texts.
#include "editor/commands/ObjectLabels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarine.h"
#include "editor/commands/CommandContext.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"

namespace {

wxString TableDisplayName(int32_t tableId) {
    TQuelvarine* game = GetCommandGame();
    return game ? GetLanguageText(game->GetTableSingularName(tableId, false).ToWxString()) : wxString();
}

wxString NameOf(const TQelObjRef& object) {
    return object.GetName().ToWxString();
}

// The table and the named object may differ: a sprite's label joins the sprite table's name with
// the name of the sprite's parent.
wxString QuotedLabel(int32_t tableId, const TQelObjRef& named) {
    wxString label = TableDisplayName(tableId);
    label.append(u" \"");
    label.append(NameOf(named));
    label.append(u"\"");
    return label;
}

using NameSet = std::unordered_set<std::string>;

// Collects the names in use, passing over empty handles and the objects in left, whose names
// therefore count as free. The set compares exact bytes, so "Door" and "door" are two names.
NameSet SiblingNames(const TQelObjRef& parent, int32_t fieldId, const std::vector<TQelObjRef>& left) {
    std::vector<TQelObjRef> siblings;
    parent.GetLinks(fieldId, 0, siblings);
    NameSet names;
    for (const TQelObjRef& sibling : siblings)
        if (sibling.IsSet() && std::find(left.begin(), left.end(), sibling) == left.end())
            names.insert(sibling.GetName().ToStdString());
    return names;
}

// The first candidate that no name of the set has; numbered(n) makes the n-th candidate.
template <class Numbered>
wxString FirstFreeName(const NameSet& taken, wxString candidate, Numbered numbered) {
    // The first candidate is tried as it stands, and numbering starts at 1. With "Door" and
    // "Door1" taken, "Door" fails, "Door1" fails and "Door2" is returned.
    for (int32_t n = 0; taken.count(candidate.ToUtf8());)
        candidate = numbered(++n);
    return candidate;
}

// "Door12" gives "Door"; a text that is empty or all digits gives an empty base.
wxString TrailingDigitsCut(const wxString& proposed) {
    const size_t end = proposed.find_last_not_of(u"0123456789");
    return end == wxString::npos ? wxString() : wxString(proposed.substr(0, end + 1));
}

wxString Numbered(const wxString& base, int32_t n) {
    return base + Utf8ToWxString(std::to_string(n));
}

} // namespace

wxString GetObjectLabelText(const TObjectId& id) {
    TQelObjRef object;
    if (!ResolveCommandObject(id, object, true)) return u"<invalid object>";
    return FormatObjectLabel(object);
}

wxString FormatObjectLabel(const TQelObjRef& object) {
    const int32_t table = object.GetId().table;
    if (table == -1) return TableDisplayName(-1);
    // Sprites, text languages and way points are labelled through an object above them: the parent
    // for a sprite, the parent's parent for the other two. Other tables use the object's own name.
    if (table == TableId::Sprites) return QuotedLabel(TableId::Sprites, object.GetParent());
    if (table == TableId::TextLanguages) {
        const TQelObjRef owner = object.GetParent().GetParent();
        return QuotedLabel(owner.GetId().table, owner);
    }
    const TQelObjRef parent = object.GetParent();
    if (table == TableId::Points && parent.GetId().table == TableId::WaySystems)
        return wxString::Format(GetLanguageText(u"CmdSetValueWayPointLabel%s"), NameOf(parent.GetParent()));
    return QuotedLabel(table, object);
}

wxString GetFieldLabelText(int32_t fieldId) {
    wxString name;
    FieldNameById(name, fieldId);
    const wxString key = u"#V" + name;
    const wxString& text = GetLanguageText(key);
    // A text equal to its key counts as no translation, and the bare field name is used instead.
    return text == key ? name : text;
}

wxString MakeUniqueSiblingName(const TQelObjRef& parent, int32_t fieldId, const wxString& proposed) {
    if (parent.GetFieldType(fieldId) != eDataLinkList) return proposed;
    // The bare base is tried before any number, and the proposed number is not kept: "Door7"
    // beside "Door" and "Door1" becomes "Door2", and with "Door" free it becomes "Door".
    const wxString base = TrailingDigitsCut(proposed);
    return FirstFreeName(SiblingNames(parent, fieldId, {}), base,
                         [&base](int32_t n) { return Numbered(base, n); });
}

wxString MakeDefaultObjectName(const TQelObjRef& parent, int32_t tableId, int32_t fieldId) {
    const wxString display = TableDisplayName(tableId);
    if (parent.GetFieldType(fieldId) != eDataLinkList) return display;
    wxString first = display + u"0";
    // An item's child first tries the item's own name. If that is taken, numbering goes on at 1,
    // so the name ending in 0 is tried only for other parents.
    if (parent.GetId().table == TableId::Objects && parent.GetBool(XmlId::ObjectIsItem))
        first = NameOf(parent);
    return FirstFreeName(SiblingNames(parent, fieldId, {}), first,
                         [&display](int32_t n) { return Numbered(display, n); });
}

SiblingNamer::SiblingNamer(const TQelObjRef& parent, int32_t fieldId, const std::vector<TQelObjRef>& renamed)
    : listed(parent.GetFieldType(fieldId) == eDataLinkList) {
    // The objects to be renamed are left out, so their present names can be given out again.
    if (listed) taken = SiblingNames(parent, fieldId, renamed);
}

wxString SiblingNamer::Unique(const wxString& proposed) {
    if (!listed) return proposed;
    const wxString base = TrailingDigitsCut(proposed);
    const wxString name = FirstFreeName(taken, base, [&base](int32_t n) { return Numbered(base, n); });
    // Without this insertion two calls with "Door" could both return "Door"; with it the second
    // returns "Door1" if that is free.
    taken.insert(name.ToUtf8());
    return name;
}
