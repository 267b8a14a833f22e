// The player's animation media and 3D model files that fail to load: animations ask for their
// model every time they start, so such a file is read, and its failure logged, once until it
// changes.
#include <gtest/gtest.h>

#include <string>

#include "graphics/models/TModelRegistry.h"
#include "platform/MessageLog.h"
#include "runtime/objects/TPictureAnimationMedia.h"
#include "tests/graphics/particles/RecordingDevice.h"
#include "tests/platform/TempFolder.h"

namespace {

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ModelMedia, AFailedModelIsReadAgainOnlyOnceItsFileChanged) {
    TempFolder folder;
    const std::string file = folder.Os("broken.gltf");
    const wxString path = Utf8ToWxString(file);
    WriteBytes(file, "{ \"asset\": ");
    RecordingDevice device;
    TPictureAnimationMedia media;
    LogFileCapture log;
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(media.CreateModelAnimation(path, TQelObjRef(), {}, 0), nullptr);
    EXPECT_EQ(CountOf(log.Text(), "Error loading model"), 1u) << log.Text();

    WriteBytes(file, "{ \"asset\": { \"version\": ");
    EXPECT_EQ(media.CreateModelAnimation(path, TQelObjRef(), {}, 0), nullptr);
    EXPECT_EQ(media.CreateModelAnimation(path, TQelObjRef(), {}, 0), nullptr);
    EXPECT_EQ(CountOf(log.Text(), "Error loading model"), 2u) << log.Text();

    WriteBytes(file, ReadBytes(std::string(QEL_TEST_DATA) + "/graphics/models/static_box.gltf"));
    ModelAnimation* animation = media.CreateModelAnimation(path, TQelObjRef(), {}, 0);
    EXPECT_NE(animation, nullptr);
    media.ReleaseModelAnimation(animation);
    EXPECT_EQ(CountOf(log.Text(), "Error loading model"), 2u) << log.Text();
    TModelRegistry::DestroyAll();
}

} // namespace
