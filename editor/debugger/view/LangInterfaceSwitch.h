// LangInterfaceSwitch: one script view's language service that is Lua or Orvex by the script
// shown; every call goes to the current one. Owns both.
#pragma once

#include <memory>

#include "gui/widgets/LangInterface.h"

class LangInterfaceSwitch : public LangInterface {
public:
    LangInterfaceSwitch(std::unique_ptr<LangInterface> lua, std::unique_ptr<LangInterface> orvex)
        : lua(std::move(lua)), orvex(std::move(orvex)), current(this->lua.get()) {}

    void UseLua(bool on) { current = on ? lua.get() : orvex.get(); }
    bool UsesLua() const { return current == lua.get(); }

    std::string GetNameAt(int32_t position) override { return current->GetNameAt(position); }
    void Reset() override { current->Reset(); }
    void Analyse() override { current->Analyse(); }
    void OnF11KeyUp() override { current->OnF11KeyUp(); }
    void OnLeftButtonUp() override { current->OnLeftButtonUp(); }
    void Complete(uint32_t character) override { current->Complete(character); }
    void SetScriptObject(TQuelvarineObject* object) override { current->SetScriptObject(object); }
    void OnCaretMoved() override { current->OnCaretMoved(); }

private:
    std::unique_ptr<LangInterface> lua;
    std::unique_ptr<LangInterface> orvex;
    LangInterface* current;
};
