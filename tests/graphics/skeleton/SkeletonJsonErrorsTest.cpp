// Malformed, truncated and hostile skeleton files: each is refused whole with a message that
// names what is wrong, and nothing of it stays allocated.
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"

namespace {

// A skeleton of two bones and one slot, with the case's text in place of the marker.
std::string WithSkeleton(const std::string& rest) {
    // The rest goes inside the root object, so it is empty or starts with a comma. Indices follow
    // the order here: root is bone 0 and b is bone 1, s is slot 0 and t is slot 1. The draw order
    // cases count on these two slots: s moved by 2 lands on 2 and t moved by -2 lands on -1, both
    // outside 0 to 1, while s moved by 1 and t by 0 both claim place 1.
    return R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
              "slots": [{"name": "s", "bone": "b"}, {"name": "t", "bone": "root"}])" +
           rest + "}";
}

// Puts a mesh m on slot s from two JSON arrays given as text. The three uv pairs set its vertex
// count to 3. Six vertex numbers are plain x, y pairs; a longer list is weighted, each vertex
// giving a bone count and then bone, x, y and weight for each bone. So 1, 7, 0,0,1 is a vertex
// bound to bone 7, which the two-bone skeleton lacks. Three such vertices take 15 numbers: with 10
// the third is missing, with 16 one number is left over.
std::string MeshSkin(const std::string& vertices, const std::string& triangles) {
    return R"(, "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 0,1],
              "vertices": )" +
           vertices + R"(, "triangles": )" + triangles + "}}}}]";
}

// A valid unweighted mesh for cases whose fault lies in the animation. It has 6 numbers to deform,
// so a key at offset 5 with 2 values would end at 7 and is out of range.
const std::string plainMesh = MeshSkin("[0,0, 1,0, 0,1]", "[0,1,2]");

