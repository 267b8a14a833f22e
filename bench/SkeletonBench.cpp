// 50 skeletons of 30 bones and 30 attachments (half of them meshes, half of those weighted)
// played per frame: animation applied, world transforms, world vertices of every attachment.
// Against a plain loop that computes the same local and world affine products and the same
// vertices into preallocated arrays. Allocations per frame are counted by a replaced
// operator new and must be zero after the first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "graphics/skeleton/SkeletonRuntime.h"
#include "tests/graphics/skeleton/PlainAttachmentLoader.h"

namespace {

constexpr int kSkeletons = 50;
constexpr int kBones = 30;
constexpr int kMeshVertices = 8;
constexpr float kFrame = 1.0f / 60;
constexpr float kDegRad = 3.14159265358979f / 180;

// Bone i hangs from bone (i - 1) / 2: a balanced tree five levels deep.
int ParentOf(int bone) {
    // A parent's index is lower than its child's for every bone but the root, so one forward pass
    // meets parents first. For bone 0, -1 / 2 rounds to 0, which would make the root its own
    // parent; callers therefore treat it apart.
    return (bone - 1) / 2;
}
bool IsMesh(int slot) {
    // The 15 odd slots are meshes and the 15 even ones are regions.
    return slot % 2 == 1;
}
bool IsWeighted(int slot) {
    // Holds for slots 3, 7, 11 and so on up to 27, seven in all and all of them odd, so a weighted
    // slot is also a mesh. The root's slot is never weighted, so its parent is not needed.
    return slot % 4 == 3;
}
// Rotation keys of bone i at 0, 0.5 and 1 s.
float KeyAngle(int bone, int key) {
    // The middle key lies between 10 and 40 degrees: bone 8 gets 10 + 1 * 5 = 15. The first and
    // last keys are 0, so the animation loops without a jump.
    return key == 1 ? float(10 + bone % 7 * 5) : 0;
}
float MeshX(int v) {
    // The eight vertices form two rows of four: x runs over 0, 3, 6 and 9, and y is -2 in the
    // first row and 2 in the second. Vertex 5 is at (3, 2).
    return float(v % 4 * 3);
}
float MeshY(int v) {
    return float(v / 4 * 4 - 2);
}

std::string Num(float value) {
    return std::to_string(value);
}

// Builds the skeleton as JSON text. One index ties the parts together: slot i sits on bone i and
// shows attachment i. PlainAffine repeats these numbers by hand, so offsets, sizes, weights and
// keys must be changed in both places.
std::string SkeletonText() {
    std::string json = R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "b0"})";
    // The reader looks up a parent by name among the bones already read, so parents have to come
    // first, which the index order gives. Setup rotations cycle through 0, 10 and 20 degrees.
    for (int i = 1; i < kBones; ++i)
        json += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(ParentOf(i)) +
                R"(", "x": 10, "rotation": )" + std::to_string(i % 3 * 10) + R"(, "length": 10})";
    json += R"(], "slots": [)";
    for (int i = 0; i < kBones; ++i)
        json += std::string(i ? ", " : "") + R"({"name": "s)" + std::to_string(i) + R"(", "bone": "b)" +
                std::to_string(i) + R"(", "attachment": "a)" + std::to_string(i) + R"("})";
    json += R"(], "skins": [{"name": "default", "attachments": {)";
    for (int i = 0; i < kBones; ++i) {
        json += std::string(i ? ", " : "") + R"("s)" + std::to_string(i) + R"(": {"a)" + std::to_string(i) +
                R"(": )";
        if (!IsMesh(i)) {
            // The text closes both the attachment and the slot's entry, so the loop can go
            // straight on to the next slot.
            json += R"({"x": 2, "y": 1, "width": 8, "height": 6}})";
            continue;
        }
        std::string uvs, vertices, triangles;
        for (int v = 0; v < kMeshVertices; ++v) {
            uvs += std::string(v ? "," : "") + Num(float(v % 4) / 3) + "," + Num(float(v / 4));
            // A weighted vertex is a bone count followed by bone index, x, y and weight for each
            // bone. In slot 3 it reads 2, then 3, x, y, 0.75, then 1, x, y, 0.25. The reader tells
            // the two kinds apart by length: 72 numbers against the 16 of the uvs.
            if (IsWeighted(i))
                vertices += std::string(v ? "," : "") + "2," + std::to_string(i) + "," + Num(MeshX(v)) + "," +
                            Num(MeshY(v)) + ",0.75," + std::to_string(ParentOf(i)) + "," + Num(MeshX(v)) +
                            "," + Num(MeshY(v)) + ",0.25";
            else
                vertices += std::string(v ? "," : "") + Num(MeshX(v)) + "," + Num(MeshY(v));
        }
        // Three quads join the two rows, each cut into two triangles. The first quad gives 0, 1, 4
        // and 1, 5, 4.
        for (int q = 0; q < 3; ++q)
            triangles += std::string(q ? "," : "") + std::to_string(q) + "," + std::to_string(q + 1) + "," +
                         std::to_string(q + 4) + "," + std::to_string(q + 1) + "," + std::to_string(q + 5) +
                         "," + std::to_string(q + 4);
        json += R"({"type": "mesh", "uvs": [)" + uvs + R"(], "vertices": [)" + vertices +
                R"(], "triangles": [)" + triangles + "]}}";
    }
    json += R"(}}], "animations": {"move": {"bones": {)";
    // Key values are added to the bone's setup rotation, and a key without a time counts as time
    // 0.
    for (int i = 0; i < kBones; ++i)
        json += std::string(i ? ", " : "") + R"("b)" + std::to_string(i) +
                R"(": {"rotate": [{"value": 0}, {"time": 0.5, "value": )" + Num(KeyAngle(i, 1)) +
                R"(}, {"time": 1, "value": 0}]})";
    json += "}}}}";
    return json;
}

struct Runtime {
    Runtime() {
        // A global switch of the runtime that flips the y axis of the root bone. PlainAffine does
        // the same by hand in its root matrix.
        spine::Bone::setYDown(true);
        spine::SkeletonJson reader(loader);
        const std::string text = SkeletonText();
        data = reader.readSkeletonData(text.c_str());
        if (!data) std::abort();
        stateData = std::make_unique<spine::AnimationStateData>(*data);
        for (int i = 0; i < kSkeletons; ++i) {
            skeletons.push_back(std::make_unique<spine::Skeleton>(*data));
            states.push_back(std::make_unique<spine::AnimationState>(*stateData));
            states.back()->setAnimation(0, "move", true);
            // The last skeleton starts 49 * 0.013 = 0.637 s in.
            states.back()->update(float(i) * 0.013f); // each skeleton at its own phase
        }
        // Room for eight points, enough for a mesh and more than the four corners of a region. One
        // buffer serves all attachments, so a frame needs no new one.
        world.resize(size_t(kMeshVertices) * 2);
    }

    // The order matters: the clock advances, the bones return to their setup pose, the animation
    // is applied on top, and world transforms are computed before any vertex uses them. Without
    // the reset, bones would start from the last frame's pose.
    void Frame() {
        for (int i = 0; i < kSkeletons; ++i) {
            spine::Skeleton& skeleton = *skeletons[size_t(i)];
            states[size_t(i)]->update(kFrame);
            skeleton.setBonesToSetupPose();
            states[size_t(i)]->apply(skeleton);
            skeleton.updateWorldTransform();
            for (const spine::Slot* slot : skeleton.drawOrder) {
                const spine::Attachment* attachment = slot->getAttachment();
                // Every slot has an attachment, and SkeletonText makes only regions and meshes, so
                // whatever is not a region can be cast to a mesh.
                if (attachment->getType() == spine::AttachmentType::Region) {
                    static_cast<const spine::RegionAttachment*>(attachment)
                        ->computeWorldVertices(*slot, world.data(), 0, 2);
                } else {
                    const auto* mesh = static_cast<const spine::MeshAttachment*>(attachment);
                    mesh->computeWorldVertices(*slot, 0, mesh->worldVerticesLength, world.data(), 0, 2);
                }
                // Takes one number from each attachment into a sum that is used after the loop, so
                // the vertex work cannot be optimized away.
                checksum += world[0];
            }
        }
    }

    PlainAttachmentLoader loader;
    // Skeletons and animation states refer to the shared data, so it is declared before them;
    // members are destroyed in reverse order, which frees the data after its users.
    std::unique_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::AnimationStateData> stateData;
    std::vector<std::unique_ptr<spine::Skeleton>> skeletons;
    std::vector<std::unique_ptr<spine::AnimationState>> states;
    std::vector<float> world;
    float checksum = 0;
};

void SkeletonRuntimeFrame(benchmark::State& state) {
    const uint64_t beforeLoading = AllocationCount();
    Runtime runtime;
    runtime.Frame(); // the first frame may size scratch buffers
    // Covers building the text, reading it, creating all skeletons and the first frame, so later
    // frames are counted apart from this one-time cost.
    state.counters["allocations loading"] = double(AllocationCount() - beforeLoading);
    long frames = 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        runtime.Frame();
        ++frames;
    }
    benchmark::DoNotOptimize(runtime.checksum);
    // The count starts after the first frame, so buffers that grew there do not show up here.
    state.counters["allocations per frame"] = double(AllocationCount() - before) / double(frames);
    state.counters["bones per frame"] = kSkeletons * kBones;
}
BENCHMARK(SkeletonRuntimeFrame)->Unit(benchmark::kMicrosecond);

