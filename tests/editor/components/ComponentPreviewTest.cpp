// Preview records: what CreateComponentData reads from a component, and what each record
// draws through the canvas transform: shapes through the painter, texts, particle systems,
// tile maps and movies on the renderer of a real window.
#include <gtest/gtest.h>

#include <SDL2/SDL_timer.h>

#include <cmath>
#include <fstream>

#include "data/game/TTextRef.h"
#include "editor/canvas/ComponentPreviews.h"
#include "editor/components/CanvasComponentPreviews.h"
#include "editor/components/ComponentData.h"
#include "editor/controls/MoviePreviewBox.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "tests/audio/movie/MovieClipWriter.h"
#include "tests/editor/RendererTestWindow.h"
#include "tests/editor/canvas/CanvasRendererPictures.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/editor/components/CompiledShaderFixture.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

namespace {

// Keeps the calls instead of drawing, so the shape tests can check coordinates without a window.
// Lines and rectangles go to separate lists in the order of the calls, while both kinds add to the
// one list of colors. After mixed calls an index into colors therefore need not match the same
// index in lines or rects.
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
    // Stores the kind, settings and links on a new component of the door and then reads them back
    // through CreateComponentData, so the tests go through the stored fields. The settings refer
    // to links by position: 'ft':1 means links[1]. Each call adds one more component to the door,
    // and the result is null for a kind without a record.
    std::unique_ptr<ComponentData> Record(int32_t kind, const wxString& data, std::vector<TQelObjRef> links = {}) {
        TQelObjRef component = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
        component.SetInt(XmlId::ComponentType, kind, 0);
        component.SetString(XmlId::ComponentData, data, 0);
        component.SetLinks(XmlId::ComponentLinks, links, false);
        return CreateComponentData(component, nullptr);
    }
};

TEST_F(ComponentPreviewTest, RecordsTakeTheStoredSettings) {
    auto transform = Record(0, u"{'sc':2,'pos':{'x':12,'y':-3}}");
    auto* t = dynamic_cast<TransformComponent*>(transform.get());
    ASSERT_TRUE(t);
    // The single number 'sc' fills both axes, so a record made from {'sc':2} has no trace of the
    // short form left.
    EXPECT_EQ(t->scaleX, 2.0f);
    EXPECT_EQ(t->scaleY, 2.0f);
    EXPECT_EQ(t->position.x, 12.0f);
    EXPECT_EQ(t->position.y, -3.0f);

    // An empty settings text still yields a record, with position 0 and scale 1, so a component
    // that has no settings yet can be drawn.
    auto empty = Record(0, u"");
    auto* e = dynamic_cast<TransformComponent*>(empty.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->position.x, 0.0f);
    EXPECT_EQ(e->scaleX, 1.0f);

    // Numbers the settings lack keep their starting values, as in the player: no scale is 1.
    auto placed = Record(0, u"{'pos':{'x':240,'y':200}}");
    auto* p = dynamic_cast<TransformComponent*>(placed.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->scaleX, 1.0f);
    EXPECT_EQ(p->scaleY, 1.0f);
    EXPECT_EQ(p->rotation, 0.0f);

    // The text's index lies past the two links: it keeps its empty start value.
    auto text = Record(1, u"{'tx':2,'ft':1,'a':2}", {key, door});
    // Two links have the indices 0 and 1, so 'tx':2 names no entry, while 'ft':1 finds the door.
    // One bad index must not spoil the other fields.
    auto* x = dynamic_cast<TextComponent*>(text.get());
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->text.IsEmpty());
    EXPECT_EQ(x->font, door);
    EXPECT_EQ(x->alignment, 2);

    auto map = Record(103, u"{'f':'qelpath:maps/hall.tmx'}");
    auto* m = dynamic_cast<TMXComponent*>(map.get());
    ASSERT_TRUE(m);
    // The record holds the path without its "qelpath:" prefix.
    EXPECT_EQ(WxStringToUtf8(m->file), "maps/hall.tmx");

    // Seven numbers give the points (0,0), (10,0) and (10,10); the last 7 has no partner and is
    // dropped.
    auto edges = Record(102, u"{'p':[0,0,10,0,10,10,7]}");
    auto* g = dynamic_cast<Box2DFixtureEdgesComponent*>(edges.get());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->points.size(), 3u);

    // Kind 5 gives null rather than an empty record, so whoever calls CreateComponentData has to
    // check the result before drawing.
    EXPECT_EQ(Record(5, u"{}"), nullptr);
    EXPECT_EQ(Record(3, u"{'st':true}")->kind, 3);
}

