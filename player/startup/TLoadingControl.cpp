// The loading screen.
#include "player/startup/TLoadingControl.h"

#include "data/game/GameXmlIds.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/render/GraphicsInterface.h"

// Looks up the loading picture once, at construction, and draws it in Paint. A missing loading
// object or a sprite path without text leaves the picture null, and Paint then presents just the
// cleared frame. The renderer is not owned and must outlive the control.
TLoadingControl::TLoadingControl(GraphicsInterface* renderer, const TQelObjRef& gameObject, const wxPoint& screenSize)
    : renderer(renderer), screenSize(screenSize) {
    ResetToSize(screenSize.x, screenSize.y);
    const TQelObjRef loading = gameObject.GetLink(XmlId::GameLoading);
    if (loading.IsEmpty()) return;
    const TSprite& sprite = loading.GetSprite(XmlId::LoadingSprite);
    if (!sprite.GetPathRef().HasText()) return;
    picture = std::make_unique<TPictureIO>(sprite, false);
}

// Defined here because the unique_ptr needs the complete TPictureIO, which the header only
// declares.
TLoadingControl::~TLoadingControl() = default;

void TLoadingControl::Paint() {
    if (renderer) renderer->BeginFrame(true, 0);
    // A picture that cannot be loaded leaves the screen cleared.
    if (picture) picture->DrawStretched(TRect(0, 0, screenSize.x, screenSize.y), 1.0f, 0xFFFFFF);
    if (renderer) renderer->EndFrame(true, true);
}
