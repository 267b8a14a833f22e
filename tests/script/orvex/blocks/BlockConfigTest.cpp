// The stored form of visual blocks: the configuration text with its quote swap written byte for
// byte, texts with apostrophes, double quotes and backslashes read back, float defaults, link
// lists (one entry per block, positions that move when a block is deleted), several block
// objects, blocks without connections, and the configuration reader's fuzz corpus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "tests/platform/CorpusReplay.h"
#include "tests/script/orvex/blocks/fuzz/FuzzBlockConfig.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/platform/DeepJson.h"

namespace {

// Gives each test a container with four empty blocks in the shared demo game. The game outlives
// the test, so whatever SetUp creates must be deleted again.
class BlockConfig : public testing::Test {
protected:
    void SetUp() override {
        TQuelvarineGame& game = DemoLibrary::Game();
        container_ = game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
        for (TQelObjRef& block : blocks_)
            block = game.CreateObject(TableId::Blocks, container_, XmlId::BlockContainerBlocks, false);
    }
    void TearDown() override {
        // A test may have deleted a block itself, as the link test does with the second one, so
        // only references still set are deleted. The container goes last, after the blocks created
        // in it.
        for (TQelObjRef& block : blocks_)
            if (block.IsSet()) block.DeleteObject();
        container_.DeleteObject();
    }

    // The order matters: a stored 't' is a position in this list. With Links({1, 2}), 't':0 means
    // blocks_[1] and 't':1 means blocks_[2].
    std::vector<TQelObjRef> Links(std::initializer_list<int> which) const {
        std::vector<TQelObjRef> links;
        for (int i : which)
            links.push_back(blocks_[i]);
        return links;
    }

    // The text alone does not name the linked blocks. Their ids come out in a list beside it,
    // which a test can ask for through the second parameter.
    static std::string Written(const BlockInfo& block, std::vector<TObjectId>* ids = nullptr) {
        std::string text;
        std::vector<TObjectId> links;
        block.WriteConfig(text, links);
        if (ids) *ids = links;
        return text;
    }

    TQelObjRef container_;
    TQelObjRef blocks_[4];
};

// The input link joins pin 0 to pin 0 of the first block, the output link joins pin 0 to pin 3 of
// the second. Pin 1 stays unconnected and gets a default whose apostrophe needs escaping in the
// stored form.
BlockInfo StringJoinOfTwo(const TQelObjRef& first, const TQelObjRef& second) {
    BlockInfo block;
    block.kind = BlockStringJoin;
    block.count = 2;
    block.BuildPins();
    block.inputConnections.push_back(BlockConnection{0, first, 0, 0});
    block.outputConnections.push_back(BlockConnection{0, second, 3, 0});
    block.GetDefault(1)->value.text = "it's";
    return block;
}

TEST_F(BlockConfig, AStringJoinIsStoredByteForByte) {
    // In a link, 'i' is the block's own pin, 't' the position of the other block in the id list
    // and 'ti' the pin over there. In a default, 't' is the kind of the value instead, here 11 for
    // a string. The second block is at position 1 and is reached at pin 3, hence 't':1,'ti':3.
    const char* stored = "[{'count':2,'ic':[{'i':0,'t':0,'ti':0}],'oc':[{'i':0,'t':1,'ti':3}],"
                         "'df':[{'i':1,'t':11,'v':'it\\'s'}]}]";
    std::vector<TObjectId> ids;
    EXPECT_EQ(Written(StringJoinOfTwo(blocks_[0], blocks_[1]), &ids), stored);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], blocks_[0].GetId());
    EXPECT_EQ(ids[1], blocks_[1].GetId());

    BlockInfo read;
    read.kind = BlockStringJoin;
    read.ReadConfig(stored, Links({0, 1}));
    EXPECT_EQ(read.count, 2);
    // The pins are there without a call of BuildPins, since reading the configuration builds them
    // from the kind and the count just read.
    EXPECT_EQ(read.InputCount(), 2);
    ASSERT_EQ(read.inputConnections.size(), 1u);
    EXPECT_EQ(read.outputConnections.at(0).other, blocks_[1]);
    EXPECT_EQ(read.outputConnections.at(0).otherPin, 3);
    ASSERT_NE(read.FindDefault(1), nullptr);
    EXPECT_EQ(read.FindDefault(1)->value.text, "it's");
    EXPECT_EQ(Written(read), stored);
}

