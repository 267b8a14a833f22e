// The curve editors' gestures on curves they do not own: adding, dragging past neighbours,
// deleting, scrolling, clicking a min/max line, and the colour strip's keys and pipette; and the
// band between two curves cut into triangles that cover exactly its area.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/particles/ColorCurveEditor.h"
#include "editor/particles/CurveBand.h"
#include "editor/particles/CurveGraphDrawing.h"
#include "editor/particles/FloatCurveEditor.h"
#include "editor/particles/MinMaxCurveEditor.h"
#include "graphics/particles/ParticleCurve.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/ColorPicker.h"
#include "gui/widgets/Spinner.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

// Holds the editor so that it can take the focus and capture the mouse; the editor is 335
// pixels wide, so a position p lies at x = 25 + 300 p.
struct Host {
    explicit Host(Component* editor) {
        auto* sizer = new AlignSizer;
        box.SetSizer(sizer);
        sizer->Add(editor);
        editor->SetRect(TRectF{0, 0, 335, 160});
        editor->Fit();
    }
    Container box{"host"};
};

bool Send(Component& editor, uint32_t type, int32_t x, int32_t y, bool left = false) {
    Event event(type);
    event.x = x;
    event.y = y;
    event.left = left;
    return editor.HandleEvent(&event);
}

void Key(Component& editor, uint32_t key) {
    Event event(kEventKeyUp);
    event.key = key;
    editor.HandleEvent(&event);
}

int X(float position) { return int(25 + 300 * position); }

// The float editor of the over-life curves: percent, 0 to 300, 100 visible; H = 90, so a stored
// v lies at y = 95 - 90 v.
FloatCurveEditor* OverLifeEditor() { return new FloatCurveEditor(100, 300, 0, 100, 0, 20); }
int OverLifeY(float value) { return int(95 - 90 * value); }

// Seven pixels a character; remembers where each label went and at what size.
struct LabelFont : GuiFont {
    bool Load(const wxString&, float) override { return true; }
    void DrawText(float x, float, std::string_view text, float scale, TextCache*) override {
        labels.push_back({std::string(text), x, x + float(GetTextWidth(text)) * scale});
    }
    int32_t GetTextWidth(std::string_view text) override { return 7 * int32_t(text.size()); }
    struct Label {
        std::string text;
        float left, right;
    };
    std::vector<Label> labels;
};

double TriangleArea(const BandTriangle& t) {
    return std::fabs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y)) / 2;
}

// |upper - lower| integrated numerically over the lines' common x range.
double BandArea(const std::vector<BandPoint>& upper, const std::vector<BandPoint>& lower, float from, float to) {
    const auto at = [](const std::vector<BandPoint>& line, double x) {
        if (x <= line.front().x) return double(line.front().y);
        for (size_t i = 0; i + 1 < line.size(); ++i)
            if (x <= line[i + 1].x && line[i + 1].x > line[i].x)
                return line[i].y + (x - line[i].x) / (line[i + 1].x - line[i].x) * (line[i + 1].y - line[i].y);
        return double(line.back().y);
    };
    const int steps = 200000;
    double area = 0;
    for (int i = 0; i < steps; ++i) {
        const double x = from + (to - from) * (i + 0.5) / steps;
        area += std::fabs(at(upper, x) - at(lower, x)) * (to - from) / steps;
    }
    return area;
}

} // namespace

