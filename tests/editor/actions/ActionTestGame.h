// Test fixture: the control tests' game with an action of the hall and an action-part
// definitions document of two groups ("Flow", "Text") and a custom part, whose definitions
// cover the parameter-row kinds and their edge cases; language texts name them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace action_fixture {

// These numbers double as the definition ids and as the command stored in a part. Tests also
// compare them as literals, such as "30/3,23/2" for the history and 44 in a log line, so changing
// a value means changing those expectations. Zero is a real definition here, while the chooser
// also reports 0 when nothing was chosen.
enum Command : int32_t {
    kEmpty = 0,
    kPoint = 7,
    kSay = 23,
    kSound = 24,
    kPause = 30,
    kChoice = 40,
    kRadios = 41,
    kThirdInt = 42,
    kOddPath = 43,
    kNoString = 44,
    kTextLink = 45,
    kBlocks = 171,
    kCustom = 1003,
};

// A definition with every child a page reads, all unused.
inline TXMLElement& AddDefinition(TXMLElement& parts, const std::string& name, int32_t id, const std::string& group) {
    // The new element stays owned by the document tree and the caller gets a reference, so each
    // definition below starts from the same unused defaults and states just what differs.
    TXMLElement& definition = parts.AddChild(name, nullptr);
    definition.SetInt("id", id);
    definition.SetString("group", group);
    for (const char* link : {"link1", "link2"}) {
        TXMLElement& child = definition.AddChild(link, nullptr);
        child.SetBool("use", false);
        child.SetInt("control", 0);
        child.SetString("label", std::string(link) + "Label");
    }
    TXMLElement& integers = definition.AddChild("integers", nullptr);
    // The number selects a layout: 0 shows no integer row, 1 the point row, 2 the first integer
    // and 3 the first two. The third integer is switched separately by useint3.
    integers.SetInt("use", 0);
    integers.SetBool("useint3", false);
    integers.SetString("pointlabel", "PointLabel");
    integers.SetInt("pointdialog", 0);
    for (const char* integer : {"integer1", "integer2", "integer3"}) {
        TXMLElement& child = definition.AddChild(integer, nullptr);
        child.SetInt("control", 0);
        child.SetString("label", std::string(integer) + "Label");
        child.SetInt("min", 0);
        child.SetInt("max", 100);
        child.SetInt("init", 0);
    }
    TXMLElement& path = definition.AddChild("path", nullptr);
    path.SetBool("use", false);
    path.SetString("label", "PathLabel");
    path.SetInt("filter", 0);
    TXMLElement& text = definition.AddChild("string", nullptr);
    text.SetInt("use", 0);
    text.SetString("label", "StringLabel");
    text.SetString("link", "");
    return definition;
}

// The child's name is the option's language key and its place in the list is the value a choice
// stores, so the order of the keys matters.
inline void AddOptions(TXMLElement& element, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        element.AddChild(key, nullptr);
}

