// TQelLink: the value setters, each a command string for the link's object and field.
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/TQelLink.h"

// The object and field are read from the link at the time of the call, and the link itself is not
// changed. Being listed or active plays no part. A link without an object target passes an empty
// object and field -1, so callers need to have set one first.
void TQelLink::SetValueInt(int32_t value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValueInt(object, field, value, groupMark, groupLabel);
}

void TQelLink::SetValueFloat(float value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValueFloat(object, field, value, groupMark, groupLabel);
}

void TQelLink::SetValueBool(bool value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValueBool(object, field, value, groupMark, groupLabel);
}

void TQelLink::SetValueString(const wxString& value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValueString(object, field, value, groupMark, groupLabel);
}

// Takes the same type as SetValueString but goes through a builder of its own, so the caller picks
// the one that suits the field.
void TQelLink::SetValuePath(const wxString& value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValuePath(object, field, value, groupMark, groupLabel);
}

void TQelLink::SetValuePoint(const wxPoint& value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValuePoint(object, field, value, groupMark, groupLabel);
}

void TQelLink::SetValueRect(const TRect& value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValueRect(object, field, value, groupMark, groupLabel);
}

// The value is the object to be stored in the field; the link's own target stays as it is.
void TQelLink::SetValueLink(const TQelObjRef& value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValueLink(object, field, value, groupMark, groupLabel);
}

// The list setters hand over the complete list in one call, with one group mark and label, rather
// than an element at a time.
void TQelLink::SetValueIntList(const TIntList& value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValueIntList(object, field, value, groupMark, groupLabel);
}

void TQelLink::SetValueFloatList(const TFloatList& value, int32_t groupMark,
                                 const wxString& groupLabel) const {
    ExecSetValueFloatList(object, field, value, groupMark, groupLabel);
}

void TQelLink::SetValueStringList(const TStringList& value, int32_t groupMark,
                                  const wxString& groupLabel) const {
    ExecSetValueStringList(object, field, value, groupMark, groupLabel);
}

void TQelLink::SetValueRectList(const TRectList& value, int32_t groupMark, const wxString& groupLabel) const {
    ExecSetValueRectList(object, field, value, groupMark, groupLabel);
}