TEST(FloatCurveEditorTest, AClickAwayFromTheOnlyPointAddsOneThatMayMove) {
    ParticleCurve curve{{1}, {0}};
    FloatCurveEditor* editor = OverLifeEditor();
    Host host(editor);
    editor->curve = &curve;
    int changes = 0;
    editor->changeCallbacks.push_back([&](int32_t) { ++changes; });
    Send(*editor, kEventLeftDown, X(0.5f), OverLifeY(0.5f));
    ASSERT_EQ(curve.times.size(), 2u);
    EXPECT_NEAR(curve.times[1], 0.5f, 0.005f);
    EXPECT_NEAR(curve.values[1], 0.5f, 0.01f);
    EXPECT_EQ(editor->GetSelected(), 1);
    EXPECT_TRUE(editor->GetPositionSpinner()->IsEnabled());
    EXPECT_EQ(editor->GetPositionSpinner()->GetValue(), 500);
    EXPECT_NEAR(editor->GetValueSpinner()->GetValue(), 500, 10);
    Send(*editor, kEventLeftUp, X(0.5f), OverLifeY(0.5f));
    EXPECT_EQ(changes, 1);
    // The first point is selected on its square and keeps its position.
    Send(*editor, kEventLeftDown, X(0), OverLifeY(1));
    EXPECT_EQ(editor->GetSelected(), 0);
    EXPECT_FALSE(editor->GetPositionSpinner()->IsEnabled());
    Send(*editor, kEventMouseMove, X(0.7f), OverLifeY(0.8f), true);
    EXPECT_EQ(curve.times[0], 0);
    EXPECT_NEAR(curve.values[0], 0.8f, 0.01f);
}

TEST(FloatCurveEditorTest, DraggingPastANeighbourSwapsThemAndKeepsTheSelection) {
    ParticleCurve curve{{1, 0.5f, 0.2f}, {0, 0.3f, 0.6f}};
    FloatCurveEditor* editor = OverLifeEditor();
    Host host(editor);
    editor->curve = &curve;
    Send(*editor, kEventLeftDown, X(0.3f), OverLifeY(0.5f));
    ASSERT_EQ(editor->GetSelected(), 1);
    Send(*editor, kEventMouseMove, X(0.8f), OverLifeY(0.4f), true);
    EXPECT_EQ(editor->GetSelected(), 2);
    EXPECT_NEAR(curve.times[1], 0.6f, 1e-6f);
    EXPECT_NEAR(curve.values[1], 0.2f, 1e-6f);
    EXPECT_NEAR(curve.times[2], 0.8f, 0.005f);
    EXPECT_NEAR(curve.values[2], 0.4f, 0.01f);
    EXPECT_EQ(editor->GetPositionSpinner()->GetValue(), int32_t(std::lround(curve.times[2] * 1000)));
    // Dragged above the window: the window scrolls up to the value.
    Send(*editor, kEventMouseMove, X(0.8f), -50, true);
    EXPECT_NEAR(curve.values[2] * 100, editor->GetScale().viewBottom + 100, 0.01f);
}

TEST(FloatCurveEditorTest, DeleteRemovesAnyPointButTheFirst) {
    ParticleCurve curve{{1, 0.5f}, {0, 0.5f}};
    FloatCurveEditor* editor = OverLifeEditor();
    Host host(editor);
    editor->curve = &curve;
    Send(*editor, kEventLeftDown, X(0), OverLifeY(1));
    Key(*editor, kKeyDelete);
    EXPECT_EQ(curve.times.size(), 2u);
    Send(*editor, kEventLeftDown, X(0.5f), OverLifeY(0.5f));
    Key(*editor, kKeyDelete);
    EXPECT_EQ(curve.times, (std::vector<float>{0}));
    EXPECT_EQ(editor->GetSelected(), -1);
}

