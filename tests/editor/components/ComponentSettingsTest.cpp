// The stored form of component settings: the text the player reads, its escapes, the link
// list with empty entries in place, and the write-back as one undo step.
#include <gtest/gtest.h>

#include "editor/components/ComponentSettings.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Takes any JSON value, not just an object, which the link index cases use for "null" and "-1".
// Parse errors are not reported, so the text passed in has to be valid.
rapidjson::Document Parsed(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    return document;
}

TEST(ComponentSettingsText, IsCompactJsonWithApostrophesForQuotes) {
    struct Case {
        const char* json;
        const char* stored;
    } cases[] = {
        {R"({"sh":"Door"})", "{'sh':'Door'}"},
        {R"({"pt":0})", "{'pt':0}"},
        {R"({"a":1.0,"b":0.25,"c":1e30,"d":1.5e-7})", "{'a':1.0,'b':0.25,'c':1e30,'d':1.5e-7}"},
        {R"({"s":"say \"hi\""})", R"({'s':'say \'hi\''})"},
        {R"({"s":"it's"})", R"({'s':'it\u0027s'})"},
        {R"({"s":"a/b\\c\t\u0001"})", R"({'s':'a/b\\c\t\u0001'})"},
        {R"({"b":{"x":0,"y":0,"w":10,"h":10},"p":[1,2]})", "{'b':{'x':0,'y':0,'w':10,'h':10},'p':[1,2]}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WxStringToUtf8(ComponentSettingsText(Parsed(c.json))), c.stored) << c.json;
}

TEST(ComponentSettingsText, ReadsBackWhatItWrites) {
    // These strings hold apostrophes, quotes and both together, the characters the swap could mix
    // up.
    for (const char* json : {R"({"s":"it's"})", R"({"s":"say \"hi\" it's"})", R"({"m":"qelpath:a'b.ogv"})"}) {
        rapidjson::Document back;
        ASSERT_TRUE(ParseComponentSettings(ComponentSettingsText(Parsed(json)), back)) << json;
        EXPECT_TRUE(back == Parsed(json)) << json;
    }
}

TEST(ComponentSettingsText, UnreadableTextIsAnEmptyObjectAndTheLegacyScaleIsSplit) {
    rapidjson::Document document;
    // A failed parse returns false but still leaves an empty object, so callers can look up
    // members without checking for null. The document is used again for each call, which must
    // replace what it held.
    EXPECT_FALSE(ParseComponentSettings(u"{'a':", document));
    EXPECT_TRUE(document.IsObject() && document.ObjectEmpty());
    EXPECT_FALSE(ParseComponentSettings(u"", document));
    // The members scx and scy are added behind sc, and then sc is removed. RapidJSON fills the gap
    // with the last member, so sc, scx, scy becomes scy, scx. The whole number 2 is stored as 2.0.
    ASSERT_TRUE(ParseComponentSettings(u"{'sc':2}", document));
    // The last member takes the place of the one removed.
    EXPECT_EQ(WxStringToUtf8(ComponentSettingsText(document)), "{'scy':2.0,'scx':2.0}");
}

TEST(ComponentLinkIndex, RepairsIndicesThatNameNoEntry) {
    // An index is good only if it is an integer from 0 to the number of links minus 1. Otherwise
    // an empty link is added and the index is set to it: 3 with two links becomes 2, and the list
    // grows to three. The double 1.0 is repaired too, although its value would fit.
    struct Case {
        const char* json;
        size_t links;
        int32_t index;
        size_t linksAfter;
        bool repaired;
    } cases[] = {
        {"1", 2, 1, 2, false}, {"3", 2, 2, 3, true}, {"2", 2, 2, 3, true},
        {"-1", 2, 2, 3, true}, {"null", 0, 0, 1, true}, {"1.0", 2, 2, 3, true},
    };
    for (const Case& c : cases) {
        rapidjson::Document value = Parsed(c.json);
        std::vector<TQelObjRef> links(c.links);
        bool repaired = false;
        EXPECT_EQ(ComponentLinkIndex(value, links, repaired), c.index) << c.json;
        EXPECT_EQ(links.size(), c.linksAfter) << c.json;
        EXPECT_EQ(repaired, c.repaired) << c.json;
        // The repaired index is also written into the JSON value, so settings and links agree when
        // they are stored together.
        EXPECT_EQ(value.GetInt(), c.index) << c.json;
    }
}

class ComponentWriteBackTest : public EditorCommandTest {
protected:
    TQelObjRef MakeComponent() {
        TQelObjRef component = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
        component.SetInt(XmlId::ComponentType, 1, 0);
        component.SetString(XmlId::ComponentData, wxString(u"{'a':0}"), 0);
        return component;
    }
};

TEST_F(ComponentWriteBackTest, EmptyEntriesKeepTheirPlaceInTheStoredLinks) {
    const TQelObjRef component = MakeComponent();
    // The settings name links by position. If the empty first entry were dropped, key would move
    // to 0 and 'ft':1 would no longer find it. The empty last entry has to survive as well.
    WriteComponentSettings(component, Parsed(R"({"tx":0,"ft":1,"s":"it's"})"), {TQelObjRef(), key, TQelObjRef()});
    EXPECT_EQ(WxStringToUtf8(component.GetString(XmlId::ComponentData)), R"({'tx':0,'ft':1,'s':'it\u0027s'})");
    const std::vector<TQelObjRef> links = ReadComponentLinks(component);
    ASSERT_EQ(links.size(), 3u);
    EXPECT_TRUE(links[0].IsEmpty());
    EXPECT_EQ(links[1], key);
    EXPECT_TRUE(links[2].IsEmpty());
}

TEST_F(ComponentWriteBackTest, OneUndoRestoresBothFields) {
    const TQelObjRef component = MakeComponent();
    WriteComponentSettings(component, Parsed(R"({"a":1})"), {key});
    // Each write changes the settings text and the link list. If these were two undo steps, the
    // single Undo below would bring back only one of them; it must return to {'a':1} with key
    // alone, the state after the first write.
    WriteComponentSettings(component, Parsed(R"({"a":2})"), {door, key});
    ASSERT_EQ(ReadComponentLinks(component).size(), 2u);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(WxStringToUtf8(component.GetString(XmlId::ComponentData)), "{'a':1}");
    ASSERT_EQ(ReadComponentLinks(component).size(), 1u);
    EXPECT_EQ(ReadComponentLinks(component)[0], key);
    ASSERT_TRUE(Queue().Redo());
    EXPECT_EQ(WxStringToUtf8(component.GetString(XmlId::ComponentData)), "{'a':2}");
    EXPECT_EQ(ReadComponentLinks(component).size(), 2u);
}

} // namespace
