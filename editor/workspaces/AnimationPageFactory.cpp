/*
 * Keeps one process-wide maker in a function-local static, created on first use; a maker that
 * returns null also leads to the plain page.
 */
#include "editor/workspaces/AnimationPageFactory.h"

#include "editor/objects/QelEditor.h"

namespace {

AnimationPageFactory& InstalledFactory() {
    static AnimationPageFactory factory;
    return factory;
}

} // namespace

void InstallAnimationPageFactory(AnimationPageFactory factory) {
    InstalledFactory() = std::move(factory);
}

QelEditor* CreateAnimationPage() {
    QelEditor* page = InstalledFactory() ? InstalledFactory()() : nullptr;
    return page ? page : new QelEditor;
}
