// Test helper: the hand-made skeleton fixtures of tests/data/graphics/bones and systems loaded
// from them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bones/BonesSystem.h"
#include "graphics/bones/BonesVersionChoice.h"
#include "platform/PathFunctions.h"

inline std::string BonesFixturePath(const std::string& name) {
    return std::string(QEL_TEST_DATA) + "/graphics/bones/" + name;
}

inline wxString BonesFixtureGamePath(const std::string& name) {
    return FromOsPath(BonesFixturePath(name));
}

inline std::string ReadBonesFixture(const std::string& name) {
    std::ifstream in(BonesFixturePath(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A system for the skeleton text, loaded with the atlas text (none for an empty one) from the
// fixture folder.
inline std::unique_ptr<BonesSystem> LoadBonesText(const std::string& json, const std::string& atlas = "",
                                                  const wxString& name = u"test.json") {
    std::unique_ptr<BonesSystem> system = CreateBonesSystem(json.data(), json.size());
    EXPECT_TRUE(system) << json.substr(0, 60);
    if (!system) return system;
    system->LoadFromMemory(name, ExtractDirectory(BonesFixtureGamePath("x")), json.data(), json.size(),
                           atlas.empty() ? nullptr : atlas.data(), atlas.size());
    return system;
}

inline std::unique_ptr<BonesSystem> LoadBonesFixture(const std::string& json, const std::string& atlas = "") {
    return LoadBonesText(ReadBonesFixture(json), atlas.empty() ? "" : ReadBonesFixture(atlas),
                         BonesFixtureGamePath(json));
}

// A rectangle as {x, y, width, height}, to compare in one expectation.
inline std::vector<int32_t> Box(const TRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}
