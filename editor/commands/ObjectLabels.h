// ObjectLabels: how undo labels and messages name an object, and the names that new and
// copied objects get among their siblings.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"
#include "platform/wxString.h"

// "<invalid object>" when the id names no object.
wxString GetObjectLabelText(const TObjectId& id);
wxString FormatObjectLabel(const TQelObjRef& object);
// How undo labels name a field: the language text of "V" and its name, else its bare name.
wxString GetFieldLabelText(int32_t fieldId);
// The name with its trailing digits replaced by the first number that no object of the
// parent's link list has; unchanged when the field is no link list.
wxString MakeUniqueSiblingName(const TQelObjRef& parent, int32_t fieldId, const wxString& proposed);
// The translated table name, numbered among the parent's link list.
wxString MakeDefaultObjectName(const TQelObjRef& parent, int32_t tableId, int32_t fieldId);

// Unique names for several objects of one list, given one after another: each is made unique
// (as MakeUniqueSiblingName does) against the list's other objects and the names given before.
class SiblingNamer {
public:
    SiblingNamer(const TQelObjRef& parent, int32_t fieldId, const std::vector<TQelObjRef>& renamed);
    wxString Unique(const wxString& proposed);

private:
    bool listed;
    std::unordered_set<std::string> taken;
};