TEST_F(BlockConfig, QuotesAndBackslashesRoundTrip) {
    // The mixed cases put backslashes next to quotes and at the end of the text, where an escape
    // handled in the wrong order would swallow a neighbour or the closing quote.
    for (const char* text : {"it's", "say \"hi\"", "ends in \\", "\\'", "two \\\\", "'\"'\\", "\xc3\xa9\n\t"}) {
        BlockInfo block;
        block.kind = BlockComment;
        block.funcText = text;
        block.classText = text;
        const std::string stored = Written(block);
        // The apostrophe delimits strings in the stored form, so even a text that contains double
        // quotes must be written without a bare one.
        EXPECT_EQ(stored.find('"'), std::string::npos) << stored;
        BlockInfo read;
        read.kind = BlockComment;
        read.ReadConfig(stored, {});
        EXPECT_EQ(read.funcText, text) << stored;
        EXPECT_EQ(read.classText, text) << stored;
    }
    // A text written by the older rule, with its double quote turned into an apostrophe.
    BlockInfo old;
    old.kind = BlockComment;
    old.ReadConfig("[{'func':'say \\'hi\\'','ic':[],'oc':[],'df':[]}]", {});
    EXPECT_EQ(old.funcText, "say 'hi'");
}

TEST_F(BlockConfig, AFloatDefaultIsTheNearestDouble) {
    BlockInfo block;
    block.kind = BlockVariableRead;
    block.defaults.push_back(CreateBlockDefault(0, TypeKind::Float));
    block.defaults[0]->value.floatValue = 0.1f;
    const std::string stored = Written(block);
    // 0.1f has no exact decimal counterpart of that length: widened to a double it is
    // 0.10000000149011612. Writing those digits, not "0.1", lets the value narrow back to the very
    // same float.
    EXPECT_NE(stored.find("'v':0.10000000149011612"), std::string::npos) << stored;
    BlockInfo read;
    read.ReadConfig(stored, {});
    ASSERT_EQ(read.defaults.size(), 1u);
    // The stored 't' becomes the value's kind: 7 is a float, 8 a double, 4 a bool.
    EXPECT_EQ(read.defaults[0]->value.kind, 7);
    EXPECT_EQ(read.defaults[0]->value.floatValue, 0.1f);
    // Whole doubles keep their ".0"; bools are 1 or 0.
    block.defaults[0]->value.kind = 8;
    block.defaults[0]->value.doubleValue = 2;
    block.defaults.push_back(CreateBlockDefault(1, TypeKind::Bool));
    block.defaults[1]->value.boolValue = true;
    EXPECT_NE(Written(block).find("{'i':0,'t':8,'v':2.0},{'i':1,'t':4,'v':1}"), std::string::npos);
}

TEST_F(BlockConfig, LinksListEachBlockOnceAndMoveWhenOneIsDeleted) {
    BlockInfo block;
    block.kind = BlockIf;
    block.BuildPins();
    block.inputConnections.push_back(BlockConnection{1, blocks_[1], 0, 0});
    block.outputConnections.push_back(BlockConnection{1, blocks_[2], 0, 0});
    block.outputConnections.push_back(BlockConnection{2, blocks_[1], 0, 0});
    // A connection to no block is still written, with 't':-1, but adds no id to the list.
    block.outputConnections.push_back(BlockConnection{0, TQelObjRef(), 0, 0});
    std::vector<TObjectId> ids;
    const std::string stored = Written(block, &ids);
    // The inputs are listed first, so blocks_[1] takes position 0 and blocks_[2] position 1. The
    // output at pin 2 leads to blocks_[1] again and reuses position 0, which leaves two ids for
    // three linked connections.
    EXPECT_NE(stored.find("'oc':[{'i':1,'t':1,'ti':0},{'i':2,'t':0,'ti':0},{'i':0,'t':-1,'ti':0}]"),
              std::string::npos)
        << stored;
    ASSERT_EQ(ids.size(), 2u);

    TQelObjRef& owner = blocks_[0];
    // A block object keeps its kind, its configuration text and its links in three separate
    // fields, and LoadFromObject puts them together. The links must match the ids written with the
    // text, or the positions point to other blocks.
    owner.SetInt(XmlId::BlockType, BlockIf, 0);
    owner.SetString(XmlId::BlockConfig, TUtf8String(stored.c_str()), 0);
    owner.SetLinks(XmlId::BlockLinks, Links({1, 2}), false);
    BlockInfo loaded;
    loaded.LoadFromObject(owner);
    EXPECT_EQ(loaded.kind, BlockIf);
    EXPECT_EQ(loaded.inputConnections.size(), 1u);
    // Three outputs were written, but the one with 't':-1 does not come back.
    EXPECT_EQ(loaded.outputConnections.size(), 2u);

    // The first linked block goes: the second moves up into its place, what was beyond is dropped.
    blocks_[1].DeleteObject();
    loaded.LoadFromObject(owner);
    // The text is unchanged while the list now holds blocks_[2] alone. The input with 't':0
    // therefore leads to blocks_[2], the output at pin 1 with 't':1 is out of range and dropped,
    // and the output at pin 2 with 't':0 stays.
    ASSERT_EQ(loaded.inputConnections.size(), 1u);
    EXPECT_EQ(loaded.inputConnections[0].other, blocks_[2]);
    ASSERT_EQ(loaded.outputConnections.size(), 1u);
    EXPECT_EQ(loaded.outputConnections[0].pin, 2);
}

