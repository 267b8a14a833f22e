// The process-wide folders of the user-interface files and of the skins, written at start-up
// and read while user-interface elements are built.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wxString.h"

void SetUIResourceRoot(const std::string& folder);
std::string UIResourceRoot();
// Stored with "/" appended, in native form, as UTF-8.
void SetSkinRoot(const wxString& folder);
void SetSkinIndex(int32_t index);
int32_t GetSkinIndex();
// The skin root + "skins/" + the skin index + "/png/".
std::string GetSkinIconDirectory();
