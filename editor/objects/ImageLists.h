// ImageLists: the editor's named image lists from "xml/images.xml": each list, registered
// under its name and variant ("which"), holds pictures of the skin's icon folder and their
// names in file order. Pictures are loaded when a list is first asked for, so the lists can be
// read before the graphics device exists.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/PictureList.h"
#include "platform/wxString.h"

struct ImageList {
    PictureList pictures;
    std::vector<std::string> names;
    // Picture files, in list order.
    std::vector<std::string> files;
};

// The pictures' files are named relative to the icon folder (UTF-8, ending with a separator).
// False, logged as "LoadImageLists ...", when the file does not parse, has another root or an
// element lacks a required attribute; the lists read until then stay registered.
bool LoadImageLists(const wxString& path, const std::string& iconFolder);
// Null when no list has that name and variant.
ImageList* GetImageList(const wxString& name, const wxString& which);
void FreeImageLists();
