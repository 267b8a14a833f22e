// Loading the hand-written skeleton fixtures.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "graphics/skeleton/SkeletonRuntime.h"
#include "tests/graphics/skeleton/PlainAttachmentLoader.h"

// Binary mode keeps the file's bytes as they are, line ends included. A file that can't be opened
// records a failure with its name and yields an empty string, and the test goes on.
inline std::string ReadSkeletonFixture(const std::string& name) {
    std::ifstream in(std::string(QEL_SKELETON_TEST_DIR) + "/fixtures/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fixture skeleton read over its atlas, posed in y-down coordinates.
struct LoadedSkeleton {
    LoadedSkeleton(const std::string& json, const std::string& atlasName) {
        // The setting is static, so it stays on for later skeletons in the same process.
        spine::Bone::setYDown(true);
        const std::string atlasText = ReadSkeletonFixture(atlasName);
        atlas = std::make_unique<spine::Atlas>(atlasText.data(), atlasText.size(), "dir/");
        EXPECT_TRUE(atlas->isValid()) << atlas->getError();
        spine::SkeletonJson reader(*atlas);
        const std::string text = ReadSkeletonFixture(json);
        data = reader.readSkeletonData(text.c_str());
        EXPECT_TRUE(data) << reader.getError();
        // Refused data leaves skeleton null; the failure is already recorded.
        if (!data) return;
        skeleton = std::make_unique<spine::Skeleton>(*data);
        skeleton->setToSetupPose();
        skeleton->updateWorldTransform();
    }

    // Members are destroyed in reverse order: the skeleton before the data it was built from, and
    // the atlas last, because attachments point at its regions.
    std::unique_ptr<spine::Atlas> atlas;
    std::unique_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::Skeleton> skeleton;
};

// Both file versions of the same skeleton: every result must be the same for the two.
class BothVersions : public ::testing::TestWithParam<const char*> {
protected:
    // Compared as a std::string because two const char* would compare addresses.
    LoadedSkeleton loaded{GetParam(), std::string(GetParam()) == "chain-3.8.json" ? "chain-old.atlas"
                                                                                  : "chain-new.atlas"};
    spine::Skeleton& skeleton() { return *loaded.skeleton; }
};
