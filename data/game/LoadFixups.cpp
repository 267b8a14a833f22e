// LoadFixups: dialog part labels, break tags and animation order.
#include "data/game/LoadFixups.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"

namespace {

constexpr size_t kLabelTextLength = 80;
// Leaves room for the three dots: a text of 81 becomes 77 plus 3, while one of exactly 80 stays
// whole.
constexpr size_t kLabelCutLength = 77;

} // namespace

wxString DialogPartLabel(const TQelObjRef& dialogPart) {
    wxString label;
    // The latest dialog part met on the way up. The next dialog is searched for this one, since a
    // nested part need not be among its links.
    TQelObjRef current = dialogPart;
    TQelObjRef ancestor = dialogPart.GetParent();
    // Bounded by the number of ancestors; a broken parent chain cannot loop forever.
    for (int guard = 0; ancestor.IsSet() && !ancestor.IsEmpty() && guard < 100000; ++guard) {
        const int32_t table = ancestor.GetId().table;
        if (table == TableId::DialogParts) {
            current = ancestor;
        } else if (table == TableId::Dialogs) {
            std::vector<TQelObjRef> parts;
            ancestor.GetLinksSorted(XmlId::DialogDialogParts, parts);
            for (size_t i = 0; i < parts.size(); ++i)
                if (parts[i].GetId() == current.GetId()) {
                    // The walk runs from the inside out, so each number goes in front: second in
                    // the inner dialog gives "2.", and the part around that dialog, third in its
                    // own, makes it "3.2.". A part not found among the links adds no number.
                    label = wxString::Format(u"%d.", static_cast<int32_t>(i + 1)) + label;
                    break;
                }
        } else {
            break;
        }
        ancestor = ancestor.GetParent();
    }
    // Added even when no number was found, so such a label begins with the space.
    label += u" ";
    const TQelObjRef text = dialogPart.GetLink(XmlId::DialogPartText);
    if (!text.IsSet() || text.IsEmpty()) return label;
    wxString content = TTextRef(text).GetText();
    if (content.size() > kLabelTextLength) content = content.substr(0, kLabelCutLength) + u"...";
    return label + content;
}

wxString ReplaceBreakTags(const wxString& text) {
    static const std::u16string kTag = u"<br>";
    wxString result;
    size_t start = 0;
    // An existing "<br/>" does not match the tag, so a second run changes nothing.
    for (size_t found; (found = text.find(kTag, start)) != wxString::npos; start = found + kTag.size())
        result.append(text, start, found - start).append(u"<br/>");
    result.append(text, start, wxString::npos);
    return result;
}

bool AnimationDirectionLess(const TQelObjRef& a, const TQelObjRef& b) {
    const int32_t directionA = a.GetInt(XmlId::AnimationDirection);
    const int32_t directionB = b.GetInt(XmlId::AnimationDirection);
    return directionA != directionB ? directionA < directionB : a.GetOrder() < b.GetOrder();
}