// The squares of the points at time 0 and 1 stay inside the graph (x = 25 to 325), clear of the
// value labels left of it, and a click anywhere on a square takes its point.
TEST(CurveEditorsTest, ThePointsAtBothEndsAreTakenWhereTheirSquaresAreDrawn) {
    struct Case {
        std::vector<float> times; // of two points; the one at the end is taken
        int32_t x;                // on the square's inner half, more than 5 pixels from the point
        int32_t taken;
    };
    for (const Case& c : {Case{{0, 0.5f}, 33, 0}, Case{{0, 1}, 317, 1}}) {
        ParticleCurve curve{{1, 1}, c.times};
        FloatCurveEditor* editor = OverLifeEditor();
        Host host(editor);
        editor->curve = &curve;
        Send(*editor, kEventLeftDown, c.x, OverLifeY(1));
        EXPECT_EQ(editor->GetSelected(), c.taken) << c.x;
        EXPECT_EQ(curve.times.size(), 2u) << c.x;

        ParticleCurvePair pair;
        pair.minimum = ParticleCurve{{0}, {0}};
        pair.maximum = ParticleCurve{{3, 3}, c.times};
        auto* minMax = new MinMaxCurveEditor(1, 50, 0, 50, 0, 10);
        Host minMaxHost(minMax);
        minMax->curve = &pair;
        // A stored 3 lies at y = 120 - 3 / 50 * 115.
        Send(*minMax, kEventLeftDown, c.x, 113);
        EXPECT_EQ(minMax->GetSelected(), c.taken) << c.x;
        EXPECT_EQ(minMax->GetSelectedHalf(), MinMaxCurveEditor::kMaximum);
        EXPECT_EQ(pair.maximum.times.size(), 2u) << c.x;
    }
}

// Every value label ends left of the graph's start at x = 25, however wide: one that fits
// starts at x = 5, a wider one further left, and one too wide for the margin is drawn smaller.
TEST(CurveEditorsTest, TheValueLabelsStayLeftOfTheGraph) {
    RecordingGraphics graphics;
    LabelFont font;
    font.lineHeight = 14;
    // The emission direction's window scrolled to its bottom: -360 to 140 every 90.
    const CurveEditorScale scale{57.29578f, 360, -360, 500, -360, 90};
    DrawCurveGrid(graphics, &font, CurveGraphFrame{0, 0, 335, 115}, scale, 325, "%.0f", 0);
    ASSERT_EQ(font.labels.size(), 6u);
    for (const LabelFont::Label& label : font.labels) {
        EXPECT_GE(label.left, 0) << label.text;
        EXPECT_LE(label.right, 23.01f) << label.text;
        if (label.text.size() <= 2) {
            EXPECT_EQ(label.left, 5) << label.text;
        }
        if (label.text.size() == 4) {
            EXPECT_NEAR(label.right - label.left, 23, 0.01f) << label.text;
        }
    }
}

TEST(MinMaxCurveEditorTest, SpinnersShowTheStoredValueInTheEditorsDecimals) {
    struct Case {
        float scale, maximum, minimum, range, bottom, grid, stored;
        int32_t decimals, shown;
    };
    for (const Case& c : {Case{1, 1, -1, 2, -1, 0.5f, 0.25f, 3, 250}, Case{57.29578f, 360, -360, 500, -100, 90, 1.5708f, 0, 90},
                          Case{1, 50, 0, 50, 0, 10, 3, 1, 30}}) {
        ParticleCurvePair pair;
        pair.minimum = ParticleCurve{{0}, {0}};
        pair.maximum = ParticleCurve{{c.stored}, {0}};
        auto* editor = new MinMaxCurveEditor(c.scale, c.maximum, c.minimum, c.range, c.bottom, c.grid);
        Host host(editor);
        editor->curve = &pair;
        EXPECT_EQ(editor->GetDecimals(), c.decimals);
        const float height = 115;
        const int y = int(height + 5 - (c.stored * c.scale - c.bottom) / c.range * height);
        Send(*editor, kEventLeftDown, X(0), y);
        ASSERT_EQ(editor->GetSelected(), 0) << c.scale;
        EXPECT_EQ(editor->GetSelectedHalf(), MinMaxCurveEditor::kMaximum);
        EXPECT_EQ(editor->GetValueSpinner()->GetValue(), c.shown) << c.scale;
    }
}