TEST_F(BlockConfig, EveryBlockObjectIsReadAndTheLastWins) {
    BlockInfo block;
    block.kind = BlockMakeArray;
    block.ReadConfig("[{'class':'int[]','count':3,'ic':[],'df':[{'i':0,'t':5,'v':7}]},"
                     "{'class':'string[]','ic':[{'i':0,'t':0,'ti':2}]}]",
                     Links({3}));
    EXPECT_EQ(block.classText, "string[]");
    // The second object has no 'count', which sets the count back to 0 rather than keeping the 3
    // of the first. An array block still has one input at count 0. The default of the first object
    // is gone as well.
    EXPECT_EQ(block.count, 0);
    EXPECT_EQ(block.InputCount(), 1);
    EXPECT_EQ(block.inputConnections.size(), 1u);
    EXPECT_TRUE(block.defaults.empty());
    // Without "ic" the connections and defaults stay, whatever else the object has.
    block.defaults.push_back(CreateBlockDefault(0, TypeKind::String));
    block.ReadConfig("[{'class':'int[]','oc':[{'i':0,'t':0,'ti':0}],'df':[]}]", Links({3}));
    EXPECT_EQ(block.inputConnections.size(), 1u);
    // The link in 'oc' is not read either: a missing 'ic' skips all three lists, while the class
    // text is still taken.
    EXPECT_TRUE(block.outputConnections.empty());
    EXPECT_EQ(block.defaults.size(), 1u);
    EXPECT_EQ(block.classText, "int[]");
}

TEST_F(BlockConfig, UnreadableConfigurationsLeaveTheBlockAsItWas) {
    TQelObjRef& owner = blocks_[0];
    owner.SetInt(XmlId::BlockType, BlockWhile, 0);
    BlockInfo block;
    block.LoadFromObject(owner);
    EXPECT_EQ(block.kind, BlockWhile);
    // Without a stored configuration the pins are not built, although BuildPins would give a while
    // block two inputs.
    EXPECT_EQ(block.InputCount(), 0);
    // The fifth text is well formed, but its link points past the empty list and its default has
    // kind 9, for which no default exists. The last one ends in a very deep nesting.
    for (const std::string& text : std::vector<std::string>{"", "{}", "[1,", "'", "[{'ic':[{'i':0,'t':5,'ti':0}],'df':[{'i':0,'t':9,'v':1}]}]",
                                   "[{'ic':[{'i':0,'t':0,'ti':0}],'x':" + MillionOpenBrackets()}) {
        block.funcText = "kept";
        block.ReadConfig(text, {});
        // Only the first 40 characters are shown on failure, as the last text is huge.
        EXPECT_TRUE(block.inputConnections.empty()) << text.substr(0, 40);
        EXPECT_TRUE(block.defaults.empty()) << text.substr(0, 40);
    }
    // Members of other types than stored read as nothing.
    block.ReadConfig("[{'func':3,'count':'x','names':'n','ic':[{'i':'a','t':0,'ti':[]}],'df':[{'i':0,'t':4,'v':'1'}]}]",
                     Links({1}));
    // A number for a text reads as "", a text for a number as 0 and the text '1' for a bool as
    // false. The connection survives, because its 't' is a valid 0 and its unreadable pins become
    // 0.
    EXPECT_EQ(block.funcText, "");
    EXPECT_EQ(block.count, 0);
    ASSERT_EQ(block.inputConnections.size(), 1u);
    EXPECT_EQ(block.inputConnections[0].pin, 0);
    ASSERT_EQ(block.defaults.size(), 1u);
    EXPECT_FALSE(block.defaults[0]->value.boolValue);
}

