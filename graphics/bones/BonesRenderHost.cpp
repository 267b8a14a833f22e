// The installed host of skeleton drawing.
#include "graphics/bones/BonesRenderHost.h"

namespace {
BonesRenderHost* installedBonesHost = nullptr;
}

BonesRenderHost* GetBonesRenderHost() {
    return installedBonesHost;
}
void SetBonesRenderHost(BonesRenderHost* host) {
    installedBonesHost = host;
}
