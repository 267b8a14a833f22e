// Animation of 3D models: counted handles, lengths, and bone matrices of a two-bone model
// against matrices worked out by hand from its keys, with the key search resumed, restarted
// and wrapped across the end.
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <cmath>
#include <string>

#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"
#include "graphics/models/TModelAnimator.h"
#include "graphics/models/TModelRegistry.h"
#include "tests/graphics/models/ModelFixtures.h"
#include "tests/graphics/render/RecordingDevice.h"

namespace {

// Assimp writes the matrix into m and returns a reference to it, so the by-value return copies it
// before m goes. Degrees become radians here, and a positive angle turns +X towards +Y.
aiMatrix4x4 RotationZ(double degrees) {
    aiMatrix4x4 m;
    return aiMatrix4x4::RotationZ(float(degrees * M_PI / 180.0), m);
}

// Assimp keeps the offset in the last column, so y lands in element [1][3] and products read right
// to left: root * TranslationY(h) lifts first and turns afterwards.
aiMatrix4x4 TranslationY(double y) {
    aiMatrix4x4 m;
    return aiMatrix4x4::Translation(aiVector3D(0, float(y), 0), m);
}

// The fixture's keys: root_bone turns 0 -> 90 degrees over the first second and back across
// the end; tip_bone rises from 1 to 2 and falls back over two seconds.
double RootAngleAt(double ms) {
    // Holds for key times from 0 to 2000; the caller has already taken off whole rounds. 370 gives
    // 33.3 degrees, 1500 gives 90 * 500 / 1000 = 45, and both branches agree on 90 at 1000.
    return ms <= 1000 ? 90.0 * ms / 1000.0 : 90.0 * (2000.0 - ms) / 1000.0;
}
double TipHeightAt(double ms) {
    // 370 gives 1.37 and 1500 gives 2 - 0.5 = 1.5; at 2000 the height is back at 1, so the wrap
    // has no jump.
    return ms <= 1000 ? 1.0 + ms / 1000.0 : 2.0 - (ms - 1000.0) / 1000.0;
}

void ExpectMatrixNear(const aiMatrix4x4& actual, const aiMatrix4x4& expected, const std::string& where) {
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], 1e-4f) << where << " [" << r << "][" << c << "]";
}

class ModelAnimationTest : public ::testing::Test {
protected:
    // Loading only registers the model, and EnsureSetUp then prepares it for drawing. A failed
    // ASSERT here makes GoogleTest skip the test body, so the tests use model, scene and body
    // without checking them.
    void SetUp() override {
        path = ModelFixture("two_bones.gltf");
        model = TModelRegistry::Get()->Load(path, TQelObjRef(), false);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(TModelRegistry::Get()->EnsureSetUp(path));
        // Borrowed from the model, as body is from the scene; both pointers end with the model.
        scene = model->GetScene();
        body = scene->mRootNode->FindNode("body");
        ASSERT_NE(body, nullptr);
    }
    // The registry outlives a test, so its models are destroyed here, while the device that made
    // their buffers still exists and is still installed. Only then does the earlier device come
    // back.
    void TearDown() override {
        TModelRegistry::DestroyAll();
        SetGraphicsSubSystem(previous);
    }
    // Gives the bone's place in the mesh's own bone list, which is also the order of the computed
    // matrices. Callers index with the result unchecked, so the name must be one of the fixture's
    // two bones.
    int BoneIndex(const char* name) const {
        const aiMesh* mesh = scene->mMeshes[body->mMeshes[0]];
        for (unsigned b = 0; b < mesh->mNumBones; ++b)
            if (std::string(mesh->mBones[b]->mName.C_Str()) == name) return int(b);
        return -1;
    }
    // Poses at the time and compares both bones with the hand-worked matrices of the key time.
    void ExpectPoseAt(int32_t timeMs, double keyMs) {
        TModelAnimator& animator = *model->GetAnimator();
        // At 1000 ticks per second a millisecond is one tick, so times can be compared with key
        // times directly.
        animator.Animate(timeMs, 1000);
        const std::vector<aiMatrix4x4>& bones = animator.ComputeBoneMatrices(body, 0);
        // A fatal failure leaves this helper only; the calling loop goes on with its next time.
        ASSERT_EQ(bones.size(), 2u);
        const std::string where = "at " + std::to_string(timeMs) + " ms";
        const aiMatrix4x4 root = RotationZ(RootAngleAt(keyMs));
        ExpectMatrixNear(bones[size_t(BoneIndex("root_bone"))], root, where + " root_bone");
        // At key time 0 the tip stands at height 1 and its matrix is the identity, so just the
        // rise above 1 counts. At 370 ms that is 0.37, carried round by the root's 33.3 degrees.
        ExpectMatrixNear(bones[size_t(BoneIndex("tip_bone"))], root * TranslationY(TipHeightAt(keyMs) - 1.0),
                         where + " tip_bone");
    }

