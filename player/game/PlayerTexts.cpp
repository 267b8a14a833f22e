// Drawing the running texts of a frame.
#include "player/game/PlayerTexts.h"

#include <algorithm>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/Matrix3.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/texts/TGText.h"

namespace {

// Colour -1 keeps the fonts' own colours; a speaker's entity colour replaces it.
constexpr uint32_t kFontColours = 0xFFFFFFFF;
const wxPoint kNoPosition(-1, -1);

} // namespace

void DrawRunningTexts(TGameControl& control) {
    const wxPoint scroll = control.GetGame().GetGameObject().GetPoint(XmlId::GameScrollPosition);
    // A hook may end a text while it draws: the walk goes over a copy.
    for (TGText* text : std::vector<TGText*>(control.GetRunningTexts())) {
        if (std::find(control.GetRunningTexts().begin(), control.GetRunningTexts().end(), text) ==
            control.GetRunningTexts().end())
            continue;
        wxPoint origin = -scroll;
        if (text->GetRenderEntity() >= 0) {
            // An object text's position is an offset from its owner's picture.
            const TRect owner = GetEntityAnimationRect(uint32_t(text->GetRenderEntity()));
            origin += wxPoint(owner.x, owner.y);
        }
        const Matrix3 transform = Matrix3::Translation(float(origin.x), float(origin.y));
        DrawTextWithRenderHook(*text, transform, kFontColours, 1.0f, false, kNoPosition, -1);
    }
}
