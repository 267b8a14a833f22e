// Editor template files: templates and instances read into typed elements (grouped by
// template), the typed getters and setters, children that stay where they are, writing back
// through a temporary file, and the editor's own action-part, action and structure files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TemplateXML.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// One XML text feeds three of the tests: it is written to a temporary folder, loaded into the
// fixture's two lists, then queried, edited or saved and loaded again. Part instances stand before
// and after their template, Stranger has no template, weight has a type the reader does not know,
// and Part nests the template item. The test of broken files uses short texts of its own, and the
// last one loads the editor's real files into documents shared by the program.
const char* const kTemplates = R"(<?xml version="1.0" encoding="UTF-8"?>
<Structures>
  <Part name="early" count="1"/>
  <Structure name="Part">
    <Attribute name="count" type="int"/>
    <Attribute name="flag" type="bool"/>
    <Attribute name="weight" type="float"/>
    <Attribute name="where" type="filter"/>
    <Attribute name="label" type="string"/>
    <Empty/>
    <Structure name="item">
      <Attribute name="value" type="int"/>
    </Structure>
  </Structure>
  <Structure name="Group"/>
  <Group name="g1"/>
  <Part name="late" count="-12" flag="True" weight="0.5" where="\eScenes" label="a &quot;b&quot; &lt;c&gt; &amp;">
    <item name="i1" value="7"/>
    <unknown name="x"/>
    <item name="i2" value=""/>
  </Part>
  <Stranger name="s"/>
  <Part name="third" flag="true"/>
</Structures>)";

class TemplateXMLTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetEditorGame(&game);
        RegisterEditorFieldNames();
    }
    // Runs before the fixture's members are destroyed, so the editor does not keep a pointer to a
    // game that is gone.
    void TearDown() override { SetEditorGame(nullptr); }
    // The unnamed stream is closed at the end of its statement, so the text is on disk before the
    // path is handed to a loader. A second call with the same name replaces the file.
    wxString Write(const std::string& name, const std::string& text) {
        std::ofstream(folder.Os(name), std::ios::binary) << text;
        return folder.Engine(name);
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file, so callers
    // compare with text they know is not empty.
    static std::string Read(const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }
    TempFolder folder;
    TQuelvarineGame game;
    // An instance's structure points at an element owned by templates, so the two lists belong
    // together: replacing the templates alone would leave the instances pointing at freed
    // elements.
    TXMLElementList instances, templates;
};

TEST_F(TemplateXMLTest, InstancesAreReadTypedAndGroupedByTemplate) {
    // Created before the load, because the warning about the unknown type is logged while the file
    // is read.
    LogRecorder log(LOG_WARNING);
    ASSERT_TRUE(LoadTemplateXML(instances, templates, Write("t.xml", kTemplates)));
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0]->attributes[2].kind, TXMLAttribute::kUnknown); // "float"
    // These are early, late, third and g1. Stranger names no template and gives no instance.
    ASSERT_EQ(instances.size(), 4u);
    // Template order comes first and file order second: g1 stands before late in the file, but
    // Part is defined before Group, so g1 comes last.
    const char* order[] = {"early", "late", "third", "g1"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(instances[i]->name, order[i]);
    const TXMLElement& late = *instances[1];
    EXPECT_EQ(late.structure, templates[0].get());
    EXPECT_EQ(late.GetInt("count", 0), -12);
    // The default passed is the opposite of the expected result, so the value must come from the
    // stored attribute and not from a failed lookup.
    EXPECT_FALSE(late.GetBool("flag", true)); // only "true" is true
    EXPECT_TRUE(instances[2]->GetBool("flag", false));
    // An attribute of unknown kind stays in the template but is not stored in the instance,
    // although the file gives weight="0.5".
    EXPECT_EQ(late.FindAttribute("weight"), nullptr);
    EXPECT_EQ(log.Matching("Unknown attribute-type in structure-template.").size(), 1u);
    ASSERT_NE(late.GetQelObjFilter("where"), nullptr);
    EXPECT_EQ(late.GetQelObjFilter("where")->GetTableID(), 4);
    EXPECT_STREQ(late.GetString("label", ""), "a \"b\" <c> &");
    // The two item children remain; the element between them matches no structure nested in Part
    // and is dropped.
    ASSERT_EQ(late.children.size(), 2u);
    // An attribute that is present but empty reads as 0; the default 5 is only for one that is
    // absent.
    EXPECT_EQ(late.children[1]->GetInt("value", 5), 0);
}