    // The device installs itself; the one before it comes back after the test.
    TGraphicsSubSystem* previous = GetGraphicsSubSystem();
    // Must stay declared after previous: members are initialised in order, and the other way round
    // previous would hold this device instead of the one before it.
    RecordingDevice device;
    wxString path;
    TModel3D* model = nullptr;
    const aiScene* scene = nullptr;
    const aiNode* body = nullptr;
};

TEST_F(ModelAnimationTest, ImportedAnimationRunsInMillisecondTicks) {
    ASSERT_EQ(scene->mNumAnimations, 1u);
    EXPECT_EQ(scene->mAnimations[0]->mTicksPerSecond, 1000.0);
    EXPECT_EQ(scene->mAnimations[0]->mDuration, 2000.0);
    EXPECT_EQ(model->GetAnimationNames(), std::vector<wxString>{wxString(u"wave")});
}

// One animator serves the whole list, so the order of the times is part of the test: 1900 is
// followed by 370 to force a restart, and 2500 and 3999 leave 500 and 1999 after one round of
// 2000. The last time falls exactly on the middle key.
TEST_F(ModelAnimationTest, BoneMatricesFollowTheKeysAsTimeGoesOnBackAndAround) {
    // Growing times resume each search; a smaller time restarts it; past the end wraps.
    for (const auto& [time, key] : {std::pair{0, 0.0},
                                    {370, 370.0},
                                    {1500, 1500.0},
                                    {1900, 1900.0},
                                    {370, 370.0},
                                    {2500, 500.0},
                                    {3999, 1999.0},
                                    {1000, 1000.0}})
        ExpectPoseAt(time, key);
}

// The rate of 0 is replaced by 15 and not by the animation's own 1000, which would have put two
// seconds at the wrap. Tick 30 turns the root by 2.7 degrees.
TEST_F(ModelAnimationTest, ZeroTicksPerSecondEvaluatesAtFifteen) {
    TModelAnimator& animator = *model->GetAnimator();
    animator.Animate(2000, 0);
    const std::vector<aiMatrix4x4>& bones = animator.ComputeBoneMatrices(body, 0);
    // Two seconds at 15 ticks per second: tick 30 of the 2000.
    ExpectMatrixNear(bones[size_t(BoneIndex("root_bone"))], RotationZ(RootAngleAt(30)), "tick 30");
}

// Asking twice for index 0 yields one handle with two uses, and each use also counts on the model.
// The release that returns 0 destroys the handle, so wave must not be touched after it.
TEST_F(ModelAnimationTest, HandlesAreCountedPerIndexAndSharedWithTheModelsUses) {
    TModelAnimation* wave = model->GetAnimation(0);
    EXPECT_EQ(model->GetAnimation(0), wave);
    EXPECT_EQ(wave->GetUseCount(), 2);
    EXPECT_EQ(model->GetUseCount(), 2);
    EXPECT_EQ(wave->GetName(), wxString(u"wave"));
    EXPECT_EQ(wave->GetPicture(), model->GetTargetPicture());
    EXPECT_EQ(wave->GetRenderTarget(), model->GetMainTarget());
    EXPECT_EQ(wave->GetFrameCount(), 2000);
    EXPECT_TRUE(wave->IsCurrent());
    EXPECT_EQ(model->ReleaseAnimation(wave), 1);
    EXPECT_EQ(wave->GetUseCount(), 1);
    EXPECT_EQ(model->ReleaseAnimation(wave), 0);
    TModelAnimation* again = TModelRegistry::Get()->GetAnimation(path, 0);
    EXPECT_EQ(again->GetUseCount(), 1) << "the released handle was destroyed";

    // An index outside the file still yields a counted handle, with index -1, no duration and no
    // target. It can even be made current, which takes that state from the other handle.
    TModelAnimation* invalid = model->GetAnimation(7);
    EXPECT_EQ(invalid->GetIndex(), -1);
    EXPECT_EQ(invalid->GetDuration(), 0.0);
    EXPECT_EQ(invalid->GetTicksPerSecond(), 15.0);
    EXPECT_EQ(invalid->GetRenderTarget(), nullptr);
    EXPECT_EQ(model->GetAnimationLengthMs(*invalid, 0), 0);
    EXPECT_FALSE(invalid->IsCurrent());
    invalid->Activate();
    EXPECT_TRUE(invalid->IsCurrent());
    EXPECT_FALSE(again->IsCurrent());
    again->Activate();
    EXPECT_TRUE(again->IsCurrent());
    TModelRegistry::Get()->ReleaseAnimation(invalid);
    // Two uses were open, again and invalid; releasing the second leaves one.
    EXPECT_EQ(model->GetUseCount(), 1);
}

