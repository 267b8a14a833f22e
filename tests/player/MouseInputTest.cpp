// Mouse buttons and wheel to script codes and interaction kinds, with a hand-driven clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/input/TMouseInput.h"

namespace {

// Plays lists of mouse steps to a TMouseInput and compares the actions it returns with a table.
// Each step carries its own tick count, so timing is exact and nothing waits. Feed sends a step to
// Press, Release or Wheel according to its letter and joins the answers in order.
struct Step {
    char what; // 'd' press, 'u' release, 'w' wheel
    int32_t button; // 1 left, 2 middle, 3 right; the wheel's y for 'w'
    uint32_t ticks;
    wxPoint position;
};

// One TMouseInput serves the whole list, because a double click or a hold depends on the press
// before it.
std::vector<TMouseAction> Feed(const std::vector<Step>& steps, int32_t holdTime = 600) {
    TMouseInput mouse;
    std::vector<TMouseAction> all;
    for (const Step& step : steps) {
        std::vector<TMouseAction> actions;
        if (step.what == 'd') actions = mouse.Press(step.button, step.position, step.ticks);
        if (step.what == 'u') actions = mouse.Release(step.button, step.ticks, holdTime);
        if (step.what == 'w') actions = mouse.Wheel(step.button);
        all.insert(all.end(), actions.begin(), actions.end());
    }
    return all;
}

} // namespace

TEST(MouseInput, SequencesGiveCodesAndKinds) {
    const wxPoint at(10, 10);
    // Expected pairs are code, then kind. A second press 300 ticks later and one pixel off is
    // double, while 500 ticks or two pixels make it a new click. A release after 600 ticks counts
    // as held, after 599 not. Across the clock's wrap, 0x10 - 0xFFFFFFF0 is 32 in unsigned
    // arithmetic, so that pair is still a double click. A wheel step of -2 gives one action, a
    // step of 0 none.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<TMouseAction> expected;
    } cases[] = {
        {"click", {{'d', 1, 1000, at}, {'u', 1, 1100, at}}, {{3, 1}, {4, 0}}},
        {"double click", {{'d', 1, 1000, at}, {'u', 1, 1050, at}, {'d', 1, 1300, {11, 11}}, {'u', 1, 1350, at}},
         {{3, 1}, {4, 0}, {2, 3}, {4, 0}}},
        {"second press too late", {{'d', 1, 1000, at}, {'d', 1, 1500, at}}, {{3, 1}, {3, 1}}},
        {"second press too far", {{'d', 1, 1000, at}, {'d', 1, 1100, {12, 10}}}, {{3, 1}, {3, 1}}},
        {"third press starts over", {{'d', 1, 1000, at}, {'d', 1, 1100, at}, {'d', 1, 1200, at}},
         {{3, 1}, {2, 3}, {3, 1}}},
        {"hold past the hold time", {{'d', 1, 1000, at}, {'u', 1, 1600, at}}, {{3, 1}, {5, 4}}},
        {"release just before the hold time", {{'d', 1, 1000, at}, {'u', 1, 1599, at}}, {{3, 1}, {4, 0}}},
        {"right click and double click", {{'d', 3, 1000, at}, {'u', 3, 1010, at}, {'d', 3, 1100, at}},
         {{8, 2}, {9, 0}, {7, 0}, {8, 2}}},
        {"middle", {{'d', 2, 1000, at}, {'u', 2, 1010, at}}, {{10, 7}, {11, 0}}},
        {"wheel", {{'w', 1, 0, at}, {'w', -2, 0, at}, {'w', 0, 0, at}}, {{12, 8}, {13, 9}}},
        {"other buttons", {{'d', 4, 1000, at}, {'u', 5, 1010, at}}, {}},
        {"clock wrap", {{'d', 1, 0xFFFFFFF0u, at}, {'d', 1, 0x10u, at}}, {{3, 1}, {2, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Feed(c.steps), c.expected) << c.name;
}
