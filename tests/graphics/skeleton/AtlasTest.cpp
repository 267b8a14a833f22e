// Atlas text in both syntaxes, texture coordinates of rotated and trimmed regions, and
// refusal of malformed atlases.
#include <gtest/gtest.h>

#include <cstring>

#include "SkeletonFixtures.h"

namespace {

// Atlases are built straight from text in memory and examined through their pages and regions,
// with texture coordinates checked as pixels divided by the page size. A text that cannot be read
// leaves an invalid atlas with a message and no pages or regions. This helper holds the
// expectations shared by the old and new syntax; an ASSERT that fails in it ends the helper, not
// the test that called it. The last test follows renderer objects, which a page disposes when they
// are replaced or when the atlas goes away.
void ExpectRegionsOfChainAtlas(const spine::Atlas& atlas) {
    ASSERT_TRUE(atlas.isValid()) << atlas.getError();
    ASSERT_EQ(atlas.getPages().size(), 1u);
    EXPECT_EQ(atlas.getPages()[0]->name, "chain.png");
    EXPECT_EQ(atlas.getPages()[0]->texturePath, "dir/chain.png");
    const spine::AtlasRegion* body = atlas.findRegion("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->page, atlas.getPages()[0].get());
    EXPECT_EQ(body->degrees, 90);
    // Stored turned: the page area is 10 wide and 20 high.
    EXPECT_FLOAT_EQ(body->u, 2 / 64.0f);
    EXPECT_FLOAT_EQ(body->v, 4 / 64.0f);
    EXPECT_FLOAT_EQ(body->u2, 12 / 64.0f);
    EXPECT_FLOAT_EQ(body->v2, 24 / 64.0f);
    const spine::AtlasRegion* arm = atlas.findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->degrees, 0);
    // 2 pixels of offset and 8 of width add up to the original 10, so the trimming was all on the
    // left.
    EXPECT_FLOAT_EQ(arm->offsetX, 2);
    EXPECT_FLOAT_EQ(arm->width, 8);
    EXPECT_FLOAT_EQ(arm->originalWidth, 10);
    EXPECT_EQ(atlas.findRegion("missing"), nullptr);
}

TEST(Atlas, BothSyntaxesGiveTheSameRegions) {
    for (const char* name : {"chain-old.atlas", "chain-new.atlas"}) {
        // The expectations sit in a shared helper, so the trace is what tells which file failed.
        SCOPED_TRACE(name);
        const std::string text = ReadSkeletonFixture(name);
        ExpectRegionsOfChainAtlas(spine::Atlas(text.data(), text.size(), "dir/"));
    }
    const std::string newer = ReadSkeletonFixture("chain-new.atlas");
    EXPECT_TRUE(spine::Atlas(newer.data(), newer.size(), "").getPages()[0]->pma);
}

TEST(Atlas, RegionsOnSeveralPagesAndCarriageReturns) {
    // The first region uses the older xy and size keys and the second the newer bounds; the empty
    // line between them ends the first page.
    const std::string text =
        "a.png\r\nsize: 16,16\r\none\r\n  xy: 0, 0\r\n  size: 4, 4\r\n\r\nb.png\r\nsize: 8, 8\r\n"
        "two\r\nbounds: 4, 4, 4, 4\r\n";
    const spine::Atlas atlas(text.data(), text.size(), "");
    ASSERT_TRUE(atlas.isValid()) << atlas.getError();
    ASSERT_EQ(atlas.getPages().size(), 2u);
    EXPECT_EQ(atlas.findRegion("two")->page->name, "b.png");
    EXPECT_FLOAT_EQ(atlas.findRegion("two")->u, 0.5f);
    // 4 + 4 reaches 8, the full page width: a region may touch the edge of its page.
    EXPECT_FLOAT_EQ(atlas.findRegion("two")->u2, 1.0f);
}

TEST(Atlas, MalformedTextsAreRefusedWithTheirReason) {
    // Each text has one mistake. The turned region is the least obvious: 2 by 6 at x = 4 would fit
    // a page of 8, but a quarter turn makes it 6 wide and it ends at 10.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"size: 4, 4\n", "atlas: values before the first page name"},
        {"p.png\nsize: 4\n", "atlas: wrong number of values in 'size' of page 'p.png'"},
        {"p.png\nsize: 0, 4\n", "atlas: page 'p.png' has an empty size"},
        {"p.png\nsize: 8, 8\nr\nxy: a, 1\nsize: 1, 1\n", "atlas: bad number in 'xy' of region 'r'"},
        {"p.png\nsize: 8, 8\nr\nbounds: 4, 4, 8, 2\n", "atlas: region 'r' lies outside its page"},
        {"p.png\nsize: 8, 8\nr\nbounds: 4, 0, 2, 6\nrotate: 90\n", "atlas: region 'r' lies outside its page"},
        {"p.png\nsize: 8, 8\nr\nbounds: -1, 0, 2, 2\n", "atlas: region 'r' lies outside its page"},
        {"p.png\nsize: 8, 8\nr\nbounds: 0, 0, 2, 2\nrotate: 45\n",
         "atlas: rotation must be 0, 90, 180 or 270 in 'rotate' of region 'r'"},
        {"p.png\nsize: 8, 8\nr\nxy: 0, 0\n", "atlas: region 'r' has no size"},
        {"p.png\nr\nxy: 0, 0\nsize: 1, 1\n", "atlas: page 'p.png' has no size"},
        {"p.png\nsize: 99999999999, 4\n", "atlas: bad number in 'size' of page 'p.png'"},
    };
    for (const auto& c : cases) {
        const spine::Atlas atlas(c.text, std::strlen(c.text), "");
        EXPECT_FALSE(atlas.isValid()) << c.text;
        EXPECT_EQ(atlas.getError(), c.error) << c.text;
        // Pages and regions read before the mistake are not kept.
        EXPECT_TRUE(atlas.getPages().empty());
        EXPECT_TRUE(atlas.getRegions().empty());
    }
}

TEST(Atlas, PagesDisposeTheirRendererObjectsOnceEach) {
    // Static, so that the lambda below can reach it without a capture. It is set back to 0 for
    // runs that repeat the test.
    static int disposed = 0;
    disposed = 0;
    // The values differ so that the sum tells which object was disposed. Both are declared outside
    // the block and so outlive the atlas that points to them.
    int first = 1, second = 2;
    {
        const std::string text = ReadSkeletonFixture("chain-new.atlas");
        spine::Atlas atlas(text.data(), text.size(), "");
        auto dispose = [](void* object) { disposed += *static_cast<int*>(object); };
        atlas.getPages()[0]->setRendererObject(&first, dispose);
        atlas.getPages()[0]->setRendererObject(&first, dispose); // the same object is kept
        EXPECT_EQ(disposed, 0);
        atlas.getPages()[0]->setRendererObject(&second, dispose);
        EXPECT_EQ(disposed, 1);
    }
    // Leaving the block destroyed the atlas, which added the second object's 2 to the 1 from the
    // replacement.
    EXPECT_EQ(disposed, 3);
}

} // namespace
