// Preview records: what CreateComponentData reads from a component, and what each record
// draws through the canvas transform.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/components/ComponentData.h"
#include "graphics/Matrix3.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

struct RecordingPainter : PreviewPainter {
    void DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color) override {
        lines.push_back({a, b});
        colors.push_back(color);
    }
    void DrawRect(const TRect& rect, uint32_t color) override {
        rects.push_back(rect);
        colors.push_back(color);
    }
    std::vector<std::pair<wxPoint, wxPoint>> lines;
    std::vector<TRect> rects;
    std::vector<uint32_t> colors;
};

class ComponentPreviewTest : public EditorCommandTest {
protected:
    std::unique_ptr<ComponentData> Record(int32_t kind, const char16_t* data, std::vector<TQelObjRef> links = {}) {
        TQelObjRef component = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
        component.SetInt(XmlId::ComponentType, kind, 0);
        component.SetString(XmlId::ComponentData, wxString(data), 0);
        component.SetLinks(XmlId::ComponentLinks, links, false);
        return CreateComponentData(component, nullptr);
    }
};

TEST_F(ComponentPreviewTest, RecordsTakeTheStoredSettings) {
    auto transform = Record(0, u"{'sc':2,'pos':{'x':12,'y':-3}}");
    auto* t = dynamic_cast<TransformComponent*>(transform.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->scaleX, 2.0f);
    EXPECT_EQ(t->scaleY, 2.0f);
    EXPECT_EQ(t->position.x, 12.0f);
    EXPECT_EQ(t->position.y, -3.0f);

    auto empty = Record(0, u"");
    auto* e = dynamic_cast<TransformComponent*>(empty.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->position.x, 0.0f);
    EXPECT_EQ(e->scaleX, 1.0f);

    // The text's index lies past the two links: it keeps its empty start value.
    auto text = Record(1, u"{'tx':2,'ft':1,'a':2}", {key, door});
    auto* x = dynamic_cast<TextComponent*>(text.get());
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->text.IsEmpty());
    EXPECT_EQ(x->font, door);
    EXPECT_EQ(x->alignment, 2);

    auto map = Record(103, u"{'f':'qelpath:maps/hall.tmx'}");
    auto* m = dynamic_cast<TMXComponent*>(map.get());
    ASSERT_TRUE(m);
    EXPECT_EQ(WxStringToUtf8(m->file), "maps/hall.tmx");

    auto edges = Record(102, u"{'p':[0,0,10,0,10,10,7]}");
    auto* g = dynamic_cast<Box2DFixtureEdgesComponent*>(edges.get());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->points.size(), 3u);

    EXPECT_EQ(Record(5, u"{}"), nullptr);
    EXPECT_EQ(Record(3, u"{'st':true}")->kind, 3);
}

TEST_F(ComponentPreviewTest, ShapesDrawThroughTheCanvasTransform) {
    RecordingPainter circle;
    Record(101, u"{'p':{'x':50,'y':40},'rd':20.0}")->Draw(Matrix3(), circle);
    ASSERT_EQ(circle.lines.size(), 24u);
    for (const auto& [a, b] : circle.lines)
        EXPECT_NEAR(std::hypot(a.x - 50, a.y - 40), 20, 1.5);

    RecordingPainter edges;
    Record(102, u"{'p':[0,0,10,0,10,10]}")->Draw(Matrix3(), edges);
    EXPECT_EQ(edges.lines.size(), 2u);

    RecordingPainter box;
    Record(100, u"{'b':{'x':10,'y':20,'w':21,'h':6}}")->Draw(Matrix3::Scaling(2, 2), box);
    ASSERT_EQ(box.rects.size(), 1u);
    EXPECT_EQ(box.rects[0].x, 20);
    EXPECT_EQ(box.rects[0].y, 40);
    EXPECT_EQ(box.rects[0].width, 42);
    EXPECT_EQ(box.rects[0].height, 12);

    RecordingPainter cross;
    Record(0, u"{}")->Draw(Matrix3(), cross);
    ASSERT_EQ(cross.lines.size(), 2u);
    EXPECT_EQ(cross.lines[0].first.x, -3);
    EXPECT_EQ(cross.lines[0].second.x, 2);
    for (uint32_t color : circle.colors)
        EXPECT_EQ(color, 0x0000FFu);
}

TEST_F(ComponentPreviewTest, AMovieAtHalfScaleOnADoubledCanvasShowsAtItsOwnSize) {
    auto record = Record(9, u"{'m':'qelpath:movies/intro.ogv','s':0.5,'o':{'x':4,'y':6}}");
    auto* movie = dynamic_cast<MovieComponent*>(record.get());
    ASSERT_TRUE(movie);
    EXPECT_EQ(WxStringToUtf8(movie->file), "movies/intro.ogv");
    const TRect area = movie->Area(Matrix3::Scaling(2, 2), 320, 240);
    EXPECT_EQ(area.x, 8);
    EXPECT_EQ(area.y, 12);
    EXPECT_EQ(area.width, 320);
    EXPECT_EQ(area.height, 240);
}

} // namespace
