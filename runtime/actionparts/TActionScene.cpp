// TActionScene: the installed runtime scene.
#include "runtime/actionparts/TActionScene.h"

namespace {
TActionScene* installed = nullptr;
}

void TActionScene::Install(TActionScene* scene) { installed = scene; }
TActionScene* TActionScene::Get() { return installed; }