TEST_F(TemplateXMLTest, GettersAndSettersKeepTheKindOfAnAttribute) {
    ASSERT_TRUE(LoadTemplateXML(instances, templates, Write("t.xml", kTemplates)));
    TXMLElement& late = *instances[1];
    // Starts after the load, whose warning about weight would otherwise break the check for an
    // empty log below.
    LogRecorder log(LOG_WARNING);
    EXPECT_EQ(late.GetInt("missing", 9), 9);
    EXPECT_TRUE(log.Lines().empty());
    // A missing attribute gives the default silently, while one of another kind gives the default
    // and a warning.
    EXPECT_EQ(late.GetInt("label", 9), 9);
    EXPECT_EQ(log.Matching("TXMLElement::GetInt Unexpected attribute-type (3).").size(), 1u);
    // A setter does not convert an existing attribute: the call is refused with a message and the
    // old text stays.
    late.SetInt("label", 4);
    EXPECT_EQ(log.Matching("Existing attribute 'label' is not an integer.").size(), 1u);
    EXPECT_STREQ(late.GetString("label", ""), "a \"b\" <c> &");
    late.SetInt("count", 3);
    // No attribute of this name exists yet, so the setter adds one of its own kind.
    late.SetBool("new", true);
    EXPECT_EQ(late.GetInt("count", 0), 3);
    EXPECT_TRUE(late.GetBool("new", false));

    // Found by the text form of an int or of a string attribute.
    TXMLElement parent;
    parent.AddChild("a", nullptr).SetString("id", "7");
    parent.AddChild("b", nullptr).SetInt("id", 7);
    // Both children carried the id 7, one as a string and one as an int. After this change only
    // the int of b can match "7", and a is found by its new text.
    parent.children[0]->SetString("id", "8");
    EXPECT_EQ(parent.FindChildByAttribute("id", "7"), parent.children[1].get());
    EXPECT_EQ(parent.FindChildByAttribute("id", "8"), parent.children[0].get());

    // A child stays where it is while siblings are added; an unknown template gives none.
    TXMLElement* first = parent.GetChild("c", "nosuchtemplate", &templates);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->structure, nullptr);
    // A hundred additions force the list of children to grow. The list holds pointers to its
    // elements, so growing moves the pointers and leaves the element behind first at its address.
    for (int i = 0; i < 100; ++i)
        parent.AddChild("x" + std::to_string(i), nullptr);
    first->SetInt("still", 1);
    // Reading through a new lookup shows that the write through the old pointer reached the
    // element still in the list.
    EXPECT_EQ(parent.GetChild("c")->GetInt("still", 0), 1);
    // The template item is not in the top-level list, only nested in Part, so the lookup has to
    // descend into the templates' children.
    EXPECT_EQ(parent.GetChild("item", "item", &templates)->structure, templates[0]->children[0].get());
    parent.RemoveChild("c");
    // Without a template list GetChild only searches, so the removed child is not created again.
    EXPECT_EQ(parent.GetChild("c"), nullptr);
}

