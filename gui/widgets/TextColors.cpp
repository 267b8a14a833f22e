#include "gui/widgets/TextColors.h"

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/SkinValue.h"

namespace {
bool OwnBackground(Component* component, GuiFont* font) {
    auto* skinned = dynamic_cast<CssSkinnedObject*>(component);
    if (!skinned || skinned->backgroundColor == kSkinColorUnset) return false;
    font->backgroundColor = skinned->backgroundColor & 0xFFFFFF;
    return true;
}
} // namespace

void ApplyInheritedTextColor(Component* component, GuiFont* font, int level) {
    if (!font) return;
    for (; component && level < 6; component = component->GetParent(), ++level)
        if (OwnBackground(component, font)) return;
}

void ResolveTextBackground(Component* widget, GuiFont* font) {
    Component* parent = widget->GetParent();
    if (!font || !parent) return;
    if (OwnBackground(parent, font)) return;
    ApplyInheritedTextColor(parent->GetParent(), font, 1);
}