TEST_F(ComponentPreviewTest, ShapesDrawThroughTheCanvasTransform) {
    RecordingPainter circle;
    Record(101, u"{'p':{'x':50,'y':40},'rd':20.0}")->Draw(Matrix3(), circle);
    // The circle is drawn as 24 straight pieces. Their ends are whole pixels, which can lie up to
    // about 1.41 from the exact point if both coordinates are cut off, hence the tolerance of 1.5
    // below.
    ASSERT_EQ(circle.lines.size(), 24u);
    for (const auto& [a, b] : circle.lines)
        EXPECT_NEAR(std::hypot(a.x - 50, a.y - 40), 20, 1.5);

    RecordingPainter edges;
    Record(102, u"{'p':[0,0,10,0,10,10]}")->Draw(Matrix3(), edges);
    // Three points give two lines: the chain stays open, with no line from the last point back to
    // the first.
    EXPECT_EQ(edges.lines.size(), 2u);

    RecordingPainter box;
    // The transform scales the corner and the size alike: (10, 20) becomes (20, 40) and 21 by 6
    // becomes 42 by 12.
    Record(100, u"{'b':{'x':10,'y':20,'w':21,'h':6}}")->Draw(Matrix3::Scaling(2, 2), box);
    ASSERT_EQ(box.rects.size(), 1u);
    EXPECT_EQ(box.rects[0].x, 20);
    EXPECT_EQ(box.rects[0].y, 40);
    EXPECT_EQ(box.rects[0].width, 42);
    EXPECT_EQ(box.rects[0].height, 12);

    RecordingPainter cross;
    Record(0, u"{}")->Draw(Matrix3(), cross);
    ASSERT_EQ(cross.lines.size(), 2u);
    // With no position set the cross lies around the origin. Its first line runs from x -3 to 2,
    // so the arms are not equally long.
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
    // The movie's scale 0.5 times the canvas scale 2 is 1, so 320 by 240 stays as it is. The
    // offset takes only the canvas scale: (4, 6) becomes (8, 12), not (4, 6) again.
    const TRect area = movie->Area(Matrix3::Scaling(2, 2), 320, 240);
    EXPECT_EQ(area.x, 8);
    EXPECT_EQ(area.y, 12);
    EXPECT_EQ(area.width, 320);
    EXPECT_EQ(area.height, 240);
}

