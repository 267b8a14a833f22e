/*
 * Loads pictures into an indexed list and draws them enlarged by the UI scale.
 */
#include "gui/widgets/PictureList.h"

#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/PathFunctions.h"
#include "platform/wxString.h"

void AppendPicture(PictureList& list, const std::string& path) {
    GuiGraphics* graphics = GetGuiGraphics();
    wxString wide;
    // Goes through wxString so that the separators can be made native before loading.
    wide.AssignUtf8(path.data(), int(path.size()));
    MakeNativePath(wide);
    list.push_back(graphics ? graphics->LoadPicture(wide.ToUtf8(), GetUiScale()) : nullptr);
}

void DrawListPicture(const PictureList& list, size_t index, float x, float y) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || index >= list.size() || !list[index]) return;
    GuiPicture& picture = *list[index];
    const float scale = GetUiScale(), width = float(picture.width), height = float(picture.height);
    // The target is scaled but the source is in picture pixels: at scale 1.5, a 16 pixel picture
    // fills 24. The position is used as given.
    graphics->DrawPicture(picture, {x, y, width * scale, height * scale}, {0, 0, width, height}, 0xFFFFFF,
                          1.0f, GuiRecolor(), false);
}

void ClearPictures(PictureList& list) {
    list.clear();
}
