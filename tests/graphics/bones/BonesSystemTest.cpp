// Skeleton systems without drawing: the wrapper chosen from the text, instances and their
// reuse, durations, starting by name and by file, and the reset rules of setting, applying
// and mixing times.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/bones/BonesSystem_Spine3.h"
#include "tests/graphics/bones/BonesFixtures.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/DeepJson.h"

namespace {

// Checks which wrapper a skeleton text gets and then how a loaded system manages its instances. An
// instance is a small index that StartAnimation returns, or -1 on failure, and that the time,
// position and bounds calls take. Instances of one skeleton share its bones, so the pose seen
// after a call depends on which instance was applied before it; the steps of such a test cannot be
// reordered. Failures show as return values and as lines in a captured log.
enum class Wrapper { None, Version4, Version38 };

Wrapper ChosenWrapper(const std::string& text) {
    std::unique_ptr<BonesSystem> system = CreateBonesSystem(text.data(), text.size());
    if (!system) return Wrapper::None;
    return dynamic_cast<BonesSystem_Spine3*>(system.get()) ? Wrapper::Version38 : Wrapper::Version4;
}

TEST(BonesVersionChoiceTest, TheTextChoosesTheWrapper) {
    // The 3.8 mark is a plain text search: a skin called "3.8 outfit" is enough, even beside
    // version 4.1.24, and so is a fragment that is no JSON. A "skeleton" key that starts by byte
    // 19 is also taken from the text alone. From byte 20 on the text must parse as JSON with an
    // object at its root, so the array gets no wrapper, and a million open brackets must be
    // refused without exhausting the stack.
    const struct {
        std::string text;
        Wrapper expected;
    } cases[] = {
        {R"({"skeleton": {"spine": "3.8.99"}})", Wrapper::Version38},
        {R"({"skeleton": {"spine": "4.1.24"}, "skins": [{"name": "3.8 outfit"}]})", Wrapper::Version38},
        {R"("3.8)", Wrapper::Version38},
        {R"({"skeleton": {"spine": "4.1.24"}})", Wrapper::Version4},
        {std::string(19, ' ') + R"("skeleton")", Wrapper::Version4},            // key at byte 19
        {"{" + std::string(19, ' ') + R"("skeleton": {}})", Wrapper::Version4}, // byte 20: the JSON root
        {"[" + std::string(19, ' ') + R"("skeleton"])", Wrapper::None},         // byte 20, a root array
        {R"({"bones": [], "slots": []})", Wrapper::None},
        {"skeleton files are JSON", Wrapper::None},
        {"", Wrapper::None},
        {"{" + std::string(19, ' ') + R"("skeleton": {}, "bones": )" + MillionOpenBrackets(), Wrapper::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenWrapper(c.text), c.expected) << c.text.substr(0, 60);
    EXPECT_EQ(CreateBonesSystem(nullptr, 0), nullptr);
}

TEST(BonesSystemTest, FreedInstancesAreReusedLowestFirst) {
    auto system = LoadBonesFixture("figure-4x.json", "figure-4x.atlas");
    EXPECT_EQ(system->StartAnimation("wave", true), 0);
    EXPECT_EQ(system->StartAnimation("rest", true), 1);
    EXPECT_EQ(system->StartAnimation("wave", true), 2);
    // Gives instance 0 a time other than zero, so the check after its reuse shows that the old
    // time is gone.
    system->SetInstanceTime(0, 0.25f, true);
    system->FreeInstance(2);
    system->FreeInstance(0);
    EXPECT_TRUE(system->IsInstanceFree(0));
    // Both 2 and 0 are free at this point; 0 is handed out first although 2 was freed earlier.
    EXPECT_EQ(system->StartAnimation("rest", true), 0);
    EXPECT_FALSE(system->IsInstanceFree(0));
    EXPECT_EQ(system->GetInstanceTime(0), 0.0f);
    EXPECT_NEAR(system->GetInstanceDuration(0), 0.498f, 1e-6); // the reused state plays "rest" now
    EXPECT_EQ(system->StartAnimation("wave", true), 2);
    // With no gap left the list grows, so this is index 3 and the count becomes 4.
    EXPECT_EQ(system->StartAnimation("wave", true), 3);
    EXPECT_EQ(system->GetInstanceCount(), 4);
    // Indices out of range are ignored.
    system->FreeInstance(-1);
    system->FreeInstance(99);
    EXPECT_EQ(system->StartAnimation("no such animation", true), -1);
}

TEST(BonesSystemTest, DurationsAreShortenedByTwoMillisecondsAndNeverBelowOne) {
    auto system = LoadBonesFixture("figure-4x.json", "figure-4x.atlas");
    const int32_t wave = system->StartAnimation("wave", true);
    EXPECT_NEAR(system->GetInstanceDuration(wave), 0.998f, 1e-6);
    // The animation's own length is reported unshortened, and index 2, past "wave" and "rest",
    // gives 0. An instance has two milliseconds taken off, 1.0 to 0.998, and an invalid instance
    // gets the lowest value, 0.001, so its duration is never zero.
    EXPECT_FLOAT_EQ(system->GetAnimationDuration(0), 1.0f);
    EXPECT_FLOAT_EQ(system->GetAnimationDuration(2), 0.0f);
    EXPECT_FLOAT_EQ(system->GetInstanceDuration(-1), 0.001f);
    EXPECT_FLOAT_EQ(system->GetInstanceDuration(7), 0.001f);
    auto still = LoadBonesFixture("limb.json");
    EXPECT_FLOAT_EQ(still->GetInstanceDuration(still->StartAnimation("still", false)), 0.001f);
}

// The pole bone's x follows "wave" from 0 at 0 s to 10 at 1 s; "rest" never moves it.
TEST(BonesSystemTest, SettingApplyingAndMixingResetThePoseAsTheirRulesSay) {
    auto loaded = LoadBonesFixture("figure-4x.json", "figure-4x.atlas");
    auto& system = dynamic_cast<BonesSystem_Spine&>(*loaded);
    const int32_t wave = system.StartAnimation("wave", true);
    const int32_t wave2 = system.StartAnimation("wave", true);
    const int32_t rest = system.StartAnimation("rest", true);
    // Reads the bone's local x, which is ten times the applied time of "wave" in seconds, so each
    // expected value tells which time reached the pose.
    const auto poleX = [&] { return system.GetCurrentSkeleton()->findBone("pole")->x; };
    enum Op { Set, SetReset, Apply, Mix };
    // Each step starts from the pose and the last applied instance that the step before left. The
    // seventh is the telling one: had mixing made "wave" the last applied instance, setting "rest"
    // would count as a switch, reset the pose and give 0 instead of 8.
    const struct {
        Op op;
        int32_t instance;
        float time;
        float expectedX;
        const char* why;
    } steps[] = {
        {SetReset, wave, 0.5f, 5.0f, "from the setup pose to 0.5 s"},
        {Set, wave, 0.75f, 7.5f, "the same instance advances by the difference"},
        {Apply, wave2, 0.2f, 2.0f, "another instance: reset, and the step is the whole time"},
        {Apply, wave2, 0.4f, 4.0f, "the same instance again: the difference"},
        {Set, rest, 0.1f, 0.0f, "switching instance resets even without the flag"},
        {Mix, wave, 0.8f, 8.0f, "mixing poses on top without a reset"},
        {Set, rest, 0.2f, 8.0f, "mixing left the last applied instance alone: no reset"},
        {SetReset, rest, 0.3f, 0.0f, "the flag resets"},
        {Set, wave, 0.9f, 9.0f, "back to the first instance: its own time goes on"},
    };
    for (const auto& step : steps) {
        switch (step.op) {
        case Set:
            system.SetInstanceTime(step.instance, step.time, false);
            break;
        case SetReset:
            system.SetInstanceTime(step.instance, step.time, true);
            break;
        case Apply:
            system.ApplyInstanceTime(step.instance, step.time);
            break;
        case Mix:
            system.MixInstance(step.instance, step.time);
            break;
        }
        EXPECT_NEAR(poleX(), step.expectedX, 1e-4) << step.why;
        // The stored time is the one passed in, even where just the difference was applied.
        EXPECT_FLOAT_EQ(system.GetInstanceTime(step.instance), step.time) << step.why;
    }
    // Invalid instances change nothing.
    system.SetInstanceTime(-1, 0.1f, true);
    system.ApplyInstanceTime(42, 0.1f);
    system.MixInstance(42, 0.1f);
    EXPECT_NEAR(poleX(), 9.0f, 1e-4);
}

TEST(BonesSystemTest, ListsOfFilesStartByFileAndKeepTheirSkeletonsApart) {
    SetLogLevel(LOG_ERROR);
    LogFileCapture log;
    // This text serves to pick the wrapper; the skeletons come from LoadFromFiles.
    auto loaded = CreateBonesSystem("{\"skeleton\": {}}", 15);
    auto& system = dynamic_cast<BonesSystem_Spine&>(*loaded);
    const wxString missing = BonesFixtureGamePath("missing.json");
    const wxString refused = BonesFixtureGamePath("refused.json");
    const wxString figure = BonesFixtureGamePath("figure-4x.json") + u"#o#000#00003#"; // a member key
    const wxString old = BonesFixtureGamePath("figure-3.8.json");
    // Two of the four files fail, one absent and one refused. Each is logged, and loading goes on
    // with the rest.
    system.LoadFromFiles({missing, refused, figure, old});
    EXPECT_TRUE(log.Contains("spine: missing file ")) << log.Text();
    EXPECT_TRUE(log.Contains("refused.json: skeleton:")) << log.Text();
    ASSERT_EQ(system.GetSkeletonCount(), 2);

    // An id is the skeleton's index times 1000 plus the animation's index, so 1001 is "rest" of
    // the second skeleton. Failed files take no skeleton index.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {0, "wave"}, {1, "rest"}, {1000, "wave"}, {1001, "rest"}};
    EXPECT_EQ(system.GetAnimationList(), expected);
    EXPECT_EQ(system.GetAnimationNames(1), (std::vector<std::string>{"wave", "rest"}));
    EXPECT_TRUE(system.GetAnimationNames(2).empty());

    // Names are stored with '/' and without their '#' part; a failed file keeps its place.
    std::string figureName = WxStringToUtf8(BonesFixtureGamePath("figure-4x.json"));
    std::replace(figureName.begin(), figureName.end(), '\\', '/');
    std::string oldName = WxStringToUtf8(old);
    std::replace(oldName.begin(), oldName.end(), '\\', '/');
    // The '#' part is dropped from the name asked for as well. The file is third in the list but
    // the first that loaded, so its place must not be used as its skeleton index.
    const int32_t first = system.StartFileAnimation(figureName + "#walk", "rest", true);
    EXPECT_EQ(system.GetInstanceSkeleton(first), system.GetCurrentSkeleton());
    const int32_t second = system.StartFileAnimation(oldName, "wave", true);
    EXPECT_NE(system.GetInstanceSkeleton(second), system.GetInstanceSkeleton(first));
    EXPECT_NEAR(system.GetInstanceDuration(first), 0.498f, 1e-6);

    // Each kind of failure has its own message, and the file message quotes the name as it was
    // passed, '#' part included.
    EXPECT_EQ(system.StartFileAnimation("elsewhere.json#part", "wave", true), -1);
    EXPECT_TRUE(log.Contains("File elsewhere.json#part is not in container"));
    EXPECT_EQ(system.StartFileAnimation(figureName, "fly", true), -1);
    EXPECT_TRUE(log.Contains("Animation fly is not in spine file"));
    EXPECT_EQ(system.StartSkeletonAnimation(5, 0, true), -1);
    EXPECT_TRUE(log.Contains("Id 5 is not in container"));
    EXPECT_EQ(system.StartSkeletonAnimation(1, 9, true), -1);
    EXPECT_TRUE(log.Contains("Animation 9 is not in spine file"));
    EXPECT_EQ(system.GetCurrentSkeleton(), system.GetInstanceSkeleton(second)); // selected all the same

    // Makes the second skeleton the current one. Mixing an instance of the first into it is then
    // refused with a log line, because the two have different bones.
    system.SetInstanceTime(second, 0.5f, true);
    system.MixInstance(first, 0.5f);
    EXPECT_TRUE(log.Contains("Cannot mix in spine animation because it's not the same skeleton"));
}

TEST(BonesSystemTest, PositionAndScaleMoveTheInstancesSkeleton) {
    auto loaded = LoadBonesFixture("figure-4x.json", "figure-4x.atlas");
    auto& system = dynamic_cast<BonesSystem_Spine&>(*loaded);
    const int32_t wave = system.StartAnimation("wave", true);
    system.SetPosition(wave, 100, 50);
    system.SetScale(wave, -2, 2);
    // The body grows to 40 x 20 around (100, 50), so x runs from 80 to 120 and y ends at 60. The
    // flag's top is 2 * 18 = 36 above 50, at 14, which makes the height 46. The negative x scale
    // mirrors the figure, but the width stays positive.
    EXPECT_EQ(Box(system.GetBounds(wave)),
              (std::vector<int32_t>{80, 14, 40, 46})); // the flag doubled above the body
    // Instance 0 is the only one, so -1 and 3 are both invalid and must not move the shared
    // skeleton.
    system.SetPosition(-1, 0, 0);
    system.SetScale(3, 1, 1);
    EXPECT_EQ(system.GetCurrentSkeleton()->x, 100);
}

TEST(BonesSystemTest, ARefusedSkeletonLeavesAnEmptySystemAndTheReasonInTheLog) {
    SetLogLevel(LOG_ERROR);
    for (const char* name : {"refused.json", "truncated.json"}) {
        // A new capture for each file, so the message found belongs to the file just loaded.
        LogFileCapture log;
        auto system = LoadBonesFixture(name);
        EXPECT_TRUE(log.Contains(std::string(name) + ": skeleton:")) << log.Text();
        // The system object exists in spite of the failure, and its calls answer with -1, empty
        // lists and an empty rectangle, so callers need no separate check.
        EXPECT_EQ(system->StartAnimation("still", true), -1);
        EXPECT_TRUE(system->GetAnimationList().empty());
        EXPECT_EQ(Box(system->GetBounds(0)), (std::vector<int32_t>{0, 0, 0, 0}));
        EXPECT_FLOAT_EQ(system->GetInstanceDuration(0), 0.001f);
    }
}

} // namespace
