// The input is a skeleton text, optionally followed by a 0x01 byte and an atlas text (as in
// packed games). Whatever loads is posed, animated and turned into world vertices.
#include "FuzzSkeletonInput.h"

#include <cstring>
#include <string>
#include <vector>

#include "graphics/skeleton/SkeletonRuntime.h"
#include "platform/MessageLog.h"
#include "tests/graphics/skeleton/PlainAttachmentLoader.h"

namespace {

// Splits the input at its first 0x01 byte, reads the parts and runs every animation of a skeleton
// that loads through the same steps as a drawn frame: advance, reset to the setup pose, apply,
// update the bones, compute vertices. The vertices are discarded, since the point is that the
// computation runs at all. One animation state serves all animations, so switching between them
// goes through mixing too.
void poseAndDraw(const spine::SkeletonData& data) {
    spine::Skeleton skeleton(data);
    if (!data.skins.empty()) skeleton.setSkin(data.skins.back().get());
    spine::AnimationStateData stateData(data);
    stateData.setDefaultMix(0.1f);
    spine::AnimationState state(stateData);
    std::vector<float> world;
    for (const auto& animation : data.animations) {
        state.setAnimation(0, *animation, true);
        // Added up, the times are 0, 0.05, 0.45 and 1.75 seconds: the first two fall within the
        // 0.1 second mix from the previous animation, the later ones after it.
        for (float step : {0.0f, 0.05f, 0.4f, 1.3f}) {
            state.update(step);
            skeleton.setToSetupPose();
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            for (spine::Slot* slot : skeleton.drawOrder) {
                spine::Attachment* attachment = slot->getAttachment();
                if (!attachment) continue;
                if (attachment->getType() == spine::AttachmentType::Region) {
                    world.resize(8);
                    static_cast<spine::RegionAttachment*>(attachment)
                        ->computeWorldVertices(*slot, world.data(), 0, 2);
                } else if (attachment->getType() != spine::AttachmentType::Point) {
                    // Besides regions, points are the one type without a vertex list, so the cast
                    // holds for what remains.
                    auto* vertices = static_cast<spine::VertexAttachment*>(attachment);
                    world.resize(size_t(vertices->worldVerticesLength));
                    vertices->computeWorldVertices(*slot, 0, vertices->worldVerticesLength, world.data(), 0,
                                                   2);
                }
            }
        }
    }
}

} // namespace

void FuzzSkeletonInput(const uint8_t* bytes, size_t size) {
    SetLogLevel(-1);
    const char* text = reinterpret_cast<const char*>(bytes);
    const void* split = std::memchr(text, 1, size);
    // For the four bytes "{}", 0x01, "a" this gives 2; the atlas text then starts at offset 3 and
    // is 1 byte long.
    const size_t jsonLength = split ? size_t(static_cast<const char*>(split) - text) : size;
    // The copy adds the terminating zero that the raw input does not have.
    const std::string json(text, jsonLength);
    if (split) {
        // Declared before the reader and the data, so it is destroyed after both; attachments
        // refer to its regions.
        spine::Atlas atlas(text + jsonLength + 1, size - jsonLength - 1, "fuzz/");
        spine::SkeletonJson reader(atlas);
        if (auto data = reader.readSkeletonData(json.c_str(), json.size())) poseAndDraw(*data);
    } else {
        PlainAttachmentLoader loader;
        spine::SkeletonJson reader(loader);
        if (auto data = reader.readSkeletonData(json.c_str(), json.size())) poseAndDraw(*data);
    }
}
