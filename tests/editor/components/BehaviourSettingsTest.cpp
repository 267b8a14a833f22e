// Behaviour components: the settings their script class's fields give, and a class change
// that keeps the old class's members in the stored settings.
#include <gtest/gtest.h>

#include "editor/components/BehaviourSettings.h"
#include "editor/components/ComponentKindTable.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentControl.h"
#include "editor/components/QelComponentList.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Checks which settings a behaviour component gets from the script class named in its stored data.
// The fixture builds class definitions by hand and enters them in the game's class map, which has
// to happen before a panel is made for them. The tests then store a component whose 'sh' member
// names a class, open a panel or a whole page on it and compare the setting labels and the stored
// text. The first test needs none of this and maps single script types to setting kinds, with
// struct types told apart by name.
bpType Named(TypeKind kind, const char* name) {
    return bpType(kind, false, InternSymbol(name));
}

TEST(BehaviourSettingType, FollowsTheFieldsScriptType) {
    const bpType point = Named(TypeKind::Struct, "Point"), path = Named(TypeKind::Struct, "Path");
    // A setting of 0 means that the type has no setting. Numeric types of different width share
    // one kind, as Byte and Long do.
    struct Case {
        bpType type;
        int32_t setting;
    } cases[] = {
        {bpType(TypeKind::Bool), kSettingBool},
        {bpType(TypeKind::Byte), kSettingInt},
        {bpType(TypeKind::Long), kSettingInt},
        {bpType(TypeKind::Double), kSettingFloat},
        {bpType(TypeKind::String), kSettingString},
        {point, kSettingPoint},
        {path, kSettingPath},
        {bpType::InitWithElement(TypeKind::Array, bpType(TypeKind::Float)), kSettingFloatArray},
        {bpType::InitWithElement(TypeKind::Array, point), kSettingPointArray},
        {bpType::InitWithElement(TypeKind::Array, path), kSettingPathList},
        {Named(TypeKind::Struct, "Rect"), 0},
        {bpType(TypeKind::FuncPtr), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BehaviourSettingType(c.type), c.setting) << c.type.ToString(false);
}

class BehaviourPanelTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        base.symbol = InternSymbol("ObjectBehaviour");
        // The behaviour base class's own member variables come first in memory; they show no settings.
        for (const char* name : {"Owner", "ID"}) Variable(base, name, bpType(TypeKind::Int));
        Declare(swinging, "Swinging", {{"a", bpType(TypeKind::Float)}, {"b", bpType(TypeKind::Bool)}});
        Declare(sliding, "Sliding", {{"c", bpType(TypeKind::String)}});
    }
    void TearDown() override {
        // The map holds the addresses of this fixture's members, so the entries must go before the
        // members are destroyed.
        GameClassMap().Remove(swinging.symbol);
        GameClassMap().Remove(sliding.symbol);
        // Reset here and not left to the member's destructor, so that it is gone before the base
        // fixture's teardown runs.
        root.reset();
        EditorCommandTest::TearDown();
    }
    // A script class whose member variables are the given ones.
    void Declare(ClassDef& cls, const char* name, std::vector<std::pair<const char*, bpType>> own) {
        cls.symbol = InternSymbol(name);
        cls.baseClass = &base;
        // Set to 0 for the script classes, while the behaviour bases keep their default; the
        // panels show the members of the former only.
        cls.noSource = 0;
        for (auto& [variable, type] : own) Variable(cls, variable, type);
        // Only the address is handed over: cls must outlive its entry in the map.
        GameClassMap().Set(cls.symbol, &cls);
    }
    static void Variable(ClassDef& cls, const char* name, const bpType& type, bool isStatic = false) {
        auto made = std::make_unique<VariableDef>(InternSymbol(name), std::make_unique<bpType>(type), 0);
        made->isStatic = isStatic;
        cls.memberVariables.push_back(std::move(made));
    }
    static std::vector<std::string> Labels(const QelComponent& panel) {
        std::vector<std::string> labels;
        for (const ComponentSetting& setting : panel.GetKind()->settings)
            labels.push_back(setting.label);
        return labels;
    }
    ClassDef base, swinging, sliding;
    std::unique_ptr<BaseContainer> root = std::make_unique<BaseContainer>();
};

