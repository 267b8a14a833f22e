// TextDisplayName: the owner chain of a text turned into its display name.
#include "data/game/TextDisplayName.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Read each time a name is built, so a new prefix shows only in names requested after the change.
wxString namePrefix;

TQuelvarineObject* ParentOf(TQuelvarineObject* object) {
    return object ? object->GetParent() : nullptr;
}

// Takes null and empty objects as not in the table, so callers can pass missing ancestors
// unchecked.
bool InTable(TQuelvarineObject* object, int32_t tableId) {
    return object && !object->IsEmpty() && object->GetId().table == tableId;
}

wxString NameOf(TQuelvarineObject* object) {
    return object ? object->GetName().ToWxString() : wxString();
}

// With keep 10 and limit 13, a text of 13 characters stays whole and one of 14 becomes 10 plus the
// dots, so the result never exceeds the limit.
wxString Shortened(const wxString& text, size_t keep, size_t limit) {
    return text.size() > limit ? wxString(text.substr(0, keep)) + u"..." : text;
}

// Walks up from a dialog part to the character that holds its dialog, if any.
wxString DialogPartOwners(TQuelvarineObject* part) {
    // Overwritten at each dialog on the way up, so the one nearest the character wins. Without a
    // character above, the result is empty even if a dialog was found.
    wxString dialogName;
    for (TQuelvarineObject* current = part; current; current = current->GetParent()) {
        if (InTable(current, TableId::Characters)) return NameOf(current) + u": " + dialogName + u": ";
        if (InTable(current, TableId::Dialogs)) dialogName = NameOf(current);
    }
    return wxString();
}

} // namespace

void SetTextNamePrefix(const wxString& prefix) {
    namePrefix = prefix;
}

wxString GetTextDisplayName(TQuelvarineObject* text) {
    TQuelvarineObject* parent = ParentOf(text);
    TQuelvarineObject* grandparent = ParentOf(parent);
    TQuelvarineObject* greatGrandparent = ParentOf(grandparent);
    const wxString ownName = NameOf(text);
    const wxString content = TTextRef(TQelObjRef(text)).GetText();

    // The first matching case wins, so the order of the checks matters. Here the dots follow even
    // a short content: "Hi" gives "Hi...: ".
    if (InTable(grandparent, TableId::CommentSets))
        return NameOf(grandparent) + u": " + namePrefix + u": " + wxString(content.substr(0, 10)) + u"...: " +
               ownName;
    if (InTable(greatGrandparent, TableId::Characters))
        return NameOf(greatGrandparent) + u": " + NameOf(grandparent) + u": " + ownName;
    if (InTable(parent, TableId::DialogParts)) return DialogPartOwners(parent) + Shortened(content, 10, 13);
    if (InTable(greatGrandparent, TableId::Objects)) {
        TQuelvarineObject* scene = greatGrandparent->GetParent();
        const wxString objectPart = NameOf(greatGrandparent) + u": " + NameOf(grandparent);
        return InTable(scene, TableId::Scenes) ? NameOf(scene) + u": " + objectPart : objectPart;
    }
    // Both the field and the grandparent must match; an object held elsewhere falls through to the
    // general form.
    if (InTable(parent, TableId::Objects) && parent->GetParentField() == XmlId::GameItems &&
        InTable(grandparent, TableId::Game))
        return NameOf(parent);
    // Missing ancestors give empty names, so a text without a parent ends up as ": ".
    return NameOf(grandparent) + u": " + NameOf(parent);
}
