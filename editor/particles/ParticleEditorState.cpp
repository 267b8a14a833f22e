/*
 * Keeps one view's live system, its settings text and the shown container in step. Text is
 * evaluated into a system, controls change that system in place, and its serialised text is used
 * both to store it and to rebuild it. The writing flag stays up around the view's own stores and
 * the flush of their notifications, so the link's callback passes on changes made elsewhere. An
 * evaluation replaces the system, which makes pointers into the former one stale until the
 * systemRebuilt hook renews them.
 */
#include "editor/particles/ParticleEditorState.h"

#include <filesystem>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/controls/UndoCoalescing.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/objects/QelControl.h"
#include "editor/objects/TCallbackLink.h"
#include "editor/objects/TQelLink.h"
#include "editor/particles/ParticleSettingsText.h"
#include "editor/particles/ParticleSystemSnippets.h"
#include "graphics/particles/TParticles.h"
#include "lua/LuaState.h"
#include "player/script/TPlayerParticleServices.h"

namespace {

// The first view gets 1, since the counter is raised before it is returned.
uint32_t NextViewNumber() {
    static uint32_t views = 0;
    return ++views;
}

} // namespace

ParticleEditorState::ParticleEditorState() : viewNumber(NextViewNumber()) {
    InstallParticleServicesWhenMissing();
    if (lua_State* state = GetLuaState()) RegisterSetSystem(state);
    if (EvaluateMainParticleSystem(viewNumber, kParticleViewTemplate)) system = CurrentParticleSystem();
    link = std::make_unique<TCallbackLink>([this] {
        if (!writing && containerChanged) containerChanged();
    });
}

// Defined here, where TCallbackLink is a complete type, as the unique_ptr needs to delete it.
ParticleEditorState::~ParticleEditorState() = default;

namespace {

constexpr const char* kDefaultPicture = "graphics/particle.png";

// A system without a picture emits particles nobody sees: a new container's template names the
// editor's soft dot, copied into the project's graphics folder unless a file of that name is
// there already. Without a saved project (no folder to copy into) it stays without one.
void GiveDefaultPicture(std::string& settings) {
    namespace fs = std::filesystem;
    if (!IsProjectSaved()) return;
    std::error_code error;
    const fs::path target = fs::current_path(error) / kDefaultPicture;
    if (!fs::exists(target, error)) {
        fs::create_directories(target.parent_path(), error);
        // Sets `error` afresh, so a folder that could not be made shows up here as a failed copy,
        // and the settings keep their empty image list.
        fs::copy_file(EditorBaseFolder() + "template/particle.png", target, error);
        if (error) return;
    }
    // Has to match the template's spelling exactly, spaces and comma included; without a match the
    // settings stay as they are.
    const std::string empty = "images = {},";
    const size_t at = settings.find(empty);
    if (at != std::string::npos)
        settings.replace(at, empty.size(), std::string("images = {\"qelpath:") + kDefaultPicture + "\"},");
}

} // namespace

std::string ParticleEditorState::LiveText() { return system ? ParticleSettingsText(*system) : std::string(); }

bool ParticleEditorState::Evaluate(const std::string& text) {
    // A text that fails leaves before `system` is touched.
    if (!EvaluateMainParticleSystem(viewNumber, text)) return false;
    system = CurrentParticleSystem();
    if (container.IsEmpty()) return true;
    std::vector<TQelObjRef> subContainers;
    container.GetLinks(XmlId::ParticleContainerSubParticles, 0, subContainers);
    // A sub-container whose text yields no system is skipped and the others still join; links of
    // the sub-containers themselves are not followed.
    for (const TQelObjRef& sub : subContainers)
        if (auto child = EvaluateSubParticleSystem(sub.GetString(XmlId::ParticleContainerSettings).ToUtf8()))
            system->children.push_back(std::move(child));
    return true;
}

void ParticleEditorState::Load(const TQelObjRef& shown, const std::optional<std::pair<int32_t, int32_t>>& newCentre) {
    container = shown;
    if (container.GetString(XmlId::ParticleContainerSettings).empty()) {
        std::string settings = newCentre ? ParticleContainerTemplateAt(newCentre->first, newCentre->second)
                                         : std::string(kParticleContainerTemplate);
        GiveDefaultPicture(settings);
        // The view's own store: its notification does not reload the view.
        writing = true;
        container.SetString(XmlId::ParticleContainerSettings, Utf8CStringToWxString(settings.c_str()),
                            TQuelvarineObject::kNotifyIfDifferent);
        FlushLinkNotifications();
        writing = false;
    }
    Evaluate(container.GetString(XmlId::ParticleContainerSettings).ToUtf8());
    Rebuild();
    link->SetObject(container);
}

void ParticleEditorState::WriteSettings(const void* typedBy) {
    // Typing 1, 2, 0 into one field gives three writes: the second and third find the same field
    // and its last write still the current command, so they are merged. Another field or command
    // in between ends the run.
    const bool continuing = typedBy && typedBy == typingField && CurrentUndoCommand() == typedWrite;
    typingField = typedBy;
    // Cleared before the early returns, so a call that stores nothing leaves no write for the next
    // keystroke to join.
    typedWrite = nullptr;
    if (container.IsEmpty() || !system) return;
    const wxString text = Utf8CStringToWxString(LiveText().c_str());
    // A control that reports its value again changes nothing: no undo step.
    if (text == container.GetString(XmlId::ParticleContainerSettings)) return;
    writing = true;
    ExecSetValueString(container, XmlId::ParticleContainerSettings, text, 0, wxString());
    if (continuing) CoalesceSetValues(CurrentUndoCommand());
    // Read after the merge, so it names the command that is current by then.
    if (typedBy) typedWrite = CurrentUndoCommand();
    FlushLinkNotifications();
    writing = false;
}

// The hook runs even when there is no system or the evaluation fails.
void ParticleEditorState::Rebuild() {
    if (system) Evaluate(LiveText());
    if (systemRebuilt) systemRebuilt();
}

void ParticleEditorState::ChangeEmitterType(int32_t index) {
    std::string text = LiveText();
    ReplaceEmitterKind(text, index);
    // Has to precede Rebuild, which starts from the live system's text and would otherwise bring
    // back the old kind.
    Evaluate(text);
    Rebuild();
    WriteSettings();
}
