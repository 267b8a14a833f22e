// The about box: the program's picture, its version and build, the script engine it embeds
// and the credits, with one button.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/Dialog.h"

class Bitmap;

// "Quelvarine <version> (Build <build>) Powered by <engine>", a blank line, the credits.
std::string AboutText(const std::string& version, int32_t build, const std::string& scriptEngine);

class TDlgInfo : public Dialog {
public:
    TDlgInfo(const std::string& version, int32_t build, const std::string& scriptEngine);
    ~TDlgInfo() override;

    Bitmap* GetPicture() const { return picture; }

private:
    Bitmap* picture = nullptr;
};
