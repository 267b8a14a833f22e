#include "gui/core/BaseContainer.h"

namespace {
BaseContainer* gCurrentRoot = nullptr;
} // namespace

BaseContainer::BaseContainer() : Container("basecontainer") {
    gCurrentRoot = this;
}

BaseContainer::~BaseContainer() {
    if (gCurrentRoot == this) gCurrentRoot = nullptr;
}

BaseContainer* GetCurrentRoot() {
    return gCurrentRoot;
}

void SetCurrentRoot(BaseContainer* root) {
    gCurrentRoot = root;
}
