// The build progress dialog's texts from the build's events, with a clock the test moves.
#include <gtest/gtest.h>

#include "editor/build/BuildProgressEvent.h"
#include "editor/dialogs/BuildProgressState.h"
#include "editor/objects/LanguageTexts.h"

namespace {

// Feeds hand-made build events into a BuildProgressState and reads back the texts and bar values
// it keeps for the dialog. The two helpers make status and progress events; the other kinds are
// made where they are used. The state takes its clock as a function, so time passes only when a
// test changes the value. Events add up in one state, so their order matters.
BuildProgressEvent Status(const char16_t* text) {
    BuildProgressEvent event(kBuildStatus);
    event.statusText = text;
    return event;
}

BuildProgressEvent Progress(int32_t value, int32_t total) {
    BuildProgressEvent event(kBuildProgress);
    event.progressValue = value;
    event.progressTotal = total;
    return event;
}

TEST(BuildProgressState, StatusLinesAreStampedWithTheTimeSinceTheStartAndShowTheKeysTexts) {
    SetLanguageText("ProgressGame", "Packing the game");
    // A start other than zero shows that the stamps count from the making of the state and not
    // from the clock's own zero.
    uint64_t now = 5000;
    BuildProgressState state([&] { return now; });
    now += 250;
    state.Apply(Status(u"#ProgressGame"));
    // Brings the total to 61007 ms since the start: 1 minute, 1 second and 7 ms, stamped as
    // 1:01:007.
    now += 61'007 - 250;
    state.Apply(Status(u"Writing Scene000.qs 2 files"));
    ASSERT_EQ(state.lines.size(), 2u);
    EXPECT_EQ(state.lines[0], "0:00:250 Packing the game");
    EXPECT_EQ(state.lines[1], "1:01:007 Writing Scene000.qs 2 files");
    EXPECT_EQ(state.taskText, "Writing Scene000.qs 2 files");
    state.Apply(Status(u"#ProgressScripts"));
    EXPECT_EQ(state.taskText, GetLanguageText("#ProgressScripts"));
    ClearLanguageTexts();
}

TEST(BuildProgressState, LabelsFollowProgressAndSteps) {
    // Percentages are cut, not rounded: 1 of 170 is 0.58 and shows as 0 %. A total of 0 also shows
    // 0 % and must not lead to a division.
    struct Case {
        int32_t value, total;
        const char* percent;
    } cases[] = {{85, 170, "50 %"}, {1, 170, "0 %"}, {170, 170, "100 %"}, {5, 0, "0 %"}};
    for (const Case& c : cases) {
        BuildProgressState state([] { return uint64_t(0); });
        state.Apply(Progress(c.value, c.total));
        EXPECT_EQ(state.percentText, c.percent) << c.value << "/" << c.total;
        EXPECT_EQ(state.overallValue, c.value);
    }

    BuildProgressState state([] { return uint64_t(0); });
    // Until a step or a count arrives both texts are padded with blanks; afterwards they are bare
    // numbers.
    EXPECT_EQ(state.stepText, "     1");
    EXPECT_EQ(state.stepCountText, "1     ");
    BuildProgressEvent count(kBuildStepCount);
    count.stepCount = 12;
    state.Apply(count);
    BuildProgressEvent step(kBuildStep);
    // Steps count from 0 in the event and from 1 in the text.
    step.step = 0;
    state.Apply(step);
    EXPECT_EQ(state.stepText, "1");
    EXPECT_EQ(state.stepCountText, "12");
    EXPECT_EQ(state.stepRange, 12);
    state.Apply(Status(u"#ProgressFinished"));
    state.Apply(Progress(85, 170));
    state.Apply(BuildProgressEvent(kBuildDone));
    // Done empties the counters and keeps the task and the percentage.
    EXPECT_TRUE(state.done);
    EXPECT_FALSE(state.cancelled);
    EXPECT_EQ(state.stepText + state.slashText + state.stepCountText, "");
    EXPECT_EQ(state.taskText, GetLanguageText("#ProgressFinished"));
    EXPECT_EQ(state.percentText, "50 %");
    // The step bar reads complete once the build is done, with or without a step count.
    EXPECT_EQ(state.stepValue, state.stepRange);
    BuildProgressState uncounted([] { return uint64_t(0); });
    uncounted.Apply(BuildProgressEvent(kBuildDone));
    EXPECT_GT(uncounted.stepRange, 0);
    EXPECT_EQ(uncounted.stepValue, uncounted.stepRange);
}

TEST(BuildProgressState, CancelledIsKeptApartFromDone) {
    BuildProgressState state([] { return uint64_t(0); });
    state.Apply(BuildProgressEvent(kBuildCancelled));
    EXPECT_TRUE(state.cancelled);
    EXPECT_FALSE(state.done);
}

} // namespace