// A region of three frames keyed by one sequence key.
std::string SequenceSkin(const std::string& key) {
    // The key is a whole JSON object. The attachment r gives no type and is read as a region. Its
    // count of 3 allows indices 0 to 2, so the cases try 3 and -1, just outside both ends.
    return R"(, "skins": [{"name": "default", "attachments": {"s": {"r": {"sequence": {"count": 3}}}}}],
              "animations": {"a": {"attachments": {"default": {"s": {"r": {"sequence": [)" +
           key + "]}}}}}}";
}

// An input and the full message expected for it. The text is compared exactly, so rewording a
// message in the reader means changing it here too.
struct ErrorCase {
    std::string json;
    std::string error;
};

TEST(SkeletonJsonErrors, EveryFaultIsRefusedWithItsMessage) {
    // An input should break one rule only, because a second fault could be reported in place of
    // the intended one. Some values sit at a limit: the text cut after the opening bracket of
    // bones is 11 characters long, so offset 11 is its end, and 1e39 is valid JSON but beyond the
    // largest float, about 3.4e38. Linked meshes point at each other or at themselves, where
    // following parents unchecked would never end. The vertexCount of 2000000000 comes with just
    // two numbers, so believing it would ask for a huge allocation.
    const ErrorCase cases[] = {
        {"", "skeleton: empty file"},
        {R"({"bones": [)", "skeleton: invalid JSON at offset 11: Invalid value."},
        {"[1, 2]", "skeleton: the root is not an object"},
        {R"({"bones": []})", "skeleton: the file has no bones"},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nope"}]})",
         "skeleton: parent bone 'nope' not found for bone 'a'"},
        {R"({"bones": [{"name": "a", "parent": "a"}]})", "skeleton: parent bone 'a' not found for bone 'a'"},
        {R"({"bones": [{"name": "root", "x": "1"}]})", "skeleton: 'x' of bone 'root' is not a number"},
        {R"({"bones": [{"name": "root", "x": 1e39}]})", "skeleton: 'x' of bone 'root' is out of range"},
        {R"({"bones": [{"name": "root", "transform": "wobbly"}]})",
         "skeleton: unknown transform mode 'wobbly' for bone 'root'"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nope"}]})",
         "skeleton: bone 'nope' not found for slot 's'"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "ff00"}]})",
         "skeleton: 'color' of slot 's' is not a colour of 8 hexadecimal digits"},
        {WithSkeleton(R"(, "skins": [{"name": "default", "attachments": {"s": {"x": {"type": "x"}}}}])"),
         "skeleton: unknown attachment type 'x' in slot 's'"},
        {WithSkeleton(R"(, "skins": [{"name": "default", "attachments": {"nope": {}}}])"),
         "skeleton: slot 'nope' not found for skin 'default'"},
        {WithSkeleton(MeshSkin("[1, 7, 0,0,1, 1, 0, 1,0,1, 1, 1, 0,1,1]", "[0,1,2]")),
         "skeleton: bone index 7 out of range in attachment 'm' in slot 's'"},
        {WithSkeleton(MeshSkin("[1, -1, 0,0,1, 1, 0, 1,0,1, 1, 1, 0,1,1]", "[0,1,2]")),
         "skeleton: bone index -1 out of range in attachment 'm' in slot 's'"},
        {WithSkeleton(MeshSkin("[1, 0, 0,0,1, 1, 0, 1,0,1, 9, 1, 0,1,1]", "[0,1,2]")),
         "skeleton: the weighted vertices of attachment 'm' in slot 's' are malformed"},
        {WithSkeleton(MeshSkin("[1, 0, 0,0,1, 1, 0, 1,0,1]", "[0,1,2]")),
         "skeleton: the weighted vertices of attachment 'm' in slot 's' are malformed"},
        {WithSkeleton(MeshSkin("[1, 0, 0,0,1, 1, 0, 1,0,1, 1, 1, 0,1,1, 5]", "[0,1,2]")),
         "skeleton: the vertices of attachment 'm' in slot 's' do not match its vertex count"},
        {WithSkeleton(MeshSkin("[0,0, 1,0, 0,1]", "[0,1,3]")),
         "skeleton: triangle index 3 out of range in attachment 'm' in slot 's'"},
        {WithSkeleton(MeshSkin("[0,0, 1,0, 0,1]", "[0,1]")),
         "skeleton: attachment 'm' in slot 's' needs three indices per triangle"},
        {WithSkeleton(
             R"(, "skins": [{"name": "default", "attachments": {"s": {"b": {"type": "boundingbox", "vertexCount": 2000000000, "vertices": [0,0]}}}}])"),
         "skeleton: 'vertexCount' of attachment 'b' in slot 's' does not match its vertices"},
        {WithSkeleton(
             R"(, "skins": [{"name": "default", "attachments": {"s": {"l": {"type": "linkedmesh", "parent": "nope"}}}}])"),
         "skeleton: parent mesh 'nope' not found for linked mesh 'l'"},
        {WithSkeleton(
             R"(, "skins": [{"name": "default", "attachments": {"s": {"l1": {"type": "linkedmesh", "parent": "l2"},
                          "l2": {"type": "linkedmesh", "parent": "l1"}}}}])"),
         "skeleton: linked mesh 'l1' is linked in a cycle"},
        {WithSkeleton(
             R"(, "skins": [{"name": "default", "attachments": {"s": {"l": {"type": "linkedmesh", "parent": "l"}}}}])"),
         "skeleton: linked mesh 'l' is linked in a cycle"},
        {WithSkeleton(R"(, "animations": {"a": {"bones": {"b": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"),
         "skeleton: keys out of time order in rotate timeline of bone 'b' in animation 'a'"},
        {WithSkeleton(
             R"(, "animations": {"a": {"bones": {"b": {"rotate": [{"curve": [1e39, 0, 1, 1]}, {"time": 1}]}}}})"),
         "skeleton: the curve of rotate timeline of bone 'b' in animation 'a' is out of range"},
        {WithSkeleton(
             R"(, "animations": {"a": {"bones": {"b": {"rotate": [{"curve": [0.5]}, {"time": 1}]}}}})"),
         "skeleton: the curve of rotate timeline of bone 'b' in animation 'a' has too few values"},
        {WithSkeleton(R"(, "animations": {"a": {"bones": {"b": {"wiggle": []}}}})"),
         "skeleton: unknown timeline type 'wiggle' for bone 'b' in animation 'a'"},
        {WithSkeleton(R"(, "animations": {"a": {"bones": {"nope": {}}}})"),
         "skeleton: bone 'nope' not found for animation 'a'"},
        {WithSkeleton(
             plainMesh +
             R"(, "animations": {"a": {"attachments": {"default": {"s": {"m": {"deform": [{"offset": 5, "vertices": [1, 2]}]}}}}}})"),
         "skeleton: deform key out of range in deform timeline of attachment 'm' in animation 'a'"},
        {WithSkeleton(
             plainMesh +
             R"(, "animations": {"a": {"attachments": {"default": {"s": {"m": {"deform": [{"offset": -1, "vertices": [1]}]}}}}}})"),
         "skeleton: deform key out of range in deform timeline of attachment 'm' in animation 'a'"},
        {WithSkeleton(R"(, "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 2}]}]}})"),
         "skeleton: draw order offset out of range for slot 's' in the draw order of animation 'a'"},
        {WithSkeleton(
             R"(, "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "t", "offset": -2}]}]}})"),
         "skeleton: draw order offset out of range for slot 't' in the draw order of animation 'a'"},
        {WithSkeleton(
             R"(, "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 1}, {"slot": "t", "offset": 0}]}]}})"),
         "skeleton: draw order offset out of range for slot 't' in the draw order of animation 'a'"},
        {WithSkeleton(R"(, "animations": {"a": {"events": [{"name": "nope"}]}})"),
         "skeleton: event 'nope' not found for the events of animation 'a'"},
        {WithSkeleton(R"(, "ik": [{"name": "k", "bones": ["root", "b", "root"], "target": "b"}])"),
         "skeleton: ik constraint 'k' must have one or two bones"},
        {R"({"bones": [{"name": "root", "skin": 1}]})",
         "skeleton: 'skin' of bone 'root' is not true or false"},
        {WithSkeleton(R"(, "ik": [{"name": "k", "bones": ["b"], "target": "root", "softness": -1}])"),
         "skeleton: 'softness' of ik constraint 'k' is negative"},
        {WithSkeleton(R"(, "skins": [{"name": "s2", "bones": ["nope"]}])"),
         "skeleton: bone 'nope' not found for skin 's2'"},
        {WithSkeleton(R"(, "skins": [{"name": "s2", "ik": ["nope"]}])"),
         "skeleton: ik constraint 'nope' not found for skin 's2'"},
        {WithSkeleton(R"(, "skins": [{"name": "s2", "transform": [3]}])"),
         "skeleton: a transform constraint name of skin 's2' is not a text"},
        {WithSkeleton(R"(, "skins": [{"name": "s2", "path": ["nope"]}])"),
         "skeleton: path constraint 'nope' not found for skin 's2'"},
        {WithSkeleton(R"(, "animations": {"a": {"ik": {"nope": []}}})"),
         "skeleton: ik constraint 'nope' not found for animation 'a'"},
        {WithSkeleton(R"(, "animations": {"a": {"transform": {"nope": []}}})"),
         "skeleton: transform constraint 'nope' not found for animation 'a'"},
        {WithSkeleton(R"(, "ik": [{"name": "k", "bones": ["b"], "target": "root"}],
              "animations": {"a": {"ik": {"k": [{"time": 1}, {"time": 0}]}}})"),
         "skeleton: keys out of time order in timeline of ik constraint 'k' in animation 'a'"},
        {WithSkeleton(R"(, "ik": [{"name": "k", "bones": ["b"], "target": "root"}],
              "animations": {"a": {"ik": {"k": [{"curve": [0, 0, 1, 1]}, {"time": 1}]}}})"),
         "skeleton: the curve of timeline of ik constraint 'k' in animation 'a' has too few values"},
        {WithSkeleton(R"(, "ik": [{"name": "k", "bones": ["b"], "target": "root"}],
              "animations": {"a": {"ik": {"k": [{"softness": -2}]}}})"),
         "skeleton: 'softness' of a key of timeline of ik constraint 'k' in animation 'a' is negative"},
        {WithSkeleton(R"(, "transform": [{"name": "t", "bones": ["b"], "target": "root"}],
              "animations": {"a": {"transform": {"t": [{"mixX": "1"}]}}})"),
         "skeleton: 'mixX' of a key of timeline of transform constraint 't' in animation 'a' is not a "
         "number"},
        {WithSkeleton(R"(, "animations": {"a": {"ik": []}})"),
         "skeleton: 'ik' of animation 'a' is not an object"},
        {WithSkeleton(R"(, "path": [{"name": "p", "bones": ["b"], "target": "nope"}])"),
         "skeleton: slot 'nope' not found for path constraint 'p'"},
        {WithSkeleton(R"(, "path": [{"name": "p", "bones": ["b"], "target": "s", "spacingMode": "wide"}])"),
         "skeleton: unknown spacing mode 'wide' for path constraint 'p'"},
        {WithSkeleton(
             R"(, "path": [{"name": "p", "bones": ["b"], "target": "s", "positionMode": "middle"}])"),
         "skeleton: unknown position mode 'middle' for path constraint 'p'"},
        {WithSkeleton(R"(, "path": [{"name": "p", "bones": ["b"], "target": "s", "rotateMode": "spin"}])"),
         "skeleton: unknown rotate mode 'spin' for path constraint 'p'"},
        {WithSkeleton(R"(, "path": [{"name": "p", "bones": ["b"], "target": "s"}],
              "animations": {"a": {"path": {"p": {"wobble": []}}}})"),
         "skeleton: unknown timeline type 'wobble' for path constraint 'p' in animation 'a'"},
        {WithSkeleton(R"(, "path": [{"name": "p", "bones": ["b"], "target": "s"}],
              "animations": {"a": {"path": {"p": {"mix": [{"time": 2}, {"time": 1}]}}}})"),
         "skeleton: keys out of time order in mix timeline of path constraint 'p' in animation 'a'"},
        {WithSkeleton(R"(, "animations": {"a": {"path": {"nope": {}}}})"),
         "skeleton: path constraint 'nope' not found for animation 'a'"},
        {WithSkeleton(SequenceSkin(R"({"mode": "wobble"})")),
         "skeleton: unknown sequence mode 'wobble' for sequence timeline of attachment 'r' in animation 'a'"},
        {WithSkeleton(SequenceSkin(R"({"index": 3})")),
         "skeleton: sequence index out of range in sequence timeline of attachment 'r' in animation 'a'"},
        {WithSkeleton(SequenceSkin(R"({"index": -1})")),
         "skeleton: sequence index out of range in sequence timeline of attachment 'r' in animation 'a'"},
        {WithSkeleton(SequenceSkin(R"({"mode": "loop", "delay": -1})")),
         "skeleton: 'delay' of a key of sequence timeline of attachment 'r' in animation 'a' is negative"},
        {WithSkeleton(
             plainMesh +
             R"(, "animations": {"a": {"attachments": {"default": {"s": {"m": {"sequence": [{}]}}}}}})"),
         "skeleton: attachment 'm' has no sequence for sequence timeline of attachment 'm' in animation 'a'"},
        {WithSkeleton(
             plainMesh +
             R"(, "animations": {"a": {"attachments": {"default": {"s": {"nope": {"sequence": [{}]}}}}}})"),
         "skeleton: attachment 'nope' not found for the deforms of animation 'a'"},
    };
    for (const ErrorCase& c : cases) {
        // A new loader and reader for each case keep one case's error from reaching the next.
        PlainAttachmentLoader loader;
        spine::SkeletonJson reader(loader);
        // EXPECT lets the remaining cases run after a failure, and the JSON is printed to tell
        // which case failed.
        EXPECT_EQ(reader.readSkeletonData(c.json.c_str()), nullptr) << c.json;
        EXPECT_EQ(reader.getError(), c.error) << c.json;
    }
}