// The records that draw on the renderer, in a window: background 0x202830 (red, green, blue).
class ComponentMediaPreviewTest : public ComponentPreviewTest {
protected:
    // Drawn and Pixel work out byte positions from this size, so it has to be the size of the
    // window whose pixels they get.
    static constexpr int32_t kWidth = 160, kHeight = 120;
    // The window must be open before the pictures and the movie previews are given its renderer.
    // If it fails to open, the assertion leaves SetUp at once and the renderer is not touched;
    // GoogleTest still calls TearDown, which then finds pictures empty.
    void SetUp() override {
        ComponentPreviewTest::SetUp();
        std::string error;
        ASSERT_TRUE(screen.Open("previews", kWidth, kHeight, "320x240x24", error)) << error;
        pictures = InstallCanvasRendererPictures(*screen.renderer);
        // This hands over a plain pointer while screen keeps the ownership, so it has to be taken
        // back before the window closes.
        SetMoviePreviewRenderer(screen.renderer.get());
    }
    // Undoes SetUp in reverse: first the movie previews lose their pointer to the renderer, then
    // the pictures go, and only then is the window closed.
    void TearDown() override {
        SetMoviePreviewRenderer(nullptr);
        pictures.reset();
        screen.Close();
        ComponentPreviewTest::TearDown();
    }
    // Draws one frame and returns its pixels. What the record sends to the painter is recorded and
    // thrown away, so only drawing on the renderer shows in the result; a box or circle record
    // would leave no pixels here.
    std::vector<uint8_t> Paint(ComponentData& record, const Matrix3& transform) {
        RecordingPainter painter;
        return screen.Paint([&] { record.Draw(transform, painter); }, true);
    }
    // The bounds of the pixels unlike the background; empty when there are none.
    static TRect Drawn(const std::vector<uint8_t>& rgb) {
        // The bounds start inside out, so the first differing pixel sets all four. If none is
        // found, right is still -1, which the return below turns into an empty rectangle. Both
        // edges are included, so a single pixel gives width 1.
        int32_t left = kWidth, top = kHeight, right = -1, bottom = -1;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                // The pixels lie row by row, three bytes each, with no gap between the rows.
                const uint8_t* p = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
                // A pixel counts as background while its three channel differences add up to less
                // than 24. The dark movie grey (28, 28, 28) of a later test still counts as drawn:
                // 4 + 12 + 20 = 36.
                if (std::abs(p[0] - 0x20) + std::abs(p[1] - 0x28) + std::abs(p[2] - 0x30) < 24) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        return right < 0 ? TRect() : TRect(left, top, right - left + 1, bottom - top + 1);
    }
    // Points to the red, green and blue bytes inside the caller's buffer, so the buffer must
    // outlive the pointer, and x and y must lie within the window.
    static const uint8_t* Pixel(const std::vector<uint8_t>& rgb, int32_t x, int32_t y) {
        return &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
    }
    std::string File(const std::string& name) { return folder.Os(name); }

    RendererTestWindow screen;
    std::shared_ptr<void> pictures;
};