TEST(MinMaxCurveEditorTest, AClickOnALineInsertsAPointThereAndDeleteSparesTheFirst) {
    ParticleCurvePair pair;
    pair.minimum = ParticleCurve{{0.2f}, {0}};
    pair.maximum = ParticleCurve{{3}, {0}};
    auto* editor = new MinMaxCurveEditor(1, 50, 0, 50, 0, 10);
    Host host(editor);
    editor->curve = &pair;
    // The maximum line holds 3 everywhere: y = 120 - 3 / 50 * 115.
    Send(*editor, kEventLeftDown, X(0.5f), 113);
    ASSERT_EQ(pair.maximum.times.size(), 2u);
    EXPECT_NEAR(pair.maximum.times[1], 0.5f, 0.005f);
    EXPECT_NEAR(pair.maximum.values[1], 3, 0.1f);
    EXPECT_EQ(editor->GetSelected(), 1);
    EXPECT_EQ(editor->GetSelectedHalf(), MinMaxCurveEditor::kMaximum);
    EXPECT_EQ(pair.minimum.times.size(), 1u);
    Send(*editor, kEventLeftUp, X(0.5f), 113);
    // A click away from both lines selects nothing.
    Send(*editor, kEventLeftDown, X(0.5f), 40);
    EXPECT_EQ(editor->GetSelected(), -1);
    EXPECT_EQ(pair.maximum.times.size(), 2u);
    Send(*editor, kEventLeftUp, X(0.5f), 40);
    // The first point of the minimum half: Delete leaves it.
    Send(*editor, kEventLeftDown, X(0), 119);
    EXPECT_EQ(editor->GetSelectedHalf(), MinMaxCurveEditor::kMinimum);
    EXPECT_EQ(editor->GetSelected(), 0);
    Key(*editor, kKeyDelete);
    EXPECT_EQ(pair.minimum.times.size(), 1u);
}

TEST(MinMaxCurveEditorTest, WhereBothHalvesHaveAPointTheMinimumsIsTaken) {
    ParticleCurvePair pair;
    pair.minimum = ParticleCurve{{1}, {0}};
    pair.maximum = ParticleCurve{{1}, {0}};
    auto* editor = new MinMaxCurveEditor(1, 50, 0, 50, 0, 10);
    Host host(editor);
    editor->curve = &pair;
    Send(*editor, kEventLeftDown, X(0), int(120 - 1.0f / 50 * 115));
    EXPECT_EQ(editor->GetSelectedHalf(), MinMaxCurveEditor::kMinimum);
    Send(*editor, kEventMouseMove, X(0.4f), 60, true);
    EXPECT_NEAR(pair.minimum.values[0], (115 - 55) / 115.0f * 50, 0.01f);
    EXPECT_EQ(pair.maximum.values[0], 1);
}

TEST(CurveBandTest, TrianglesCoverTheBandsAreaAlsoWhereTheLinesCross) {
    struct Case {
        std::vector<BandPoint> upper, lower;
    };
    const Case cases[] = {
        {{{0, 10}, {50, 20}, {100, 20}}, {{0, 40}, {100, 40}}},
        // Crossing twice, with breakpoints of their own on each line.
        {{{0, 10}, {30, 60}, {70, 0}, {100, 0}}, {{0, 30}, {45, 30}, {100, 30}}},
        // A step (two points at one x) and lines starting at different x.
        {{{10, 10}, {40, 10}, {40, 50}, {100, 50}}, {{0, 30}, {60, 20}, {100, 70}}},
        // Identical lines: no area.
        {{{0, 5}, {100, 5}}, {{0, 5}, {100, 5}}},
    };
    for (const Case& c : cases) {
        double sum = 0;
        for (const BandTriangle& t : TriangulateBand(c.upper, c.lower)) sum += TriangleArea(t);
        const float from = std::min(c.upper.front().x, c.lower.front().x);
        const float to = std::max(c.upper.back().x, c.lower.back().x);
        EXPECT_NEAR(sum, BandArea(c.upper, c.lower, from, to), 0.05) << c.upper.front().y;
    }
    EXPECT_TRUE(TriangulateBand({}, {{0, 1}}).empty());
}

