// Drawing the running texts of a frame.
#include "player/game/PlayerTexts.h"

#include <algorithm>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/Matrix3.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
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
        Matrix3 transform = Matrix3::Translation(float(-scroll.x), float(-scroll.y));
        if (text->GetRenderEntity() >= 0) {
            // An object text shows while its owner does, at an offset from the owner's picture
            // where the owner is drawn: a body that falls takes it along.
            const uint32_t entity = uint32_t(text->GetRenderEntity());
            TEntityRegistry& registry = GetEntityRegistry();
            if (!registry.Has<EActive>(entity)) continue;
            const TRect owner = GetEntityAnimationRect(entity);
            const Matrix3 at = Matrix3::Translation(float(owner.x), float(owner.y));
            transform = registry.Has<RTransform>(entity) ? at.Multiply(registry.Get<RTransform>(entity).transform)
                                                         : at.Multiply(transform);
        }
        DrawTextWithRenderHook(*text, transform, kFontColours, 1.0f, false, kNoPosition, -1);
    }
}