TEST_F(BlockConfig, AClassBlockIsStoredAsInTheProjectFiles) {
    BlockInfo door;
    door.kind = BlockClass;
    door.classText = "Door";
    door.count = 2;
    // An empty function text is left out, whereas the three lists are written even when empty. The
    // order of the members is part of the stored form.
    EXPECT_EQ(Written(door), "[{'class':'Door','count':2,'ic':[],'oc':[],'df':[]}]");
}

// Stored files are outside input: indices outside the links or pins and counts that would make
// input pins read as output pins do not survive the reading.
TEST_F(BlockConfig, IndicesOutsideTheirRangeAreDroppedAndCountsClamped) {
    // Each case is read with a single link, so 0 is the one valid 't'. In the first row -1 and 1
    // fall outside and one input remains. In the second row a negative pin on either end drops its
    // entry, and a default at pin -1 goes the same way.
    struct Case {
        const char* stored;
        size_t inputs, outputs, defaults;
        int32_t count;
    } cases[] = {
        {"[{'count':2,'ic':[{'i':0,'t':-1,'ti':0},{'i':1,'t':1,'ti':0},{'i':1,'t':0,'ti':0}],'oc':[],'df':[]}]",
         1, 0, 0, 2},
        {"[{'ic':[{'i':-1,'t':0,'ti':0},{'i':0,'t':0,'ti':-3}],'oc':[{'i':-2,'t':0,'ti':0}],'df':[{'i':-1,'t':5,'v':1}]}]",
         0, 0, 0, 0},
        {"[{'count':1000,'ic':[],'oc':[],'df':[]}]", 0, 0, 0, MaxBlockCount},
        {"[{'count':2147483647,'ic':[],'oc':[],'df':[]}]", 0, 0, 0, MaxBlockCount},
        {"[{'count':-5,'ic':[],'oc':[],'df':[]}]", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        BlockInfo block;
        block.kind = BlockStringJoin;
        block.ReadConfig(c.stored, Links({1}));
        EXPECT_EQ(block.inputConnections.size(), c.inputs) << c.stored;
        EXPECT_EQ(block.outputConnections.size(), c.outputs) << c.stored;
        EXPECT_EQ(block.defaults.size(), c.defaults) << c.stored;
        EXPECT_EQ(block.count, c.count) << c.stored;
        // Output pins are numbered from 1000, so an input count that reached it would make the two
        // ranges overlap.
        EXPECT_LT(block.InputCount(), 1000) << c.stored;
    }
}

TEST_F(BlockConfig, AnEnumDefaultReadsAsAnIntAndALongOneIsDropped) {
    BlockInfo block;
    block.kind = BlockIf;
    block.ReadConfig("[{'ic':[],'oc':[],'df':[{'i':0,'t':10,'v':3},{'i':1,'t':9,'v':4},{'i':2,'t':99,'v':1}]}]", {});
    // Kind 10, an enumeration value, is kept as kind 5, an int. Kinds 9 and 99 yield no default,
    // and neither stops the reading of the list.
    ASSERT_EQ(block.defaults.size(), 1u);
    EXPECT_EQ(block.defaults[0]->value.kind, 5);
    EXPECT_EQ(block.defaults[0]->value.intValue, 3);
    // The change is lasting: once written again, the default has 't':5.
    EXPECT_EQ(Written(block), "[{'ic':[],'oc':[],'df':[{'i':0,'t':5,'v':3}]}]");
}

// Being no fixture test, it prepares the demo game itself. The lower bound makes an empty corpus
// fail instead of passing with nothing replayed.
TEST(BlockConfigCorpus, EveryInputReplaysCleanly) {
    DemoLibrary::Game();
    EXPECT_GE(ReplayCorpus("orvex/block-config-corpus", FuzzBlockConfig), 5);
}

} // namespace