// The counterpart of the table: the shared skeleton and mesh read without error, so the refusals
// built on them come from what the case adds. If this test fails too, start here.
TEST(SkeletonJsonErrors, TheSmallSkeletonItselfReads) {
    PlainAttachmentLoader loader;
    spine::SkeletonJson reader(loader);
    const auto data = reader.readSkeletonData(WithSkeleton(plainMesh).c_str());
    ASSERT_TRUE(data) << reader.getError();
    EXPECT_EQ(reader.getError(), "");
}

// Reads the same text that succeeds with PlainAttachmentLoader, this time through an atlas. The
// mesh gives no path, so its own name m is looked up, and the fixture atlas has no such region.
// One missing picture refuses the whole skeleton instead of leaving the mesh out.
TEST(SkeletonJsonErrors, AMissingAtlasRegionRefusesTheSkeleton) {
    const std::string atlasText = ReadSkeletonFixture("chain-new.atlas");
    const spine::Atlas atlas(atlasText.data(), atlasText.size(), "");
    spine::SkeletonJson reader(atlas);
    EXPECT_EQ(reader.readSkeletonData(WithSkeleton(plainMesh).c_str()), nullptr);
    EXPECT_EQ(reader.getError(), "skeleton: region 'm' not found in atlas for mesh attachment 'm'");
}

