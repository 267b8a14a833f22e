// The "Add Component" chooser: which groups and rows an owner is offered, how the search text
// narrows them, and which callback a choice reaches.
#include <gtest/gtest.h>

#include <map>

#include "editor/components/ComponentSelectOverlay.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

using Rows = std::map<std::string, std::vector<std::string>>;

// Checks what ComponentSelectOverlay lists for an owner and where a choice is reported. Listed
// turns the chooser's tree into a map from each group's text to its rows in tree order, and Has
// looks for one row in such a list. The fixture loads the English texts that the expected rows are
// written in and then adds one behaviour class, one shader and one particle container to be
// offered. After changing the search text a test calls Fill before it reads the tree again.
Rows Listed(ComponentSelectOverlay& chooser) {
    Rows rows;
    for (TreeItem* group : chooser.GetTree()->GetRootItem()->children) {
        std::vector<std::string>& texts = rows[group->text];
        for (TreeItem* row : group->children)
            texts.push_back(row->text);
    }
    return rows;
}

bool Has(const std::vector<std::string>& rows, const std::string& text) {
    return std::find(rows.begin(), rows.end(), text) != rows.end();
}

class ComponentChooserTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        ASSERT_TRUE(LoadLanguage(Utf8ToWxString(QEL_SOURCE_DIR "/xml/language.2.english.xml")));
        base.symbol = InternSymbol("ObjectBehaviour");
        door.symbol = InternSymbol("SwingingDoor");
        door.baseClass = &base;
        GameClassMap().Set(door.symbol, &door);
        TQelObjRef shader = game.CreateObject(TableId::Shaders, game.GetGameObject(), XmlId::GameShaderLinks, false);
        // This name and that of the particle container below both start with "Bo", so the search
        // test finds them beside the Box2D rows.
        shader.SetName(TUtf8String("Boil"));
        TQelObjRef particles = game.CreateObject(TableId::ParticleContainers, game.GetGameObject(),
                                                 XmlId::GameParticleContainerLinks, false);
        particles.SetName(TUtf8String("Bonfire"));
    }
    void TearDown() override {
        // The map holds the address of a fixture member, so the entry is removed while that member
        // still exists.
        GameClassMap().Remove(door.symbol);
        ClearLanguageTexts();
        EditorCommandTest::TearDown();
    }
    // In this fixture door is the script class; in the tests of the other fixtures the name stands
    // for a game object.
    ClassDef base, door;
};

TEST_F(ComponentChooserTest, SingleKindsAndGroupsLeaveOnceTheOwnerHasThem) {
    struct Case {
        // The component kinds the owner already has. Having 0 takes Transform off the list, while
        // having 100 leaves the box fixture on offer, since an owner may have several.
        std::set<int32_t> present;
        int32_t field;
        std::vector<std::string> shown, hidden;
        // Whether the groups of the game's own shaders and particle containers are expected. A
        // shader (7) or particle system (2) already present removes its group as well as its
        // internal row.
        bool shaders, particles;
    } cases[] = {
        {{}, XmlId::ObjectComponents, {"Transform", "Box2D Body", "Box2D Box Fixture"}, {}, true, true},
        {{0, 100}, XmlId::ObjectComponents, {"Box2D Box Fixture", "Text"}, {"Transform"}, true, true},
        {{7}, XmlId::ObjectComponents, {"Transform"}, {"Shader"}, false, true},
        {{2}, XmlId::ObjectComponents, {"Shader"}, {"Particle System"}, true, false},
        {{}, XmlId::ButtonComponents, {"Transform", "Movie"},
         {"Box2D Body", "Box2D Box Fixture", "Box2D Circle Fixture", "Box2D Edges Fixture"}, true, true},
    };
    for (const Case& c : cases) {
        ComponentSelectOverlay chooser(c.present, c.field, false, "ObjectBehaviour");
        Rows rows = Listed(chooser);
        for (const std::string& kind : c.shown)
            EXPECT_TRUE(Has(rows["Internal Components"], kind)) << kind;
        for (const std::string& kind : c.hidden)
            EXPECT_FALSE(Has(rows["Internal Components"], kind)) << kind;
        // count leaves the map as it is, whereas the [] operator would create an empty group under
        // a name that was not listed.
        EXPECT_EQ(rows.count("Shaders") == 1, c.shaders);
        EXPECT_EQ(rows.count("Particle Containers") == 1, c.particles);
        // The behaviours are offered in every case; the base class is not in the map and so is not
        // a row.
        EXPECT_EQ(rows["Behaviours"], std::vector<std::string>{"SwingingDoor"});
    }
}