TEST(ColorCurveEditorTest, KeysAreAddedDraggedDeletedAndPickedByThePipette) {
    ParticleColorCurve curve;
    auto* editor = new ColorCurveEditor;
    Host host(editor);
    // The editor takes its parent's width.
    host.box.SetRect(TRectF{0, 0, 400, 20});
    editor->Layout();
    editor->curve = &curve;
    int changes = 0;
    editor->changeCallbacks.push_back([&] { ++changes; });
    const int g = editor->StripStart();
    const float length = float(editor->StripLength());
    ASSERT_GT(length, 100);
    const auto at = [&](float position) { return int(float(g) + length * position) + 5; };
    // An empty curve: the first click makes a white key at 0.
    Send(*editor, kEventLeftDown, at(0.6f), 10);
    EXPECT_EQ(curve.times, (std::vector<float>{0}));
    EXPECT_EQ(curve.colors, (std::vector<uint32_t>{0xFFFFFF}));
    EXPECT_EQ(editor->GetSelected(), 0);
    Send(*editor, kEventLeftUp, at(0.6f), 10);
    EXPECT_EQ(changes, 1);
    // Right of the last key: appended with the last key's colour.
    curve.colors[0] = 0x0000FF;
    Send(*editor, kEventLeftDown, at(0.8f), 10);
    ASSERT_EQ(curve.times.size(), 2u);
    EXPECT_NEAR(curve.times[1], 0.8f, 0.01f);
    EXPECT_EQ(curve.colors[1], 0x0000FFu);
    Send(*editor, kEventLeftUp, at(0.8f), 10);
    // Between two keys: inserted with its left neighbour's colour.
    curve.colors[1] = 0x00FFFF;
    Send(*editor, kEventLeftDown, at(0.3f), 10);
    ASSERT_EQ(curve.times.size(), 3u);
    EXPECT_EQ(curve.colors[1], 0x0000FFu);
    ASSERT_EQ(editor->GetSelected(), 1);
    // Dragged onto its neighbours, the key stops 0.01 short of each; the first key never moves.
    Send(*editor, kEventMouseMove, at(0.95f), 10, true);
    EXPECT_NEAR(curve.times[1], 0.79f, 1e-5f);
    Send(*editor, kEventMouseMove, at(0), 10, true);
    EXPECT_NEAR(curve.times[1], 0.01f, 1e-5f);
    Send(*editor, kEventLeftUp, at(0.01f), 10);
    Send(*editor, kEventLeftDown, at(0) - 3, 10); // left of the key dragged next to it
    ASSERT_EQ(editor->GetSelected(), 0);
    Send(*editor, kEventMouseMove, at(0.5f), 10, true);
    EXPECT_EQ(curve.times[0], 0);
    Send(*editor, kEventLeftUp, at(0.5f), 10);
    // The pipette: a right button-up leaves without a change, a left button-up stores the sample.
    editor->sampleScreen = [](int32_t, int32_t) { return 0x00FF00u; };
    RunClickCallbacks(editor->GetPipette()->clickCallbacks);
    ASSERT_TRUE(editor->InPipetteMode());
    Send(*editor, kEventRightUp, 500, 300);
    EXPECT_FALSE(editor->InPipetteMode());
    EXPECT_EQ(curve.colors[0], 0x0000FFu);
    RunClickCallbacks(editor->GetPipette()->clickCallbacks);
    Send(*editor, kEventMouseMove, 500, 300);
    Send(*editor, kEventLeftUp, 500, 300);
    EXPECT_EQ(curve.colors[0], 0x00FF00u);
    ASSERT_EQ(editor->GetSelected(), 0);
    // Delete takes the selected key, the first one too.
    Key(*editor, kKeyDelete);
    EXPECT_EQ(curve.times.size(), 2u);
    EXPECT_EQ(curve.colors[0], 0x0000FFu);
    EXPECT_EQ(editor->GetSelected(), -1);
}
