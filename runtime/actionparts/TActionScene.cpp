// TActionScene: the installed runtime scene.
#include "runtime/actionparts/TActionScene.h"

namespace {
// Holds one scene pointer for all callers; it is null until Install runs.
TActionScene* installedScene = nullptr;
}

void TActionScene::Install(TActionScene* scene) {
    installedScene = scene;
}
TActionScene* TActionScene::Get() {
    return installedScene;
}
