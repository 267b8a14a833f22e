// TLink: equality and the file form of one link.
#include "data/model/TLink.h"

#include "files/BaseXmlNames.h"
#include "files/TProjectFileWriter.h"

bool TLink::operator==(const TLink& other) const {
    // Decided before the targets are looked at: an any link equals only another any link, whatever
    // target or field either holds.
    if (IsAny() || other.IsAny()) return IsAny() && other.IsAny();
    // Without targets, field and owned flag don't count, so an empty link with field 7 equals a
    // default one with field -1.
    if (target.IsNone() && other.target.IsNone()) return true;
    return target == other.target && field == other.field && IsOwned() == other.IsOwned();
}

void TLink::Write(TProjectFileWriter& writer, int32_t elementId) const {
    writer.BeginElement(elementId);
    writer.WriteBoolAttribute(BaseXml::ParentLink, IsOwned());
    writer.WriteIntAttribute(BaseXml::Id, target.id);
    writer.WriteIntAttribute(BaseXml::TableId, target.table);
    writer.WriteBoolAttribute(BaseXml::LinkAny, IsAny());
    writer.EndStartTag(false);
}