TEST_F(BehaviourPanelTest, AClassChangeShowsTheNewFieldsAndKeepsTheOldMembers) {
    TQelObjRef behaviour = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
    // Component type 8 is a behaviour; the 'sh' member of its data names the script class.
    behaviour.SetInt(XmlId::ComponentType, 8, 0);
    behaviour.SetString(XmlId::ComponentData, wxString(u"{'sh':'Swinging','a':0.5}"), 0);
    QelComponentControl page(XmlId::ObjectComponents, "ObjectBehaviour", nullptr, nullptr, true);
    page.SetObject(door);
    ASSERT_EQ(page.GetList()->GetPanels().size(), 1u);
    QelComponent* panel = page.GetList()->GetPanels()[0];
    // The first setting, Link, is the choice of the class itself. The variables follow in the
    // order they were declared.
    EXPECT_EQ(Labels(*panel), (std::vector<std::string>{"Link", "a", "b"}));
    // Opening the page writes nothing, although the sheet already has a value for b that the
    // stored text lacks.
    EXPECT_EQ(WxStringToUtf8(behaviour.GetString(XmlId::ComponentData)), "{'sh':'Swinging','a':0.5}");
    ComboBox* classes = nullptr;
    // The class list stands in column 1 of the sheet's row 1.
    for (const GridSizer::Cell& cell : static_cast<GridSizer*>(panel->GetSizer())->cells)
        if (cell.row == 1 && cell.column == 1) classes = dynamic_cast<ComboBox*>(cell.component);
    ASSERT_NE(classes, nullptr);
    // The base class is not in the class map, so only the two derived ones are offered.
    ASSERT_EQ(classes->GetCount(), 2);
    EXPECT_EQ(classes->GetItem(classes->GetSelection()).text, "Swinging");
    // Runs the list's callbacks directly, as a choice by the user would; 0 picks Sliding.
    for (const auto& chosen : classes->OnSelectionChanged)
        chosen(0);
    // The panel is fetched from the list again, because the class change may have replaced the one
    // the earlier pointer names.
    ASSERT_EQ(page.GetList()->GetPanels().size(), 1u);
    EXPECT_EQ(Labels(*page.GetList()->GetPanels()[0]), (std::vector<std::string>{"Link", "c"}));
    // The old a stays with its value, and b appears with the default the Swinging sheet had filled
    // in, now stored along with the change. The new class's c is not written yet.
    EXPECT_EQ(WxStringToUtf8(behaviour.GetString(XmlId::ComponentData)), "{'sh':'Sliding','a':0.5,'b':false}");
}

// What a scene behaviour of the game shows: the variables and fields of its class and of its
// script bases, base first, not those of the library's behaviour base nor static ones.
TEST_F(BehaviourPanelTest, ASceneBehaviourShowsTheVariablesItsScriptClassesDeclare) {
    // The chain is HallBall, then Roller, then SceneBehaviour. Only HallBall is entered in the
    // map, so Roller's speed can be found only by following baseClass.
    ClassDef sceneBase, roller, hall;
    sceneBase.symbol = InternSymbol("SceneBehaviour");
    for (const char* name : {"Owner", "ID"}) Variable(sceneBase, name, bpType(TypeKind::Int));
    roller.symbol = InternSymbol("Roller");
    roller.baseClass = &sceneBase;
    roller.noSource = 0;
    Variable(roller, "speed", bpType(TypeKind::Float));
    hall.symbol = InternSymbol("HallBall");
    hall.baseClass = &roller;
    hall.noSource = 0;
    Variable(hall, "step", bpType(TypeKind::Int));
    // The last argument makes this variable static, so it must be missing from the labels.
    Variable(hall, "count", bpType(TypeKind::Int), true);
    Variable(hall, "updates", bpType(TypeKind::Int));
    // A field is kept in a list apart from the member variables and is shown after those of its
    // class.
    auto label = std::make_unique<FieldDef>();
    label->symbol = InternSymbol("Label");
    label->type = bpType(TypeKind::String);
    hall.fields.push_back(std::move(label));
    GameClassMap().Set(hall.symbol, &hall);
    TQelObjRef behaviour = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
    behaviour.SetInt(XmlId::ComponentType, 8, 0);
    behaviour.SetString(XmlId::ComponentData, wxString(u"{'sh':'HallBall','step':2}"), 0);
    QelComponent panel("SceneBehaviour", behaviour, nullptr, 0, nullptr);
    // speed comes from Roller, then step and updates from HallBall, then its field Label. Owner
    // and ID of the behaviour base are left out.
    EXPECT_EQ(Labels(panel), (std::vector<std::string>{"Link", "speed", "step", "updates", "Label"}));
    // The classes are locals of this test, so the entry has to go before they leave scope.
    GameClassMap().Remove(hall.symbol);
}

TEST_F(BehaviourPanelTest, AClassThatIsGoneShowsOnlyTheChoice) {
    TQelObjRef behaviour = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
    behaviour.SetInt(XmlId::ComponentType, 8, 0);
    // No class of this name is in the map, so a cannot be matched to a variable; it still has to
    // survive in the stored text.
    behaviour.SetString(XmlId::ComponentData, wxString(u"{'sh':'Vanished','a':1.5}"), 0);
    QelComponent panel("ObjectBehaviour", behaviour, nullptr, 0, nullptr);
    EXPECT_EQ(Labels(panel), std::vector<std::string>{"Link"});
    EXPECT_EQ(WxStringToUtf8(behaviour.GetString(XmlId::ComponentData)), "{'sh':'Vanished','a':1.5}");
}

} // namespace