TEST_F(ComponentMediaPreviewTest, ATextShowsItsLinesAtItsOffsetInItsFont) {
    const TQelObjRef text = door.GetLink(XmlId::ObjectName);
    // Rewrites the text the door already uses as its name, in the current language, since that is
    // the entry a preview would show. The <br/> makes it two lines.
    TTextRef(text).GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String("Door<br/>Door");
    TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    font.SetBool(XmlId::FontTrueTypeFont, true, 0);
    // The glyphs come from this font file, so the test depends on DejaVu Sans being installed at
    // this path.
    font.SetPath(XmlId::FontTrueTypeFontPath, u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
    font.SetFloat(XmlId::FontSize, 20, 0);
    font.SetInt(XmlId::FontColor, 0xFFFFFF, 0);
    auto record = Record(1, u"{'tx':0,'ft':1,'off':{'x':30,'y':20}}", {text, font});
    const TRect shown = Drawn(Paint(*record, Matrix3()));
    // Two lines of the word to the right of the offset: taller than one line of 20 pixels.
    EXPECT_GE(shown.x, 30);
    EXPECT_LE(shown.x, 34);
    EXPECT_GE(shown.y, 20);
    EXPECT_GT(shown.height, 30);
    EXPECT_GT(shown.width, 30);
    EXPECT_LT(shown.x + shown.width, 30 + 80);

    // Without a font nothing shows.
    auto bare = Record(1, u"{'tx':0,'ft':1}", {text});
    // The font index 1 lies past the only link, so the font stays empty. The record is still made
    // and can be drawn.
    EXPECT_TRUE(Drawn(Paint(*bare, Matrix3())).width == 0);
}

TEST_F(ComponentMediaPreviewTest, ATileMapShowsItsTilesThroughTheCanvasTransform) {
    // One green 8x8 tile in cell (1, 0) of a 2x2 map, drawn at zoom 2.
    ASSERT_TRUE(WritePngFile(File("tiles.png"), Solid(8, 8, 0, 255, 0), 8, 8, false));
    // The stream is a temporary that closes at the end of this statement, so the whole map is on
    // disk before a record reads it.
    std::ofstream(File("hall.tmx"))
        << "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\">"
           "<tileset name=\"t\" firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"tiles.png\" width=\"8\" "
           "height=\"8\"/></tileset><layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"csv\">0,1,0,0</data>"
           "</layer></map>";
    auto record = Record(103, Utf8ToWxString("{'f':'qelpath:" + File("hall.tmx") + "'}"));
    const std::vector<uint8_t> rgb = Paint(*record, Matrix3::Scaling(2, 2));
    const TRect shown = Drawn(rgb);
    // The second number of the first row is the tile, so it starts at x 8 and is 8 pixels wide;
    // zoom 2 makes both 16. The zeros are empty cells and leave the background as it is.
    EXPECT_EQ(shown.x, 16);
    EXPECT_EQ(shown.y, 0);
    EXPECT_EQ(shown.width, 16);
    EXPECT_EQ(shown.height, 16);
    // (24, 8) is the middle of the tile drawn from (16, 0), and byte 1 is green.
    EXPECT_GT(Pixel(rgb, 24, 8)[1], 200);

    auto missing = Record(103, u"{'f':'qelpath:maps/none.tmx'}");
    // A map file that cannot be found still gives a record, whose draw leaves the window empty.
    EXPECT_TRUE(Drawn(Paint(*missing, Matrix3())).width == 0);
}

TEST_F(ComponentMediaPreviewTest, AParticleSystemRunsAtItsEmitterFromDrawToDraw) {
    ASSERT_TRUE(WritePngFile(File("dot.png"), Solid(4, 4, 255, 255, 255), 4, 4, false));
    TQelObjRef container = game.CreateObject(TableId::ParticleContainers, TQelObjRef(), -1, false);
    container.SetString(XmlId::ParticleContainerSettings,
                        TUtf8String(("{creationRate = 1000, maximum = 10, warmup = 3, transferMode = 'blend', images = {'" +
                                     File("dot.png") +
                                     "'}, emitter = {emitterType = 'point', center = {100, 60}, visibility = "
                                     "{0,1,0,1}, life = {0,100,0,100}, size = {0,6,0,6}, sizeOverLife = {0,1}, "
                                     "visibilityOverLife = {0,1}, numberOfEmitted = {0,5}, colorOverLife = {0, "
                                     "0xffffff}}}")
                                        .c_str()),
                        0);
    auto record = Record(2, u"{'pt':0}", {container});
    TRect shown;
    // The system moves on with time, so the first draws may be empty. The same record is drawn up
    // to 20 times with a pause of 10 milliseconds between, because a new record would begin again
    // each time. The loop stops at the first frame that shows something.
    for (int32_t frame = 0; frame < 20 && shown.width == 0; ++frame) {
        shown = Drawn(Paint(*record, Matrix3()));
        SDL_Delay(10);
    }
    ASSERT_GT(shown.width, 0);
    // Particles need not cover the emitter itself at that moment, so it is enough that the top
    // left corner of their bounds lies within 12 pixels of (100, 60).
    EXPECT_TRUE(shown.Contains(wxPoint(100, 60)) || std::hypot(shown.x - 100, shown.y - 60) < 12)
        << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;

    // A settings text that is no table shows nothing.
    TQelObjRef broken = game.CreateObject(TableId::ParticleContainers, TQelObjRef(), -1, false);
    broken.SetString(XmlId::ParticleContainerSettings, TUtf8String("os.exit(1)"), 0);
    auto none = Record(2, u"{'pt':0}", {broken});
    EXPECT_TRUE(Drawn(Paint(*none, Matrix3())).width == 0);
}

TEST_F(ComponentMediaPreviewTest, AMovieAtHalfScaleOnADoubledCanvasPlaysAtItsOwnSize) {
    MovieClipSpec spec;
    //spec.audioCodec.clear();
    spec.seconds = 1.0;
    ASSERT_TRUE(WriteMovieClip(File("clip.mkv"), spec));
    auto record = Record(9, Utf8ToWxString("{'m':'qelpath:" + File("clip.mkv") + "','s':0.5,'o':{'x':40,'y':30},'l':true}"));
    TRect shown;
    std::vector<uint8_t> rgb;
    // Waits at most 1.5 seconds for the first visible picture. If none comes, shown stays empty
    // and the checks after the loop fail instead of the test hanging.
    const uint32_t until = SDL_GetTicks() + 1500;
    while (shown.width == 0 && SDL_GetTicks() < until) {
        // Drawn inside a clip, as the canvas draws it, which leaves out the window's left.
        rgb = screen.Paint(
            [&] {
                // The movie should cover x 80 to 143 and y 60 to 107, so a clip that begins at x
                // 70 must not cut anything off it.
                screen.device->EnableScissor(70, 0, kWidth - 70, kHeight);
                RecordingPainter painter;
                record->Draw(Matrix3::Scaling(2, 2), painter);
                screen.device->DisableScissor();
            },
            true);
        shown = Drawn(rgb);
        SDL_Delay(10);
    }
    // The offset (40, 30) doubles to (80, 60). Scale 0.5 on the doubled canvas is 1, which leaves
    // the clip its own 64 by 48.
    EXPECT_EQ(shown.x, 80);
    EXPECT_EQ(shown.y, 60);
    EXPECT_EQ(shown.width, 64);
    EXPECT_EQ(shown.height, 48);
    // The movie's first picture, grey: luma 40 in video range.
    const uint8_t* middle = Pixel(rgb, 112, 84);
    // Luma 40 in video range is (40 - 16) * 255 / 219, about 28 in each channel; the 6 leaves room
    // for loss in coding. The pixel read is the centre, 32 right of and 24 below the movie's
    // corner.
    EXPECT_NEAR(middle[0], 28, 6);
    EXPECT_NEAR(middle[1], 28, 6);
    EXPECT_NEAR(middle[2], 28, 6);
}

TEST_F(ComponentMediaPreviewTest, AnObjectsPreviewsFollowItsComponentsSettings) {
    // Sets the factory that GetComponentPreviewFactory returns, which outlives this test unless it
    // is reset at the end.
    InstallCanvasComponentPreviews();
    TQelObjRef box = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
    box.SetInt(XmlId::ComponentType, 100, 0);
    box.SetString(XmlId::ComponentData, wxString(u"{'b':{'x':10,'y':20,'w':30,'h':10}}"), 0);
    std::unique_ptr<ComponentPreviewSet> previews = GetComponentPreviewFactory()(door, nullptr);
    ASSERT_TRUE(previews);
    // Draws the same preview set again on each call, so a change to the component has to be
    // noticed by the set itself. No painter is passed here, so the box is drawn on the renderer
    // and shows in the pixels.
    const auto shown = [&] { return Drawn(screen.Paint([&] { previews->Draw(Matrix3()); }, true)); };
    TRect frame = shown();
    EXPECT_EQ(frame.x, 10);
    EXPECT_EQ(frame.y, 20);
    EXPECT_EQ(frame.width, 30);
    // A changed box shows at its new place at the next draw; a removed component shows no more.
    box.SetString(XmlId::ComponentData, wxString(u"{'b':{'x':50,'y':40,'w':20,'h':20}}"), 0);
    frame = shown();
    EXPECT_EQ(frame.x, 50);
    EXPECT_EQ(frame.width, 20);
    door.RemoveLink(XmlId::ObjectComponents, box, false);
    EXPECT_EQ(shown().width, 0);
    // Only scene objects and buttons have previews.
    EXPECT_FALSE(GetComponentPreviewFactory()(hall, nullptr));
    SetComponentPreviewFactory(nullptr);
}

// The object's transform places its other previews (and, through the graphics tool, its
// pictures); the transform's own cross stays at its position on the canvas.
TEST_F(ComponentMediaPreviewTest, AnObjectsTransformPlacesItsShapes) {
    InstallCanvasComponentPreviews();
    TQelObjRef box = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
    box.SetInt(XmlId::ComponentType, 100, 0);
    box.SetString(XmlId::ComponentData, wxString(u"{'b':{'x':0,'y':0,'w':30,'h':10}}"), 0);
    TQelObjRef move = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
    move.SetInt(XmlId::ComponentType, 0, 0);
    move.SetString(XmlId::ComponentData, wxString(u"{'pos':{'x':40,'y':20}}"), 0);
    std::unique_ptr<ComponentPreviewSet> previews = GetComponentPreviewFactory()(door, nullptr);
    ASSERT_TRUE(previews);
    // The third coordinate 1 makes the vector a point, so the matrix's translation applies to it:
    // (0, 0) lands on (40, 20). With 0 there the translation would drop out.
    const Vector3 origin = previews->Placement().TransformVector(Vector3(0, 0, 1));
    EXPECT_EQ(origin.x, 40.0f);
    EXPECT_EQ(origin.y, 20.0f);
    // The cross reaches 3 pixels left of and above (40, 20), the box 30 by 10 from there.
    const TRect frame = Drawn(screen.Paint([&] { previews->Draw(Matrix3()); }, true));
    // The box covers x 40 to 69 and y 20 to 29, and the cross sticks out to 37 and 17, so the far
    // edges are 70 and 30, with one pixel to spare. A cross that was moved by its own transform as
    // well would stand at (80, 40) and break these limits.
    EXPECT_NEAR(frame.x, 37, 1);
    EXPECT_NEAR(frame.y, 17, 1);
    EXPECT_LE(frame.x + frame.width, 71);
    EXPECT_LE(frame.y + frame.height, 31);
    // Without the transform the box stands at the canvas origin again.
    door.RemoveLink(XmlId::ObjectComponents, move, false);
    EXPECT_EQ(Drawn(screen.Paint([&] { previews->Draw(Matrix3()); }, true)).x, 0);
    SetComponentPreviewFactory(nullptr);
}

TEST_F(ComponentMediaPreviewTest, AShaderIsMadeAtTheFirstDrawAndDrawsNothing) {
    TQelObjRef shader = game.CreateObject(TableId::Shaders, game.GetGameObject(), XmlId::GameShaderLinks, false);
    shader.SetString(XmlId::ShaderCompiled, Utf8ToWxString(CompiledShader("#time;0;1;wind;4;1;")), 0);
    auto record = Record(7, u"{'sh':0,'U':{'wind':0.25}}", {shader});
    auto* preview = dynamic_cast<ShaderComponent*>(record.get());
    ASSERT_TRUE(preview);
    // The program is null until the first draw, so users of Program() must expect that. This check
    // has to stay ahead of the Paint call below, which makes the program.
    EXPECT_EQ(preview->Program(), nullptr);
    EXPECT_EQ(Drawn(Paint(*record, Matrix3())).width, 0);
    ASSERT_NE(preview->Program(), nullptr);
    // Its "time" follows the clock.
    EXPECT_TRUE(preview->Program()->nativeCallback);

    auto unlinked = Record(7, u"{'sh':0}");
    Paint(*unlinked, Matrix3());
    // With no links the index 0 names no shader. Drawing must cope with that and leave the program
    // null; the pixels themselves are of no interest here.
    EXPECT_EQ(dynamic_cast<ShaderComponent*>(unlinked.get())->Program(), nullptr);
}

} // namespace
