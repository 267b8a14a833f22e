// TLink: equality and the file form of one link.
#include "data/TLink.h"

#include "data/XmlNameIds.h"
#include "files/TProjectFileWriter.h"

// Compares links and writes one as an element. An "any" link equals only another "any" link, and
// two links without a target are equal whatever their field or ownership.
bool TLink::operator==(const TLink& other) const {
    if (IsAny() || other.IsAny()) return IsAny() && other.IsAny();
    if (target.IsNone() && other.target.IsNone()) return true;
    return target == other.target && field == other.field && IsOwned() == other.IsOwned();
}

void TLink::Write(TProjectFileWriter& writer, int32_t elementId) const {
    // Attributes have to be written between BeginElement and EndStartTag.
    writer.BeginElement(elementId);
    writer.WriteBoolAttribute(kXmlParentLink, IsOwned());
    writer.WriteIntAttribute(kXmlId, target.id);
    writer.WriteIntAttribute(kXmlTableId, target.table);
    writer.WriteBoolAttribute(kXmlLinkAny, IsAny());
    writer.EndStartTag(false);
}
