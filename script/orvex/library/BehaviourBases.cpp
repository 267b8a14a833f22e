#include "script/orvex/library/BehaviourBases.h"

#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/LibraryUnit.h"

namespace {

// The hooks in slot order from slot 1; slot 0 is the destructor.
constexpr const char* BehaviourSource = R"(
class GameBehaviour {
    Game Owner;
    GameBehaviour(Game owner) { Owner = owner; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void FixedUpdate() {}
    virtual void Update(float delta) {}
    virtual void Render() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void KeyboardEvent(KeyEvent evt) {}
    virtual void ControllerEvent(ControllerEvent evt) {}
    virtual void SceneChanged() {}
}
class ObjectBehaviour {
    Object Owner;
    int ID;
    ObjectBehaviour(Object owner, int id) { Owner = owner; ID = id; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void FixedUpdate() {}
    virtual void Update(float delta) {}
    virtual void Render() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void OnContact(b2Contact contact) {}
    virtual void OnContactEnd(b2Contact contact) {}
}
class CharacterBehaviour {
    Character Owner;
    int ID;
    CharacterBehaviour(Character owner, int id) { Owner = owner; ID = id; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void OnStateChange() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void Render() {}
    virtual void Update(float delta) {}
    virtual void FixedUpdate() {}
}
class SceneBehaviour {
    Scene Owner;
    int ID;
    SceneBehaviour(Scene owner, int id) { Owner = owner; ID = id; }
    virtual void BeginScene() {}
    virtual void EndScene() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void Render() {}
    virtual void Update(float delta) {}
    virtual void FixedUpdate() {}
}
class ButtonBehaviour {
    Button Owner;
    int ID;
    ButtonBehaviour(Button owner, int id) { Owner = owner; ID = id; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void Render() {}
    virtual void Update(float delta) {}
    virtual void FixedUpdate() {}
}
class InterfaceBehaviour {
    Interface Owner;
    int ID;
    InterfaceBehaviour(Interface owner, int id) { Owner = owner; ID = id; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void Render() {}
    virtual void Update(float delta) {}
    virtual void FixedUpdate() {}
}
)";

} // namespace

void DeclareBehaviourBases() {
    static const bool declared = [] {
        CheckContext context;
        CompileResult unit = ParseSource(BehaviourSource, context);
        for (const Diagnostic& d : context.diagnostics)
            QEL_LOG(LOG_ERROR, u"orvex library: behaviour bases: %s", Utf8ToWxString(d.text));
        if (context.diagnostics.empty()) AddLibraryUnitClasses(std::move(unit));
        return true;
    }();
    static_cast<void>(declared);
}
