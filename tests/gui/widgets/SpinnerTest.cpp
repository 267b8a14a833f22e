// The spinner: partial input, clamping on every edit and on blur, the step area's clicks
// and drags, keys, and input beyond the integer range.
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "gui/widgets/Spinner.h"

namespace {

class Spinners : public WidgetTest {
protected:
    Spinner& Make(int32_t a, int32_t b, int32_t value) {
        spinner = new Spinner(a, b, value);
        Adopt(parent, spinner);
        spinner->SetRect({0, 0, 100, 30});
        spinner->valueCallbacks.push_back([this](int32_t v) { reported.push_back(v); });
        return *spinner;
    }
    // Replaces the text as typing would: select all, then type.
    void Type(const std::string& text) {
        SendKey(*spinner, kKeyA, kControl);
        TypeText(*spinner, text);
    }

    Container parent{"parent"};
    Spinner* spinner = nullptr;
    std::vector<int32_t> reported;
};

TEST_F(Spinners, DecimalsShowAndPartialInputKeepsTheValue) {
    Spinner& s = Make(0, 100000, 1234);
    s.SetDecimals(2);
    EXPECT_EQ(s.GetText(), "12.34");
    s.SetFocus();
    Type("12.");
    EXPECT_EQ(s.GetValue(), 1200);
    EXPECT_EQ(s.GetText(), "12.");
    TypeText(s, "5");
    EXPECT_EQ(s.GetValue(), 1250);
    EXPECT_EQ(reported.back(), 1250);
    // More decimals than an int's power of ten holds.
    s.SetDecimals(12);
    Type("1");
    EXPECT_EQ(s.GetValue(), 100000);
}

TEST_F(Spinners, InputOutsideTheRangeIsClampedAndShownAfterBlur) {
    Spinner& s = Make(10, 0, 5);
    s.SetFocus();
    Type("99");
    EXPECT_EQ(s.GetValue(), 10);
    EXPECT_EQ(s.GetText(), "99");
    Send(parent, kEventFocusLost);
    EXPECT_EQ(s.GetText(), "10");
    EXPECT_EQ(reported.back(), 10);
    // Far beyond what an int holds, either way; and text that does not read changes nothing.
    struct Case {
        const char* text;
        int32_t decimals;
        int32_t value;
    } cases[] = {{"99999999999999999999", 0, 10},
                 {"-99999999999999999999", 0, 0},
                 {"1e300", 2, 10},
                 {"-1e999", 2, 0},
                 {" 7xyz", 0, 7},
                 {"abc", 0, 7},
                 {"0.05", 2, 5}};
    for (const Case& c : cases) {
        s.SetDecimals(c.decimals);
        s.SetFocus();
        Type(c.text);
        EXPECT_EQ(s.GetValue(), c.value) << c.text;
    }
}

// A value outside the range, as a stored field may hold it, is shown as it is and stays when
// the author passes through the field without typing; typing then commits as usual.
TEST_F(Spinners, LeavingAnUntypedFieldKeepsAValueOutsideTheRange) {
    Spinner& s = Make(20, 500, 120);
    s.SetValue(-1);
    s.SetFocus();
    Send(parent, kEventFocusLost);
    SendKey(s, kKeyReturn);
    EXPECT_EQ(s.GetValue(), -1);
    EXPECT_EQ(s.GetText(), "-1");
    EXPECT_TRUE(reported.empty());
    s.SetFocus();
    Type("7");
    Send(parent, kEventFocusLost);
    EXPECT_EQ(s.GetText(), "20");
    EXPECT_EQ(reported.back(), 20);
}

TEST_F(Spinners, ClicksDragsAndKeysStepWithinTheRange) {
    Spinner& s = Make(0, 20, 5);
    // Three quick clicks on the upper step area: the second arrives as a double click.
    for (uint32_t type : {kEventLeftDown, kEventLeftUp, kEventLeftDown, kEventDoubleClick, kEventLeftUp,
                          kEventLeftDown, kEventLeftUp})
        Send(s, type, 90, 5);
    EXPECT_EQ(s.GetValue(), 8);
    Send(s, kEventLeftDown, 90, 25);
    Send(s, kEventLeftUp, 90, 25);
    EXPECT_EQ(s.GetValue(), 7);
    // Dragging up by 4 pixels adds 4; the drag is not also a click.
    Send(s, kEventLeftDown, 90, 20);
    Event drag(kEventMouseMove);
    drag.x = 90;
    drag.y = 16;
    drag.left = true;
    EXPECT_TRUE(s.HandleEvent(&drag));
    Send(s, kEventLeftUp, 90, 16);
    EXPECT_EQ(s.GetValue(), 11);
    EXPECT_EQ(s.GetText(), "11");
    SendKey(s, kKeyUp);
    EXPECT_EQ(s.GetValue(), 12);
    for (int i = 0; i < 30; ++i)
        SendKey(s, kKeyDown);
    EXPECT_EQ(s.GetValue(), 0);
}

} // namespace