// Loading a model is not a use, only taking a handle is. That is why the box goes at the first
// ReleaseUnused while the two-bone model stays until its handle is released.
TEST_F(ModelAnimationTest, ReleasingUnusedModelsKeepsEveryModelAHandleStillUses) {
    TModelRegistry& registry = *TModelRegistry::Get();
    const wxString box = ModelFixture("static_box.gltf");
    ASSERT_NE(registry.Load(box, TQelObjRef(), false), nullptr);
    TModelAnimation* wave = registry.GetAnimation(path, 0);
    registry.ReleaseUnused();
    EXPECT_FALSE(registry.Contains(box)) << "no handle of it was taken";
    ASSERT_TRUE(registry.Contains(path));
    EXPECT_EQ(wave->GetModel(), model);
    EXPECT_EQ(model->GetUseCount(), 1) << "a release leaves the uses of the models it keeps";
    registry.ReleaseAnimation(wave);
    registry.ReleaseUnused();
    // From here the fixture's model, scene and body point to a destroyed model, so nothing may
    // follow that uses them.
    EXPECT_FALSE(registry.Contains(path));
}

// The length is duration * 1000 / rate, where the asked rate wins if positive, then the
// animation's own, then 15. So 2000 ticks asked at 500 last 4000 ms, 30 ticks with no rate 2000
// ms, and 7 ticks at 3 give 2333 without the fraction.
TEST_F(ModelAnimationTest, LengthsInMillisecondsByTicksPerSecond) {
    TModelAnimation handle(model);
    struct Case {
        double duration, own, asked;
        int32_t ms;
    };
    for (const Case& c : {Case{2000, 1000, 0, 2000}, Case{2000, 1000, 500, 4000}, Case{30, 0, 0, 2000},
                          Case{30, 0, -3, 2000}, Case{30, 24, 0, 1250}, Case{7, 3, 0, 2333}}) {
        handle.SetDuration(c.duration);
        handle.SetTicksPerSecond(c.own);
        EXPECT_EQ(model->GetAnimationLengthMs(handle, c.asked), c.ms)
            << c.duration << " " << c.own << " " << c.asked;
    }
}

// Starting values of -5 show that Render really wrote the key. The second time is the smaller one,
// so the shift from current to previous key must hold when the animation goes back too.
TEST_F(ModelAnimationTest, RenderingReportsTheKeyAndShiftsThePreviousOne) {
    TModelAnimation* wave = model->GetAnimation(0);
    int32_t first = -5;
    wave->Render(1500, 1000, &first);
    EXPECT_GE(first, 0);
    EXPECT_EQ(wave->GetCurrentKey(), first);
    EXPECT_EQ(wave->GetPreviousKey(), 0);
    int32_t second = -5;
    wave->Render(100, 1000, &second);
    EXPECT_EQ(wave->GetPreviousKey(), first);
    EXPECT_EQ(wave->GetCurrentKey(), second);
    EXPECT_FALSE(device.DrawsWith("3d_diffuse.bin").empty()) << "rendering drew the mesh";
}

} // namespace