// The definitions document: groups, then parts grouped in group order.
inline void InstallDefinitions() {
    // The document is reached through a global accessor and this runs before each test, so it
    // starts from empty; otherwise groups and parts would pile up.
    ActionPartDocument().clear();
    auto groups = std::make_unique<TXMLElement>();
    groups->name = "Groups";
    groups->AddChild("Flow", nullptr);
    groups->AddChild("Text", nullptr);
    ActionPartDocument().push_back(std::move(groups));

    auto parts = std::make_unique<TXMLElement>();
    parts->name = "ActionParts";
    AddDefinition(*parts, "PartEmpty", kEmpty, "Flow");
    TXMLElement& pause = AddDefinition(*parts, "PartPause", kPause, "Flow");
    pause.GetChild("integers")->SetInt("use", 2);
    pause.GetChild("integer1")->SetInt("max", 60000);
    TXMLElement& choice = AddDefinition(*parts, "PartChoice", kChoice, "Flow");
    choice.GetChild("integers")->SetInt("use", 3);
    choice.GetChild("integer1")->SetInt("min", -5);
    choice.GetChild("integer1")->SetInt("max", 50);
    choice.GetChild("integer1")->SetInt("init", 4);
    // Control 4 turns the second integer into a combo box filled from the option children.
    choice.GetChild("integer2")->SetInt("control", 4);
    choice.GetChild("integer2")->SetInt("init", 1);
    AddOptions(*choice.GetChild("integer2"), {"OptionA", "OptionB", "OptionC"});
    TXMLElement& radios = AddDefinition(*parts, "PartRadios", kRadios, "Flow");
    radios.GetChild("integers")->SetInt("use", 2);
    radios.GetChild("integer1")->SetInt("control", 3);
    // Seven options are given on purpose: a row has five radio buttons, and the page test expects
    // R6 and R7 to be dropped.
    AddOptions(*radios.GetChild("integer1"), {"R1", "R2", "R3", "R4", "R5", "R6", "R7"});
    TXMLElement& third = AddDefinition(*parts, "PartThirdInt", kThirdInt, "Flow");
    third.GetChild("integers")->SetInt("use", 2);
    third.GetChild("integers")->SetBool("useint3", true);
    third.GetChild("integer1")->SetInt("control", 2);
    third.GetChild("integer3")->SetInt("control", 1);
    // The page does not apply this range to the third integer; its test expects the spinner to
    // stay at 0 to 100.
    third.GetChild("integer3")->SetInt("min", -5);
    third.GetChild("integer3")->SetInt("max", 5);
    TXMLElement& point = AddDefinition(*parts, "PartPoint", kPoint, "Flow");
    point.GetChild("integers")->SetInt("use", 1);
    point.GetChild("integers")->SetInt("pointdialog", 1);
    point.GetChild("link1")->SetBool("use", true);
    TXMLElement& odd = AddDefinition(*parts, "PartOddPath", kOddPath, "Flow");
    odd.GetChild("path")->SetBool("use", true);
    odd.GetChild("path")->SetInt("filter", 7);
    TXMLElement& broken = AddDefinition(*parts, "PartNoString", kNoString, "Flow");
    // Without the string child the page rejects the definition, logs an error and keeps the rows
    // it showed before.
    broken.RemoveChild("string");
    TXMLElement& blocks = AddDefinition(*parts, "PartBlocks", kBlocks, "Flow");
    blocks.GetChild("link1")->SetBool("use", true);
    // Control 3 has the first link edited as blocks instead of by a link control.
    blocks.GetChild("link1")->SetInt("control", 3);

    TXMLElement& say = AddDefinition(*parts, "PartSay", kSay, "Text");
    say.GetChild("link1")->SetBool("use", true);
    // Control 2 edits the linked text itself, which moves the first link to row 4, below the
    // second link in row 3.
    say.GetChild("link1")->SetInt("control", 2);
    say.GetChild("link2")->SetBool("use", true);
    TXMLElement& sound = AddDefinition(*parts, "PartSound", kSound, "Text");
    sound.GetChild("path")->SetBool("use", true);
    sound.GetChild("path")->SetInt("filter", 1);
    sound.GetChild("integers")->SetInt("use", 3);
    TXMLElement& textLink = AddDefinition(*parts, "PartTextLink", kTextLink, "Text");
    textLink.GetChild("string")->SetInt("use", 2);
    textLink.GetChild("link1")->SetBool("use", true);
    textLink.GetChild("link1")->SetInt("control", 1);
    // The group "custom" is not among the Groups children, so this part tests how the chooser and
    // the command list treat a group known from its parts alone.
    AddDefinition(*parts, "CustomThing", kCustom, "custom");
    ActionPartDocument().push_back(std::move(parts));

    // Keys left out are part of the setup: "R5", "link1Label" and "Groupcustom" have no text, and
    // the tests expect the bare key to be displayed for them.
    const std::pair<const char*, const char*> texts[] = {
        {"PartEmpty", "Nothing"},
        {"PartPause", "Pause a while"},
        {"PartChoice", "Choose a value"},
        {"PartRadios", "Pick an option"},
        {"PartThirdInt", "Three values"},
        {"PartPoint", "Walk to point"},
        {"PartOddPath", "Odd file"},
        {"PartNoString", "Broken part"},
        {"PartSay", "Say a text"},
        {"PartSound", "Play sound"},
        {"PartTextLink", "Text and link"},
        {"PartBlocks", "Run blocks"},
        {"CustomThing", "Custom thing"},
        {"GroupFlow", "Flow"},
        {"GroupText", "Texts"},
        {"OptionA", "First"},
        {"OptionB", "Second"},
        {"OptionC", "Third"},
        {"Group", "Group "},
        {"SelectActionPartHistory", "Recently chosen action parts"},
        {"SelectActionPartSearch", "Action parts found"},
    };
    for (const auto& [key, text] : texts)
        SetLanguageText(key, text);
}

} // namespace action_fixture

// Base fixture of the action tests. It adds an action under the hall and fills the global
// documents, history and texts, which outlive a fixture object and are therefore emptied again in
// TearDown.
class ActionTest : public ControlTest {
protected:
    void SetUp() override {
        // The base fixture has to run first, because the hall and the game used below come from
        // it.
        ControlTest::SetUp();
        action_fixture::InstallDefinitions();
        UsedActionParts().clear();
        action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        root.SetRect({0, 0, 1000, 800});
    }
    void TearDown() override {
        ActionPartDocument().clear();
        ActionsDocument().clear();
        UsedActionParts().clear();
        ClearLanguageTexts();
        ControlTest::TearDown();
    }
    TQelObjRef NewPart(int32_t command) {
        // The part is linked under the action at once. Neither this nor the command write reaches
        // the undo queue, which lets tests expect a count of 0 after preparing their parts.
        TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, command, 0);
        return part;
    }

    BaseContainer root;
    TQelObjRef action;
};
