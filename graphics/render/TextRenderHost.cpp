// TextRenderHost: the installed renderer services of text drawing.
#include "graphics/render/TextRenderHost.h"

namespace {

TextRenderHost* installedHost = nullptr;

} // namespace

TextRenderHost* GetTextRenderHost() {
    return installedHost;
}

void SetTextRenderHost(TextRenderHost* host) {
    installedHost = host;
}
