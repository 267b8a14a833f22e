// Mouse events to the behaviours behind an entity: a button's and a character's hear the event
// type, the pointer and the button, each in list order; other entities, and owners without
// behaviours, hear nothing.
#include "runtime/interfaces/BehaviourMouseEvents.h"

#include <memory>
#include <string>
#include <vector>

#include "graphics/particles/TParticles.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/entities/TBehaviourFactory.h"
#include "runtime/interfaces/TButton.h"
#include "runtime/objects/BehaviourInputRecords.h"
#include "runtime/objects/TComponentScripts.h"
#include "tests/runtime/interfaces/InterfaceFixture.h"

// Named: the unity batches put this file beside others with fakes of the same names.
namespace behaviour_mouse_events {

// Behaviours are their class names.
struct NamedBehaviours final : TBehaviourFactory {
    // The name travels as a heap-allocated std::string behind the void pointer. The factory keeps
    // no record of it, so MouseRecorder::DestroyBehaviour has to delete it as the same type.
    void* CreateBehaviour(const std::string& className, const TQelObjRef&, uint32_t, const std::string&,
                          const std::vector<TQelObjRef>&) override {
        return new std::string(className);
    }
};

// Valid only for pointers that NamedBehaviours made, since the cast cannot check what lies behind
// them.
std::string Name(void* behaviour) {
    return *static_cast<std::string*>(behaviour);
}

struct MouseRecorder final : TComponentScripts {
    std::unique_ptr<TParticles> CreateParticleSystem(const std::string&) override { return nullptr; }
    void ShowObjectText(const TQelObjRef&, const TQelObjRef&, int32_t, const TQelObjRef&, const wxPoint&,
                        bool) override {}
    void AwakeBehaviour(void*, const TQelObjRef&) override {}
    bool OverridesRender(void*) override { return false; }
    void CallShaderCallback(const std::string&, const TQelObjRef&) override {}
    void RenderBehaviour(void*) override {}
    // Turns a mouse event into one line of text: name, type, x and y, button. Type 3 at (12, 34)
    // with button 1 on Knob gives "Knob 3 12,34 1".
    void CallBehaviourEvent(void* behaviour, BehaviourEvent event, float, const void* payload) override {
        // The payload is a TBehaviourMouseEvent for this event only, so the filter has to come
        // before the cast.
        if (event != BehaviourEvent::Mouse) return;
        const auto& mouse = *static_cast<const TBehaviourMouseEvent*>(payload);
        calls.push_back(Name(behaviour) + " " + std::to_string(mouse.type) + " " + std::to_string(mouse.position.x) +
                        "," + std::to_string(mouse.position.y) + " " + std::to_string(mouse.button));
    }
    // The counterpart of the new in NamedBehaviours::CreateBehaviour.
    void DestroyBehaviour(void* behaviour) override { delete static_cast<std::string*>(behaviour); }
    std::vector<std::string> calls;
};

struct NoOwner final : TButtonOwner {
    void Refresh(bool) override {}
};

class BehaviourMouseEventsTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // Both fakes are reached through global installs, so they must be in place before a test
        // builds a behaviour.
        TComponentScripts::Install(&scripts);
        TBehaviourFactory::Install(&factory);
    }
    void TearDown() override {
        // The installed pointers refer to members of this fixture and are withdrawn before those
        // members die. Owners local to a test body are already destroyed by then, while the
        // scripts could still take their behaviours back.
        TBehaviourFactory::Install(nullptr);
        TComponentScripts::Install(nullptr);
        InterfaceTest::TearDown();
    }
    // Adds one component of type 8 per name to the given list field of the owner. The order of the
    // names is the order in which the calls are expected later.
    void Behaviours(const TQelObjRef& owner, int32_t field, const std::vector<const char*>& names) {
        for (const char* name : names) {
            const TQelObjRef component = game.CreateObject(TableId::Components, owner, field, false);
            component.SetInt(XmlId::ComponentType, 8, 0);
            // The class name goes under the key sh, so "Knob" becomes {'sh':'Knob'}.
            component.SetString(XmlId::ComponentData, TUtf8String((std::string("{'sh':'") + name + "'}").c_str()), 0);
        }
    }

    MouseRecorder scripts;
    NamedBehaviours factory;
    NoOwner buttonOwner;
};


TEST_F(BehaviourMouseEventsTest, TheOwnerBehindTheEntityTellsEachOfItsBehaviours) {
    const TQelObjRef buttonData = game.CreateObject(TableId::Buttons, TQelObjRef(), -1, false);
    Behaviours(buttonData, XmlId::ButtonComponents, {"Knob", "Label"});
    const TQelObjRef heroData = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    Behaviours(heroData, XmlId::CharacterComponents, {"Hero"});
    const TQelObjRef guardData = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    TButton button(buttonData, &buttonOwner);
    // The behaviours exist only after this call; characters get theirs from BuildBehaviours.
    button.ApplyComponents();
    TGCharacter hero(heroData, TQelObjRef());
    hero.BuildBehaviours();
    TGCharacter guard(guardData, TQelObjRef());
    guard.BuildBehaviours();
    // An entity that belongs to neither a button nor a character. The registry is global, so the
    // test destroys it itself at the end.
    const uint32_t bare = registry.Create();

    // An empty call list means that the event must be dropped without reaching a behaviour.
    const struct {
        const char* what;
        uint32_t entity;
        int32_t type, button;
        std::vector<std::string> calls;
    } rows[] = {
        {"a button's behaviours in order", button.GetEntity(), BehaviourEventType::MouseDown, 1,
         {"Knob 3 12,34 1", "Label 3 12,34 1"}},
        {"a character's", hero.GetEntity(), BehaviourEventType::WheelUp, 0, {"Hero 6 12,34 0"}},
        {"a character without behaviours", guard.GetEntity(), BehaviourEventType::MouseOver, 0, {}},
        {"an entity without an owner", bare, BehaviourEventType::MouseUp, 3, {}},
        {"no entity", kNoEntity, BehaviourEventType::MouseUp, 3, {}},
    };
    for (const auto& row : rows) {
        // Without this, calls of the row before would count towards this one.
        scripts.calls.clear();
        SendBehaviourMouseEvent(row.entity, row.type, wxPoint(12, 34), row.button);
        EXPECT_EQ(scripts.calls, row.calls) << row.what;
    }
    // Each operation hears only its own kind of owner.
    scripts.calls.clear();
    // Button and hero both have behaviours, so a call sent to the wrong kind of owner would show
    // up in the record.
    SendCharacterMouseEvent(button.GetEntity(), BehaviourEventType::MouseDown, wxPoint(1, 2), 1);
    SendObjectMouseEvent(hero.GetEntity(), BehaviourEventType::MouseDown, wxPoint(1, 2), 1);
    SendButtonMouseEvent(hero.GetEntity(), BehaviourEventType::MouseDown, wxPoint(1, 2), 1);
    EXPECT_TRUE(scripts.calls.empty());
    registry.Destroy(bare);
}

} // namespace behaviour_mouse_events
