// ParticleEditorState: what one particle editor view keeps of its particle system, apart from
// its controls: its number (naming its Lua global "particle<number>"), the live system, the
// container shown, the writing flag that keeps the view's own store from reloading it, and the
// link that reports outside changes of the container. Evaluation, write-back, kind change and
// rebuild live here; the view supplies what its controls do through the hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/model/TQelObjRef.h"

class TCallbackLink;
class TCommand;
class TParticles;

class ParticleEditorState {
public:
    // Takes the next view number and evaluates the view's default system.
    ParticleEditorState();
    ~ParticleEditorState();
    ParticleEditorState(const ParticleEditorState&) = delete;
    ParticleEditorState& operator=(const ParticleEditorState&) = delete;

    uint32_t GetViewNumber() const { return viewNumber; }
    // The system the view's Lua global owns; replaced by every evaluation.
    TParticles* system = nullptr;
    const TQelObjRef& GetContainer() const { return container; }
    bool IsWriting() const { return writing; }

    // Shows the container: stores the empty-settings template into it first, its emitter at
    // the given point when there is one, evaluates its text with its sub-systems and watches it.
    void Load(const TQelObjRef& shown, const std::optional<std::pair<int32_t, int32_t>>& newCentre = {});
    // Stores the live system as the container's settings through one undoable command; nothing
    // while no container is shown. The writes of the keystrokes of one typed edit (made by the
    // same field, `typedBy`, one after the other) are one undo step.
    void WriteSettings(const void* typedBy = nullptr);
    // The live system evaluated again from its own text (images and curves taken afresh).
    void Rebuild();
    // The emitter kind of the chooser's index, every other setting kept.
    void ChangeEmitterType(int32_t index);

    // After every rebuild: show the new system in the controls and bind the curve editors.
    std::function<void()> systemRebuilt;
    // An outside change of the container (undo, another view, a script): the view reloads it.
    std::function<void()> containerChanged;

private:
    // The main system from the text, then the container's sub-systems; false keeps the system.
    bool Evaluate(const std::string& text);
    std::string LiveText();

    uint32_t viewNumber;
    TQelObjRef container;
    bool writing = false;
    // The field whose typed edit wrote last, and that write.
    const void* typingField = nullptr;
    const TCommand* typedWrite = nullptr;
    std::unique_ptr<TCallbackLink> link;
};
