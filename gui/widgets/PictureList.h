// Picture lists: icon strips kept as loaded pictures and drawn by index at the UI scale.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GuiPicture;

using PictureList = std::vector<std::shared_ptr<GuiPicture>>;

// The path is UTF-8 with either separator; a picture that cannot be loaded takes its place
// in the list as an empty entry, so later indices stay.
void AppendPicture(PictureList& list, const std::string& path);
// Nothing for an empty entry or an index outside the list.
void DrawListPicture(const PictureList& list, size_t index, float x, float y);
void ClearPictures(PictureList& list);