// A loader that refuses with a reason once, then leaves region attachments out without one.
class SkippingLoader : public PlainAttachmentLoader {
public:
    // Returns null whether or not refuse is set; only the reason differs. Meshes still come from
    // the base class.
    std::unique_ptr<spine::RegionAttachment> newRegionAttachment(spine::Skin&, const std::string&,
                                                                 const std::string&,
                                                                 const spine::Sequence*) override {
        // A null with error_ set makes the reader refuse the file, while a null without it only
        // drops the attachment. Nothing in this class clears error_, so the second read succeeds
        // only if the old reason is dropped between reads.
        if (refuse) error_ = "skeleton: no picture";
        return nullptr;
    }
    bool refuse = true;
};

// Reads the same text twice with one loader and one reader, since a reason left over from the
// first read would only show in a second.
TEST(SkeletonJsonErrors, ALoadersReasonHoldsOnlyForTheReadThatGaveIt) {
    const std::string text = ReadSkeletonFixture("chain-4x.json");
    SkippingLoader loader;
    spine::SkeletonJson reader(loader);
    EXPECT_EQ(reader.readSkeletonData(text.c_str()), nullptr);
    EXPECT_EQ(reader.getError(), "skeleton: no picture");
    loader.refuse = false;
    const auto data = reader.readSkeletonData(text.c_str());
    ASSERT_TRUE(data) << reader.getError();
    EXPECT_EQ(data->defaultSkin->getAttachment(0, "body"), nullptr); // left out
}

