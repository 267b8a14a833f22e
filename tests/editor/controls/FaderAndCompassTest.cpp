// The fader's two scales and its single write at the release, and the compass's rings and
// rounding.
#include "ControlTestGame.h"
#include "editor/controls/QelDirectionCtrl.h"
#include "editor/controls/QelFaderCtrl.h"
#include "gui/skin/UiScale.h"

namespace {

using FaderAndCompass = ControlTest;
// With a track of 100 units a fraction maps straight to a pointer position: 0.69 is x = 69.
constexpr int32_t kTrack = 100;

// Delivers one pointer event; the answer is whether the control took it.
bool Pointer(Component& control, uint32_t type, int32_t x, int32_t y, bool left) {
    Event event(type);
    event.x = x;
    event.y = y;
    event.left = left;
    return control.HandleEvent(&event);
}

// A press and release at one spot, with the button reported as up in the release, because the
// controls write their value there.
void Press(Component& control, int32_t x, int32_t y = 0) {
    Pointer(control, kEventLeftDown, x, y, true);
    Pointer(control, kEventLeftUp, x, y, false);
}

TEST_F(FaderAndCompass, TheFaderSetsWholeDecibelsOnEitherScaleAndClamps) {
    // On the decibel scale 0.7 is -12 and 0.4 is -36, so 0.69 lies at -12.8 and gives -13. On the
    // other scale half the track is 20*log10(0.5), about -6.02, and the expected -7 is the next
    // whole decibel below. Fractions outside 0 to 1 end at 0 or -96.
    const struct {
        bool decibels;
        double p; // the pointer's fraction of the track from its left end
        int32_t level;
    } cases[] = {
        {true, 1, 0},   {true, 0.7, -12}, {true, 0.69, -13},  {true, 0.4, -36},
        {true, 0, -96}, {true, 1.5, 0},   {true, -0.1, -96},  {false, 0.5, -7},
        {false, 1, 0},  {false, 0, -96},  {false, -0.1, -96}, {false, 1.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.decibels << " " << c.p);
        QelFaderCtrl* fader = Place(new QelFaderCtrl(c.decibels));
        fader->SetRect({0, 0, float(kTrack), 30});
        fader->SetObject(animation, kLoops);
        // Rounded, because a product such as 0.69 * 100 can land just below the whole number and a
        // plain cast would lose a unit.
        Press(*fader, int32_t(std::lround(c.p * kTrack)));
        EXPECT_EQ(fader->GetLevel(), c.level);
        EXPECT_EQ(animation.GetInt(kLoops), c.level);
    }
    EXPECT_NEAR(std::round(std::pow(10.0, -7.0 / 20) * 100), 45, 0) << "the percent label of -7 dB";
    EXPECT_NEAR(FaderDecibelsToPosition(FaderPositionToDecibels(0.45)), 0.45, 1e-12);
}

TEST_F(FaderAndCompass, TheFaderWritesOnceAtTheReleaseAndNeverFromTheWheel) {
    // Below the lowest level of -96, so the test can tell a value shown as read from a clamped
    // one.
    animation.SetInt(kLoops, -100, 0);
    QelFaderCtrl* fader = Place(new QelFaderCtrl(true));
    fader->SetRect({0, 0, float(kTrack), 30});
    fader->SetObject(animation, kLoops);
    EXPECT_EQ(fader->GetLevel(), -100) << "shown as read until an input clamps it";
    Event wheel(kEventWheelDown);
    fader->HandleEvent(&wheel);
    EXPECT_EQ(fader->GetLevel(), -96);
    fader->HandleEvent(&wheel);
    EXPECT_EQ(Queue().Count(), 0);

    // The press, the moves with the button held and the release form one drag. Only the release at
    // x = 40 writes, and 0.4 of the track is -36.
    Pointer(*fader, kEventLeftDown, 90, 5, true);
    for (int32_t x : {80, 60, 40})
        Pointer(*fader, kEventMouseMove, x, 5, true);
    EXPECT_EQ(Queue().Count(), 0) << "a drag only moves the knob";
    Pointer(*fader, kEventLeftUp, 40, 5, false);
    EXPECT_EQ(History(),
              std::vector<std::string>{"setValue(VAnimationNumberOfLoops,-36," + Ref(animation) + ")"});

    // With no width the pointer's fraction of the track cannot be formed, so the level has to stay
    // as it was.
    fader->SetRect({0, 0, 0, 30});
    Press(*fader, 0);
    EXPECT_EQ(fader->GetLevel(), -36) << "a track without width takes no pointer";
}

TEST_F(FaderAndCompass, TheCompassClearsSnapsAndRoundsByRing) {
    // Turns an angle and a distance into an offset from the centre. The sine is negated because y
    // grows downwards on the screen: 90 degrees at 15 is (0, -15), straight up.
    const auto at = [](double degrees, double distance) {
        const double radians = degrees * 3.14159265358979323846 / 180;
        return std::pair{distance * std::cos(radians), -distance * std::sin(radians)};
    };
    // Distance 3 is the centre and clears to -1. At 15 the angle snaps to the nearest step, so 30
    // becomes 45 and 350 wraps to 0, while steps 0 and 200 both leave whole degrees, 30.7 becoming
    // 30. At 30 with step 0, 105 goes to 112.5, the nearest multiple of 22.5, and is cut to 112.
    const struct {
        double degrees, distance;
        int32_t step;
        int32_t expected; // -2: outside the compass
    } cases[] = {
        {0, 3, 45, -1},    {0, 15, 45, 0},   {90, 15, 45, 90},  {270, 15, 45, 270},  {30, 15, 45, 45},
        {20, 15, 45, 0},   {350, 15, 45, 0}, {30.7, 15, 0, 30}, {30.7, 15, 200, 30}, {105, 30, 45, 90},
        {105, 30, 0, 112}, {355, 30, 0, 0},  {45, 40, 45, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << "deg at " << c.distance << ", step " << c.step);
        const auto [dx, dy] = at(c.degrees, c.distance);
        const CompassPick pick = PickCompassDirection(dx, dy, c.step);
        EXPECT_EQ(pick.inside, c.expected != -2);
        if (pick.inside) {
            EXPECT_EQ(pick.direction, c.expected);
        }
    }
}

TEST_F(FaderAndCompass, TheCompassWritesAtTheReleaseEvenOutsideIt) {
    animation.SetInt(kLoops, 90, 0);
    QelDirectionCtrl* compass = Place(new QelDirectionCtrl);
    compass->SetObject(animation, kLoops);
    EXPECT_EQ(compass->GetDirection(), 90);
    Press(*compass, 33, 30); // 3 pixels right of the centre
    EXPECT_EQ(compass->GetDirection(), -1);
    EXPECT_EQ(History().back(), "setValue(VAnimationNumberOfLoops,-1," + Ref(animation) + ")");
    // A release without a press before it. It writes -1 a second time, so an unchanged value is
    // not filtered out.
    Pointer(*compass, kEventLeftUp, 70, 30, false);
    EXPECT_EQ(Queue().Count(), 2) << "a release 40 pixels away writes the current direction";
    compass->SetEnabled(false);
    // The point is 15 pixels right of the centre, which would pick 0 if the compass were enabled.
    EXPECT_FALSE(Pointer(*compass, kEventLeftDown, 45, 30, true))
        << "a disabled compass lets the pointer pass";
    EXPECT_EQ(compass->GetDirection(), -1);
}

TEST_F(FaderAndCompass, TheCompassStartsAtZeroAndIsSixtyUnitsSquareAtAnyScale) {
    for (float scale : {1.0f, 1.25f}) {
        SetUiScale(scale);
        QelDirectionCtrl compass;
        EXPECT_EQ(compass.GetDirection(), 0);
        EXPECT_FLOAT_EQ(compass.GetPreferredSize().first, 60 * scale) << scale;
        EXPECT_FLOAT_EQ(compass.GetPreferredSize().second, 60 * scale) << scale;
    }
    // The scale is shared by the whole program, so later tests would measure at 1.25 without this.
    SetUiScale(1.0f);
}

} // namespace
