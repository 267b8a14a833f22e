// Bitmap: a picture in a skinned box, with an optional picture for the disabled look
// (otherwise the picture is drawn grey at half opacity); clickable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class GuiPicture;

class Bitmap : public CssSkinnedObject, public Component, public TooltipHolder {
public:
    Bitmap();
    // Paths are UTF-8, below the program's folder; an empty disabled path gives none.
    Bitmap(const std::string& path, const std::string& disabledPath);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    // A main picture that cannot be loaded is logged and left empty.
    void Load(const std::string& path, const std::string& disabledPath);
    int32_t GetImageWidth() const { return int32_t(pictureWidth); }
    int32_t GetImageHeight() const { return int32_t(pictureHeight); }
    // Drawn as the skin's down state.
    void SetActive(bool on) { active = on; }

    std::vector<ClickCallback> clickCallbacks;
    EnableCondition enableCondition;

private:
    std::string path;
    std::shared_ptr<GuiPicture> picture;
    std::shared_ptr<GuiPicture> disabledPicture;
    float pictureWidth = 0;
    float pictureHeight = 0;
    bool hovered = false;
    bool active = false;
};