// The same products in flat arrays: rotation by linear keys, local matrix, parent times
// local, then the region corners and mesh vertices, all read from preallocated arrays.
struct PlainAffine {
    PlainAffine() {
        // The same starting phases as in Runtime.
        for (int i = 0; i < kSkeletons; ++i)
            times[i] = float(i) * 0.013f;
        for (int i = 0; i < kBones; ++i) {
            parents[i] = ParentOf(i);
            setupRotation[i] = float(i % 3 * 10);
            keyAngle[i] = KeyAngle(i, 1);
        }
        for (int v = 0; v < kMeshVertices; ++v) {
            meshVertices[v * 2] = MeshX(v), meshVertices[v * 2 + 1] = MeshY(v);
            // Two entries of bone, x, y and weight per vertex, eight numbers in all. The weights
            // add up to 1, as in the JSON text.
            const float entries[8] = {0, MeshX(v), MeshY(v), 0.75f, 1, MeshX(v), MeshY(v), 0.25f};
            std::copy(entries, entries + 8, weightedVertices + v * 8);
        }
    }

    void Frame() {
        for (int s = 0; s < kSkeletons; ++s) {
            float& time = times[s];
            // The animation lasts one second and loops, so time is kept below 1.
            time = std::fmod(time + kFrame, 1.0f);
            // Linear interpolation between the three keys: the share of the middle key climbs from
            // 0 to 1 at half a second and falls back. Times 0.25 and 0.75 both give 0.5.
            const float part = time < 0.5f ? time * 2 : (1 - time) * 2;
            for (int i = 0; i < kBones; ++i) {
                // Bone 8 at time 0.25 turns by 20 + 15 * 0.5 = 27.5 degrees.
                const float rotation = setupRotation[i] + keyAngle[i] * part;
                const float cs = std::cos(rotation * kDegRad), sn = std::sin(rotation * kDegRad);
                // Six numbers per bone: two rows of a 2x2 matrix in m[0] to m[3], then the
                // translation in m[4] and m[5].
                float* m = bones[i];
                if (i == 0) {
                    m[0] = cs, m[1] = -sn, m[2] = -sn, m[3] = -cs, m[4] = 0, m[5] = 0; // y down
                    continue;
                }
                // The parent's matrix already belongs to this frame, because its index is lower
                // and the loop runs upwards.
                const float* p = bones[parents[i]];
                m[0] = p[0] * cs + p[1] * sn, m[1] = -p[0] * sn + p[1] * cs;
                m[2] = p[2] * cs + p[3] * sn, m[3] = -p[2] * sn + p[3] * cs;
                // A bone sits at (10, 0) in its parent's space, so only the first column of the
                // parent's matrix adds to its translation.
                m[4] = p[0] * 10 + p[4], m[5] = p[2] * 10 + p[5];
            }
            for (int i = 0; i < kBones; ++i) {
                const float* m = bones[i];
                if (!IsMesh(i)) {
                    for (int c = 0; c < 8; c += 2) {
                        world[c] = regionCorners[c] * m[0] + regionCorners[c + 1] * m[1] + m[4];
                        world[c + 1] = regionCorners[c] * m[2] + regionCorners[c + 1] * m[3] + m[5];
                    }
                } else if (!IsWeighted(i)) {
                    for (int v = 0; v < kMeshVertices * 2; v += 2) {
                        const float x = meshVertices[v], y = meshVertices[v + 1];
                        world[v] = x * m[0] + y * m[1] + m[4];
                        world[v + 1] = x * m[2] + y * m[3] + m[5];
                    }
                } else {
                    // Per vertex two (bone, x, y, weight) entries, as a weighted mesh stores them.
                    const float* entry = weightedVertices;
                    // The entry pointer moves four numbers per influence and is not reset between
                    // vertices, so it passes through all 64 numbers of the array in step with v.
                    for (int v = 0; v < kMeshVertices * 2; v += 2) {
                        float wx = 0, wy = 0;
                        for (int b = 0; b < 2; ++b, entry += 4) {
                            // The bone is chosen relative to the slot, its own bone first and the
                            // parent second, so one vertex array serves all weighted slots. Slot 7
                            // mixes bones 7 and 3.
                            const float* bone = bones[weightedBones[b] == 0 ? i : parents[i]];
                            const float x = entry[1], y = entry[2], weight = entry[3];
                            // The vertex is transformed by each bone and the results are blended,
                            // three quarters from the slot's bone and one quarter from its parent.
                            wx += (x * bone[0] + y * bone[1] + bone[4]) * weight;
                            wy += (x * bone[2] + y * bone[3] + bone[5]) * weight;
                        }
                        world[v] = wx, world[v + 1] = wy;
                    }
                }
                checksum += world[0];
            }
        }
    }

    float times[kSkeletons];
    int parents[kBones];
    float setupRotation[kBones], keyAngle[kBones];
    // Corners of the region in the JSON text: 8 by 6 around (2, 1) gives x from -2 to 6 and y from
    // -2 to 4. The region has no rotation or scale, so they can be constants.
    float regionCorners[8] = {-2, -2, -2, 4, 6, 4, 6, -2};
    float meshVertices[kMeshVertices * 2];
    float weightedVertices[kMeshVertices * 8];
    int weightedBones[2] = {0, 1}; // the slot's own bone, then its parent
    // Holds the matrices of one skeleton at a time; the next skeleton overwrites them once the
    // vertices are done.
    float bones[kBones][6];
    float world[kMeshVertices * 2];
    float checksum = 0;
};

void PlainAffineLoop(benchmark::State& state) {
    PlainAffine plain;
    for (auto _ : state)
        plain.Frame();
    // Reading the sum here keeps the compiler from dropping the loop's arithmetic.
    benchmark::DoNotOptimize(plain.checksum);
    state.counters["bones per frame"] = kSkeletons * kBones;
}
BENCHMARK(PlainAffineLoop)->Unit(benchmark::kMicrosecond);

} // namespace
