/*
 * Keeps two folder strings and a skin number in file-local variables that the setters overwrite
 * and the getters read, without any locking.
 */
#include "devtools/SkinFolders.h"

#include "platform/PathFunctions.h"

namespace {
std::string uiResourceRoot;
std::string skinRoot;
int32_t skinIndex = 0;
} // namespace

void SetUIResourceRoot(const std::string& folder) {
    // The folder comes without its closing slash: one is added whatever it ends in.
    uiResourceRoot = folder + "/";
}

std::string UIResourceRoot() {
    return uiResourceRoot;
}

void SetSkinRoot(const wxString& folder) {
    wxString root = folder + u"/";
    // Twice: one pass turns three separators in a row into two.
    MakeNativePath(root);
    MakeNativePath(root);
    skinRoot = root.ToUtf8();
}

void SetSkinIndex(int32_t index) {
    skinIndex = index;
}

int32_t GetSkinIndex() {
    return skinIndex;
}

std::string GetSkinIconDirectory() {
    return skinRoot + "skins/" + std::to_string(skinIndex) + "/png/";
}
