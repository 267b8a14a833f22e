// Test helpers of the 3D model tests: fixture paths, and a model set up on the recording device.
#pragma once

#include <string>

#include "platform/wxString.h"

inline wxString ModelFixture(const char* name) {
    return Utf8ToWxString(std::string(QEL_TEST_DATA) + "/graphics/models/" + name);
}

inline wxString SystemModel(const char* relative) {
    return Utf8ToWxString(std::string("/usr/share/assimp/models/") + relative);
}