TEST_F(ComponentChooserTest, TheSearchMatchesTheStartOfEachRow) {
    ComponentSelectOverlay chooser({}, XmlId::ObjectComponents, false, "ObjectBehaviour");
    // Typed in lower case, yet expected to find "Box2D" and "Boil": the comparison ignores case.
    chooser.GetSearchBox()->SetText("bo");
    chooser.Fill();
    Rows rows = Listed(chooser);
    EXPECT_EQ(rows["Internal Components"], (std::vector<std::string>{"Box2D Body", "Box2D Edges Fixture",
                                                                     "Box2D Circle Fixture", "Box2D Box Fixture"}));
    EXPECT_EQ(rows["Shaders"], std::vector<std::string>{"Boil"});
    EXPECT_EQ(rows["Particle Containers"], std::vector<std::string>{"Bonfire"});
    for (TreeItem* group : chooser.GetTree()->GetRootItem()->children)
        EXPECT_TRUE(group->expanded) << group->text;
    // "ox" occurs inside "Box2D" but starts no row, so nothing may match.
    chooser.GetSearchBox()->SetText("ox");
    chooser.Fill();
    rows = Listed(chooser);
    // The [] operator gives an empty list for a missing group too, so this holds whether the group
    // is dropped or just has no rows.
    EXPECT_TRUE(rows["Internal Components"].empty());
    EXPECT_TRUE(rows["Behaviours"].empty());
}

TEST_F(ComponentChooserTest, OwnersWithoutACanvasGetBehavioursOnly) {
    // The third argument is true for an owner without a canvas and leaves out all groups but the
    // behaviours, even though nothing is present yet.
    ComponentSelectOverlay chooser({}, XmlId::SceneComponents, true, "ObjectBehaviour");
    const Rows rows = Listed(chooser);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.begin()->first, "Behaviours");
    EXPECT_TRUE(chooser.GetTree()->GetRootItem()->children[0]->expanded);
}

TEST_F(ComponentChooserTest, AChoiceReachesItsCallbacksOnly) {
    ComponentSelectOverlay chooser({}, XmlId::ObjectComponents, false, "ObjectBehaviour");
    std::vector<int32_t> kinds;
    std::vector<ClassDef*> classes;
    int32_t objects = 0;
    chooser.internalKindCallbacks.push_back([&](int32_t kind) { kinds.push_back(kind); });
    chooser.behaviourCallbacks.push_back([&](ClassDef* cls) { classes.push_back(cls); });
    chooser.linkedObjectCallbacks.push_back([&](const TQelObjRef&) { ++objects; });
    TreeItem* internal = chooser.GetTree()->GetRootItem()->children[0];
    // A group heading is not a choice: choosing it must not report a kind.
    chooser.GetTree()->SelectItem(internal);
    chooser.Choose();
    EXPECT_TRUE(kinds.empty());
    // The callback receives the component kind; for this row kind and position are both 3.
    chooser.GetTree()->SelectItem(internal->children[3]);
    chooser.Choose();
    EXPECT_EQ(kinds, std::vector<int32_t>{3});
    // The behaviours are the last group of the tree.
    TreeItem* behaviours = chooser.GetTree()->GetRootItem()->children.back();
    chooser.GetTree()->SelectItem(behaviours->children[0]);
    chooser.Choose();
    // The callback gets the registered class definition itself, so the addresses are compared.
    EXPECT_EQ(classes, std::vector<ClassDef*>{&door});
    EXPECT_EQ(objects, 0);
}

} // namespace