TEST_F(TemplateXMLTest, SaveAndLoadAgainGiveTheSameDocument) {
    ASSERT_TRUE(LoadTemplateXML(instances, templates, Write("t.xml", kTemplates)));
    instances.push_back(std::make_unique<TXMLElement>("orphan", nullptr, nullptr)); // not written
    const wxString path = folder.Engine("saved.xml");
    ASSERT_TRUE(SaveTemplateXML(instances, templates, path));
    // The second save finds a file already in place, which is what leaves a .bak beside it.
    ASSERT_TRUE(SaveTemplateXML(instances, templates, path));
    EXPECT_TRUE(std::filesystem::exists(folder.Os("saved.xml.bak")));
    EXPECT_FALSE(std::filesystem::exists(folder.Os("saved.xml.tmp")));
    const std::string first = Read(folder.Os("saved.xml"));
    EXPECT_EQ(first.find("orphan"), std::string::npos);
    // The name "float" is not kept on loading, so the type is written as UNKNOWN.
    EXPECT_NE(first.find("type=\"UNKNOWN\""), std::string::npos);

    TXMLElementList again, againTemplates;
    ASSERT_TRUE(LoadTemplateXML(again, againTemplates, path));
    ASSERT_TRUE(SaveTemplateXML(again, againTemplates, folder.Engine("again.xml")));
    // The comparison is between two saved files, not with the source text, since the first load
    // already regroups the instances and drops what has no template.
    EXPECT_EQ(Read(folder.Os("again.xml")), first);

    const std::string file = folder.Os("saved.xml"), out = folder.Os("xpath");
    // An outside parser judges the file, so an error shared by the reader and the writer cannot
    // hide.
    EXPECT_EQ(std::system(("xmllint --noout " + file).c_str()), 0);
    ASSERT_EQ(std::system(
                  ("xmllint --xpath 'string(//Part[@name=\"late\"]/@label)' " + file + " > " + out).c_str()),
              0);
    // The expected text is 11 characters long; cutting there drops the line end that xmllint
    // prints after it.
    EXPECT_EQ(Read(out).substr(0, 11), "a \"b\" <c> &");
    ASSERT_EQ(std::system(("xmllint --xpath 'count(/Structures/Part)' " + file + " > " + out).c_str()), 0);
    // Counts early, late and third. The template is an element called Structure and does not match
    // the path.
    EXPECT_EQ(Read(out).substr(0, 1), "3");
}

TEST_F(TemplateXMLTest, BrokenFilesFailWithWhatWasReadKept) {
    LogRecorder log(LOG_ERROR);
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"<Structures", "LoadTemplateXML Failed to parse document."},
        {"<Other/>", "LoadTemplateXML Invalid root-element. Expected <Structures>."},
        {"<Structures><Structure/></Structures>", "LoadTemplate Attribute 'name' not found."},
        {"<Structures><Structure name=\"A\"><Attribute type=\"int\"/></Structure></Structures>",
         "LoadTemplate Attribute 'name' not found."},
        {"<Structures><Structure name=\"A\"><Attribute name=\"x\"/></Structure></Structures>",
         "LoadTemplate Attribute 'type' not found."},
        {"<Structures><Structure name=\"A\"/><A name=\"ok\"/><A/></Structures>",
         "LoadStructure Attribute 'name' not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(LoadTemplateXML(instances, templates, Write("bad.xml", c.text)));
        EXPECT_FALSE(log.Matching(c.message).empty());
    }
    // "ok" was read before the failure, and the instance that failed stays as far as it was read.
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[0]->name, "ok");
    EXPECT_FALSE(LoadTemplateXML(instances, templates, folder.Engine("missing.xml")));
}

