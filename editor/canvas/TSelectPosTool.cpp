// The select-position tool: its parameters, the point following the left button, the preview
// of the object's graphic and the marker.
#include "editor/canvas/TSelectPosTool.h"

#include "data/game/GameXmlIds.h"
#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "lua/ObjectPaths.h"
#include "platform/Event.h"

namespace {
// Holds a point that follows the left button, hands it out and takes it in as text parameters, and
// draws a marker there over an optional preview. Setting "objId" loads the preview once through
// SetPreviewObject, and Draw then uses the loaded pictures without looking the object up again.
// Parameter names and the "select" values match in any letter case; the comparison takes its
// strings by value because MakeLower changes them in place.
bool SameTextIgnoringCase(wxString a, wxString b) {
    return a.MakeLower() == b.MakeLower();
}
} // namespace

TSelectPosTool::TSelectPosTool(IPaintBox* box) : TTool(box) {}

TSelectPosTool::~TSelectPosTool() = default;

bool TSelectPosTool::HandleEvent(Event* event) {
    // Releasing the button changes nothing, so the last pressed or dragged point stays.
    if (event->type == kEventLeftDown || (event->type == kEventMouseMove && event->left)) {
        x = event->x;
        y = event->y;
    }
    return true;
}

bool TSelectPosTool::GetParameter(const wxString& key, wxString& value) {
    if (SameTextIgnoringCase(key, u"x")) {
        value = wxString::Format(u"%d", x);
        return true;
    }
    if (SameTextIgnoringCase(key, u"y")) {
        value = wxString::Format(u"%d", y);
        return true;
    }
    return false;
}

void TSelectPosTool::SetParameter(const wxString& key, const wxString& value) {
    int number = 0;
    if (SameTextIgnoringCase(key, u"x")) {
        // Text that is not a number sets 0 and does not keep the old coordinate: "12" gives 12,
        // "abc" gives 0.
        x = value.ToInt(number, 10) ? number : 0;
    } else if (SameTextIgnoringCase(key, u"y")) {
        y = value.ToInt(number, 10) ? number : 0;
    } else if (SameTextIgnoringCase(key, u"select")) {
        if (SameTextIgnoringCase(value, u"point"))
            marker = 0;
        else if (SameTextIgnoringCase(value, u"horizontalLine"))
            marker = 1;
    } else if (SameTextIgnoringCase(key, u"objId")) {
        SetPreviewObject(value);
    }
}

// The old preview goes first, so an empty or unresolved reference leaves no graphic behind.
void TSelectPosTool::SetPreviewObject(const wxString& idText) {
    previewFrame.reset();
    previewPicture.reset();
    TQelObjRef object;
    if (!ResolveObjectReference(idText, object, false) || object.IsEmpty()) return;
    const TQelObjRef animation = object.GetLink(XmlId::ObjectAnimation);
    TSpriteList frames;
    // The count is tested before frames[0] is read, since the list may be empty.
    if (!animation.IsEmpty() && animation.GetSpriteList(XmlId::AnimationSprites, frames) > 0 &&
        !frames[0].IsEmpty()) {
        previewFrame = std::make_unique<TPictureIO>(frames[0], false);
        framePosition = animation.GetPoint(XmlId::AnimationPosition);
    }
    const TQelObjRef sprite = object.GetLink(XmlId::ObjectSprite);
    if (!sprite.IsEmpty())
        previewPicture = std::make_unique<TPictureIO>(sprite.GetSprite(XmlId::SpriteSprite), false);
}

void TSelectPosTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    if (active) {
        Matrix3 m;
        box->GetTransform(m);
        if (previewFrame) {
            // The frame's own offset is added to the animation's position: (10,20) with offset
            // (3,-4) draws at (13,16).
            const wxPoint& offset = previewFrame->GetPosition();
            box->DrawPicture(m, *previewFrame,
                             {float(framePosition.x + offset.x), float(framePosition.y + offset.y)}, 0xFFFFFF,
                             1.0f, nullptr);
        } else if (previewPicture) {
            const wxPoint& position = previewPicture->GetPosition();
            box->DrawPicture(m, *previewPicture, {float(position.x), float(position.y)}, 0xFFFFFF, 1.0f,
                             nullptr);
        }
    }
    const uint32_t color1 = active ? 0xFFFFFF : 0x808080;
    const float fx = float(x), fy = float(y);
    if (marker == 0) {
        // Each arm reaches 10 units from the point: at (50,40) the cross spans x 40 to 60 and y 30
        // to 50.
        box->DrawLine({fx, fy - 10}, {fx, fy + 10}, color1, 0x000000);
        box->DrawLine({fx - 10, fy}, {fx + 10, fy}, color1, 0x000000);
    } else if (marker == 1) {
        box->DrawLine({0, fy}, {float(box->GetCanvasWidth()), fy}, color1, 0x000000);
    }
}
