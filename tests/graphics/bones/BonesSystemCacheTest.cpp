// The shared skeleton systems: one per path and per owner, use counts, replaced systems kept
// for their holders, files that are missing or no skeleton, and where atlases and pictures
// are found (beside the file, after the 0x01 byte of a packed member, or one per attachment).
#include <gtest/gtest.h>

#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TMemoryBuffer.h"
#include "graphics/bones/BonesPicture.h"
#include "graphics/bones/BonesSystemCache.h"
#include "graphics/bones/BonesSystem_Spine.h"
#include "platform/ContainerMode.h"
#include "tests/graphics/bones/BonesFixtures.h"
#include "tests/platform/TempFolder.h"

namespace {

// Checks who shares a skeleton system, how long it lives and where its pictures come from. The
// cache hands out plain pointers, and each successful load must be matched by one Release, after
// the last of which the pointer is dead. Picture origins are read from the runtime's own objects:
// a slot's attachment leads either to an atlas page or, without an atlas, straight to a picture
// record. Container mode is global to the process, so the tests that turn it on also turn it off.
spine::Attachment* SlotAttachment(BonesSystem* system, const char* slot) {
    return dynamic_cast<BonesSystem_Spine&>(*system).GetCurrentSkeleton()->findSlot(slot)->getAttachment();
}

// The pointer must be a BonesPicture, whether it comes from a page or from an attachment. Null
// gives an empty path, so a missing record fails the comparison instead of crashing.
wxString PicturePathOf(void* rendererObject) {
    return rendererObject ? static_cast<BonesPicture*>(rendererObject)->picture.GetPath() : wxString();
}

TEST(BonesSystemCacheTest, OnePathIsOneSystemUntilItsLastRelease) {
    BonesSystemCache cache;
    const wxString path = BonesFixtureGamePath("figure-4x.json");
    BonesSystem* first = cache.LoadByPath(path);
    ASSERT_NE(first, nullptr);
    // The count is of holders beyond the first: 0 after one load, 1 after two. The first Release
    // therefore brings it back to 0 with the system still stored, and the second removes it.
    EXPECT_EQ(first->useCount, 0);
    EXPECT_EQ(cache.LoadByPath(path), first);
    EXPECT_EQ(first->useCount, 1);
    cache.Release(first);
    EXPECT_EQ(cache.GetSystemCount(), 1u);
    cache.Release(first);
    EXPECT_EQ(cache.GetSystemCount(), 0u);
    // Null is accepted, so a failed load can be released like any other.
    cache.Release(nullptr);

    // Both failures leave no entry behind, as the count below shows.
    EXPECT_EQ(cache.LoadByPath(BonesFixtureGamePath("missing.json")), nullptr);
    EXPECT_EQ(cache.LoadByPath(BonesFixtureGamePath("notskeleton.json")), nullptr);
    EXPECT_EQ(cache.GetSystemCount(), 0u);
    // A skeleton the runtime refuses is stored all the same: it has nothing to start.
    BonesSystem* refused = cache.LoadByPath(BonesFixtureGamePath("refused.json"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->StartAnimation("still", true), -1);
    cache.Release(refused);
}

TEST(BonesSystemCacheTest, OwnersMeetAcrossHashPartsAndSeparatorsAndAReplacedSystemOutlivesItsHolders) {
    BonesSystemCache cache;
    const wxString figure = BonesFixtureGamePath("figure-4x.json"); // backslashes
    wxString slashed = figure;
    std::replace(slashed.begin(), slashed.end(), u'\\', u'/');
    BonesSystem* held = cache.LoadById(7, {figure + u"#o#000#00003#"});
    ASSERT_NE(held, nullptr);
    // The same owner with the same file: the part from '#' on and the kind of slash are ignored,
    // so this is a second use and not a second system.
    EXPECT_EQ(cache.LoadById(7, {slashed + u"#o#000#00009#"}), held);
    EXPECT_EQ(held->useCount, 1);
    const int32_t instance = held->StartAnimation("wave", true);

    // Owner 7 now asks for another file. The new system takes its place, while the old one stays
    // in the count because two loads still hold it.
    BonesSystem* other = cache.LoadById(7, {BonesFixtureGamePath("figure-3.8.json")});
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, held);
    EXPECT_EQ(cache.GetSystemCount(), 2u);
    // The old holders go on using theirs.
    held->SetInstanceTime(instance, 0.5f, true);
    // The body covers -10 to 10 across and -5 to 5 down, and the flag reaches 18 above the bone,
    // so the height is 18 + 5 = 23. The flag's shift by 5 at half time keeps it within the body's
    // width.
    EXPECT_EQ(Box(held->GetBounds(instance)), (std::vector<int32_t>{-10, -18, 20, 23}));
    cache.Release(held);
    EXPECT_EQ(cache.GetSystemCount(), 2u);
    cache.Release(held);
    EXPECT_EQ(cache.GetSystemCount(), 1u);
    // The owner's entry is the replacement now, so the same request finds it and adds a use, which
    // is why two releases follow.
    EXPECT_EQ(cache.LoadById(7, {BonesFixtureGamePath("figure-3.8.json")}), other);
    cache.Release(other);
    cache.Release(other);
    EXPECT_EQ(cache.GetSystemCount(), 0u);
    // An empty list and a list without a readable file both give null and no system.
    EXPECT_EQ(cache.LoadById(8, {}), nullptr);
    EXPECT_EQ(cache.LoadById(8, {BonesFixtureGamePath("missing.json")}), nullptr);
}

TEST(BonesSystemCacheTest, AtlasesAreFoundBesideTheFileOrInThePackedMember) {
    BonesSystemCache cache;
    BonesSystem* beside = cache.LoadByPath(BonesFixtureGamePath("figure-4x.json"));
    ASSERT_NE(beside, nullptr);
    auto* body = dynamic_cast<spine::RegionAttachment*>(SlotAttachment(beside, "body"));
    ASSERT_TRUE(body && body->atlasRegion);
    EXPECT_EQ(PicturePathOf(body->atlasRegion->page->getRendererObject()),
              BonesFixtureGamePath("figure.png"));
    cache.Release(beside);

    // Packed: the JSON, 0x01 and the atlas in one member.
    SetContainerMode(true);
    const std::string packed =
        ReadBonesFixture("figure-3.8.json") + '\x01' + ReadBonesFixture("figure-3.8.atlas");
    // The mode matters while loading, when the text is split at the 0x01 byte. It is reset before
    // the assertions, since a failing ASSERT leaves the test at once and would keep it on for the
    // tests after it.
    auto system = LoadBonesText(packed);
    SetContainerMode(false);
    auto* flag = dynamic_cast<spine::MeshAttachment*>(SlotAttachment(system.get(), "flag"));
    ASSERT_TRUE(flag && flag->atlasRegion);
    EXPECT_EQ(PicturePathOf(flag->atlasRegion->page->getRendererObject()),
              BonesFixtureGamePath("figure.png"));
}

TEST(BonesSystemCacheTest, WithoutAnAtlasEveryAttachmentHasAPictureOfItsOwn) {
    BonesSystemCache cache;
    BonesSystem* system = cache.LoadByPath(BonesFixtureGamePath("limb.json"));
    ASSERT_NE(system, nullptr);
    spine::Attachment* limb = SlotAttachment(system, "limb");
    spine::Attachment* tip = SlotAttachment(system, "tip");
    ASSERT_TRUE(limb && tip);
    // In this mode the record hangs on the attachment itself, not on a page, and its path is the
    // attachment's name with .png in the skeleton's folder.
    EXPECT_EQ(PicturePathOf(limb->getRendererObject()), BonesFixtureGamePath("limb.png"));
    EXPECT_EQ(PicturePathOf(tip->getRendererObject()), BonesFixtureGamePath("tip.png"));
    cache.Release(system);

    // A packed member without 0x01 holds only the JSON: loader mode.
    SetContainerMode(true);
    auto packed = LoadBonesText(ReadBonesFixture("limb.json"));
    SetContainerMode(false);
    EXPECT_NE(SlotAttachment(packed.get(), "limb")->getRendererObject(), nullptr);
}

// A packed game: the 3.8 figure with its atlas after 0x01 in one member, the limb without an
// atlas, and their pictures, read through the game's container.
TEST(BonesSystemCacheTest, PackedMembersCarryTheirAtlasOrLoadPicturesPerAttachment) {
    TempFolder folder;
    TComposedFile writer;
    writer.InitWriterKind(-1, TComposedFile::KindHashed, true);
    const std::pair<const char16_t*, std::string> members[] = {
        {u"models\\figure.json",
         ReadBonesFixture("figure-3.8.json") + '\x01' + ReadBonesFixture("figure-3.8.atlas")},
        {u"models\\figure.png", ReadBonesFixture("figure.png")},
        {u"models\\limb.json", ReadBonesFixture("limb.json")},
        {u"models\\limb.png", ReadBonesFixture("limb.png")},
    };
    // Sized once and never grown, so the addresses given to AddData stay valid until Write has
    // run.
    std::vector<TMemoryBuffer> buffers(std::size(members));
    for (size_t i = 0; i < buffers.size(); ++i) {
        buffers[i].Append(members[i].second.data(), members[i].second.size());
        wxString memberPath;
        ASSERT_TRUE(writer.AddData(&buffers[i], members[i].first, memberPath, 0));
    }
    ASSERT_TRUE(writer.Write(true, folder.Engine("Main.qel"), u"pw", nullptr, nullptr, nullptr));
    ASSERT_TRUE(OpenGameContainer(folder.Engine("Main.qel"), u"pw"));
    // The test has not set the mode itself: opening the container is what turns it on.
    ASSERT_TRUE(IsContainerMode());

    BonesSystemCache cache;
    BonesSystem* figure = cache.LoadByPath(u"models\\figure.json");
    ASSERT_NE(figure, nullptr);
    EXPECT_GE(figure->StartAnimation("wave", true), 0);
    auto* flag = dynamic_cast<spine::MeshAttachment*>(SlotAttachment(figure, "flag"));
    ASSERT_TRUE(flag && flag->atlasRegion);
    const wxString page = PicturePathOf(flag->atlasRegion->page->getRendererObject());
    EXPECT_EQ(page, u"models\\figure.png");
    // The path built from the atlas must also be one under which the container finds the member,
    // or the picture could not be read later.
    EXPECT_TRUE(GameFileExists(page));

    BonesSystem* limb = cache.LoadByPath(u"models\\limb.json");
    ASSERT_NE(limb, nullptr);
    const wxString picture = PicturePathOf(SlotAttachment(limb, "limb")->getRendererObject());
    EXPECT_EQ(picture, u"models\\limb.png");
    EXPECT_TRUE(GameFileExists(picture));
    cache.Release(figure);
    cache.Release(limb);

    // The opened container and the mode are both global, so they are put back for the tests that
    // follow and read plain files.
    TComposedFile::ClearMainTable();
    SetContainerMode(false);
}

} // namespace