TEST_F(TemplateXMLTest, TheEditorsFilesDescribeEveryActionPart) {
    const std::string xml = std::string(QEL_SOURCE_DIR) + "/xml/";
    ASSERT_TRUE(
        LoadTemplateXML(StructuresDocument(), StructuresTemplates(), Utf8ToWxString(xml + "structures.xml")));
    ASSERT_TRUE(LoadTemplateXML(ActionsDocument(), ActionsTemplates(), Utf8ToWxString(xml + "actions.xml")));
    ASSERT_TRUE(LoadTemplateXML(ActionPartDocument(), ActionPartTemplates(),
                                Utf8ToWxString(xml + "actionParts.xml")));

    TXMLElement* actions = FindXMLElement("Actions", ActionsDocument(), false);
    ASSERT_NE(actions, nullptr);
    // The kinds and their execution types are shown by their captions in the language file.
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(xml + "language.2.english.xml")));
    // A '#' key without a text comes back with its '#'.
    const auto captioned = [](const std::string& key) {
        // A key such as "#ShowText" that comes back unchanged counts as having no caption.
        return GetLanguageText(("#" + key).c_str()) != "#" + key;
    };
    for (const std::unique_ptr<TXMLElement>& kind : actions->children) {
        SCOPED_TRACE(kind->name);
        TQelObjFilter filter;
        ASSERT_TRUE(filter.InitPathFromString(&game, kind->GetString("filter", "")));
        EXPECT_EQ(filter.GetTableID(), 7);
        EXPECT_TRUE(captioned(kind->name));
        if (TXMLElement* labels = kind->GetChild("labels")) {
            for (const std::unique_ptr<TXMLElement>& label : labels->children)
                EXPECT_TRUE(captioned(label->name)) << label->name;
        }
    }
    // The texts are shared by the program, so they are dropped before other tests run.
    ClearLanguageTexts();

    TXMLElement* groups = FindXMLElement("Groups", ActionPartDocument(), false);
    TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
    ASSERT_TRUE(groups && parts);
    EXPECT_NE(groups->GetChild("custom"), nullptr);
    int32_t described = 0;
    for (int32_t id = 0; id < ActionCommand::MaxActionpartCommand; ++id) {
        TXMLElement* part = parts->FindChildByAttribute("id", std::to_string(id));
        // An id without a definition is allowed here; the total checked after the loop catches one
        // that was lost.
        if (!part) continue;
        SCOPED_TRACE(part->name);
        ++described;
        // SortActionParts drops a part whose group is not listed, so a misspelt group would lose
        // the definition.
        EXPECT_NE(groups->GetChild(part->GetString("group", "")), nullptr);
        for (const char* child :
             {"link1", "link2", "integers", "integer1", "integer2", "integer3", "path", "string"})
            EXPECT_NE(part->GetChild(child), nullptr) << child;
        // Every row the page shows has a caption of its own; options fill the range they write.
        const auto labelOf = [](const TXMLElement* element, const char* name) {
            return std::string(element->GetString(name, ""));
        };
        const TXMLElement* integers = part->GetChild("integers");
        const int32_t use = integers->GetInt("use", 0);
        // With use 3 and useint3 false this gives true, true, false: the first integer shows from
        // 2 on, the second only at 3, and the third by its own flag.
        const bool shown[] = {use >= 2, use == 3, integers->GetBool("useint3", false)};
        EXPECT_TRUE(use != 1 || !labelOf(integers, "pointlabel").empty());
        for (int32_t i = 0; i < 3; ++i) {
            const TXMLElement* integer = part->GetChild("integer" + std::to_string(i + 1));
            SCOPED_TRACE(i + 1);
            if (!shown[i]) continue;
            EXPECT_FALSE(labelOf(integer, "label").empty());
            const int32_t control = integer->GetInt("control", 0);
            const int32_t low = integer->GetInt("min", 0), high = integer->GetInt("max", 0);
            EXPECT_LE(low, high);
            if (control == 3 || control == 4) {
                EXPECT_EQ(low, 0);
                // The options stand for the values from 0 to max, so a max of 2 needs exactly
                // three children.
                EXPECT_EQ(high + 1, int32_t(integer->children.size()));
            }
            // Control 3 may have at most five options in the first integer and four in the others;
            // control 4 has no such limit here.
            EXPECT_TRUE(control != 3 || integer->children.size() <= (i == 0 ? 5u : 4u));
        }
        for (const char* child : {"link1", "link2", "path"}) {
            const TXMLElement* element = part->GetChild(child);
            EXPECT_TRUE(!element->GetBool("use", false) || !labelOf(element, "label").empty()) << child;
        }
        const TXMLElement* string = part->GetChild("string");
        EXPECT_TRUE(string->GetInt("use", 0) == 0 || !labelOf(string, "label").empty());
    }
    EXPECT_EQ(described, 127);
    EXPECT_EQ(parts->FindChildByAttribute("id", "23")->name, "ShowText");

    // Sorted by group, in the order of the groups; a part of no listed group is dropped.
    parts->AddChild("stray", nullptr).SetString("group", "nosuchgroup");
    SortActionParts(ActionPartDocument());
    // The stray part made 128. The 127 left equal the number of distinct ids found above, so no
    // remaining part lacks an id in range or repeats one.
    EXPECT_EQ(parts->children.size(), 127u);
    size_t groupIndex = 0;
    for (const std::unique_ptr<TXMLElement>& part : parts->children) {
        const std::string group = part->GetString("group", "");
        // The index only moves forward and passes over groups without parts. For groups A, B and
        // parts A, B, A the third part runs it to the end, and the check below fails.
        while (groupIndex < groups->children.size() && groups->children[groupIndex]->name != group)
            ++groupIndex;
        EXPECT_LT(groupIndex, groups->children.size()) << part->name;
    }
    ClearStructures();
    EXPECT_TRUE(StructuresDocument().empty());
}

} // namespace
