#include "gui/widgets/TabBar.h"

#include <algorithm>

#include "gui/core/AlignSizer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/SkinValue.h"
#include "gui/widgets/TabButton.h"

TabBar::TabBar(bool isVertical, const std::string& skinClass, const std::string& buttonClass)
    : Container(skinClass), buttonSkinClass(buttonClass), align(new AlignSizer), vertical(isVertical) {
    if (vertical)
        minSize.first = preferredSize.first = 23;
    else
        minSize.second = preferredSize.second = 23;
    align->vertical = vertical ? 1 : 0;
    SetSizer(align);
}

void TabBar::Append(TabButton* button) {
    align->Add(button, int32_t(children.size()), 0);
    align->Layout();
}

void TabBar::AddTab(TabButton* button) {
    const int32_t index = int32_t(children.size());
    button->clickCallbacks.push_back([this, index] { selected = index; });
    Append(button);
}

void TabBar::Fit() {
    if (children.empty()) return;
    auto* first = dynamic_cast<CssSkinnedObject*>(children.front());
    const float marginA = first ? (vertical ? first->marginLeft : first->marginTop) : 0;
    const float marginB = first ? (vertical ? first->marginRight : first->marginBottom) : 0;
    if (vertical) {
        float widest = 0;
        for (Component* tab : children)
            widest = std::max(widest, tab->GetPreferredSize().first);
        preferredSize = {widest + marginA + marginB, kUnsetSize};
    } else {
        preferredSize = {kUnsetSize, children.front()->GetPreferredSize().second + marginA + marginB};
    }
}

void TabBar::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    if (backgroundColor == kSkinColorUnset)
        if (auto* skinnedParent = dynamic_cast<CssSkinnedObject*>(parent))
            backgroundColor = skinnedParent->backgroundColor;
    Container::Draw();
}