// Cuts the file at lengths 0, 7, 14 and so on, and expects each piece to be refused with a
// message. One reader serves them all, so the whole-file read at the end also shows that refusals
// do not spoil a later read. It catches an empty fixture too, for which the loop would not run.
TEST(SkeletonJsonErrors, EveryTruncationOfAValidFileIsHandled) {
    const std::string text = ReadSkeletonFixture("chain-4x.json");
    PlainAttachmentLoader loader;
    spine::SkeletonJson reader(loader);
    // The strict comparison leaves out the full length, which must succeed. If the fixture ended
    // in white space, a cut there would leave complete JSON and fail this test, so mind the end of
    // the file when editing it.
    for (size_t length = 0; length < text.size(); length += 7) {
        // The length matters here: the rest of the file lies right behind the cut, so a reader
        // running past it would find valid text and succeed.
        EXPECT_EQ(reader.readSkeletonData(text.data(), length), nullptr) << length;
        EXPECT_FALSE(reader.getError().empty());
    }
    EXPECT_TRUE(reader.readSkeletonData(text.data(), text.size())) << reader.getError();
}

TEST(SkeletonJsonErrors, DeepNestingAndHugeExpansionsAreRefusedWithoutExhaustingMemory) {
    PlainAttachmentLoader loader;
    spine::SkeletonJson reader(loader);
    // The brackets balance, so the JSON is well formed and depth is what stops it. Offsets 0 to
    // 255 hold the 256 levels let through; the bracket at offset 256 is the first refused. Without
    // a limit, a recursive parser could run out of stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(reader.readSkeletonData(deep.c_str()), nullptr);
    EXPECT_EQ(reader.getError(), "skeleton: invalid JSON at offset 256: nested too deep");

    // A mesh of 60000 vertices and many short deform keys would expand to billions of values.
    std::string uvs, keys;
    // JSON allows no trailing comma, so the last pair is added after the loop. That makes 60001
    // pairs, or 120002 numbers.
    for (int i = 0; i < 60000; ++i)
        uvs += "0,0,";
    uvs += "0,0";
    // Makes 5001 keys in the same way. An empty key is a few characters in the file but stands for
    // a full set of vertex values once read.
    for (int i = 0; i < 5000; ++i)
        keys += "{},";
    keys += "{}";
    // The same list serves as uvs and vertices, and equal lengths make the mesh unweighted. The
    // empty triangle list meets the rule of three indices per triangle, so the read gets as far as
    // the deform keys.
    const std::string json = WithSkeleton(
        R"(, "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "uvs": [)" + uvs +
        "], \"vertices\": [" + uvs + R"(], "triangles": []}}}}],
        "animations": {"a": {"attachments": {"default": {"s": {"m": {"deform": [)" +
        keys + "]}}}}}}");
    EXPECT_EQ(reader.readSkeletonData(json.c_str()), nullptr);
    EXPECT_EQ(reader.getError(),
              "skeleton: too much data in deform timeline of attachment 'm' in animation 'a'");

    // Every event key copies its event's text.
    std::string eventKeys;
    // 40 keys here and one without a comma below make 41.
    for (int i = 0; i < 40; ++i)
        eventKeys += R"({"name": "e"},)";
    eventKeys += R"({"name": "e"})";
    // The event's text is 1 << 20 characters, or 1 MiB, and stands once in the file. Copied for 41
    // keys it would take 41 MiB, from an input of little more than 1 MiB.
    const std::string events = WithSkeleton(R"(, "events": {"e": {"string": ")" + std::string(1 << 20, 'x') +
                                            R"("}}, "animations": {"a": {"events": [)" + eventKeys + "]}}");
    EXPECT_EQ(reader.readSkeletonData(events.c_str()), nullptr);
    EXPECT_EQ(reader.getError(), "skeleton: too much data in the events of animation 'a'");
}

} // namespace
