/*
 * Builds the controls of the three panels once and moves values both ways between them and the
 * live system. Most plain values go through Store, which changes the system and writes the
 * settings; curve editors change their bound curve themselves and need just the write. A new kind,
 * picture list or image path also evaluates the system again, after which ShowRebuiltSystem binds
 * the curve editors to the new emitter and calls RefreshEmitterPanel for the remaining values.
 * Handlers look up state.system when they run, because an evaluation replaces it.
 */
#include "editor/particles/ParticlePanels.h"

#include <utility>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPathsCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelEditor.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/particles/ColorCurveEditor.h"
#include "editor/particles/FloatCurveEditor.h"
#include "editor/particles/MinMaxCurveEditor.h"
#include "editor/particles/ParticleControlUnits.h"
#include "editor/particles/ParticleEditorState.h"
#include "editor/particles/ParticleSettingsText.h"
#include "graphics/particles/ImageEmitter.h"
#include "graphics/particles/TParticles.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "platform/PathFunctions.h"

namespace {

struct CurveParameters {
    const char* labelKey;
    float scale, maximum, minimum, range, bottom, grid;
};

constexpr float kDegrees = 57.29578f;

// In the order of ParticlePanels::minMax.
constexpr CurveParameters kMinMaxCurves[] = {
    {"#EmitterEmissionDirection", kDegrees, 360, -360, 500, -100, 90},
    {"#EmitterLife", 1, 100, 0, 10, 0, 2},
    {"#EmitterVelocity", 1, 50, 0, 50, 0, 10},
    {"#EmitterSize", 1, 500, 0, 100, 0, 20},
    {"#EmitterWeight", 10, 100, 0, 100, 0, 20},
    {"#EmitterSpin", 1, 1, -1, 2, -1, 0.5f},
    {"#EmitterAngularVelocity", 50, 10, -10, 20, -10, 5},
    {"#EmitterMotionRandomness", 10, 10, 0, 10, 0, 2},
    {"#EmitterVisibility", 100, 100, 0, 100, 0, 20},
    {"#EmitterRotation", kDegrees, 360, -360, 500, -100, 90},
};
// Runs parallel to kMinMaxCurves: entry i of both describes minMax[i]. An entry moved in one table
// has to move in the other, or an editor would show one curve under another's label and limits.
constexpr ParticleCurvePair Emitter::*kMinMaxFields[] = {
    &Emitter::emissionDirection, &Emitter::life,   &Emitter::velocity,        &Emitter::size,
    &Emitter::weight,            &Emitter::spin,   &Emitter::angularVelocity, &Emitter::motionRandomness,
    &Emitter::visibility,        &Emitter::rotation};
// The emission panel shows them in this order (indices into kMinMaxCurves).
constexpr int kEmissionPanelOrder[] = {0, 1, 9, 2, 3, 4, 5, 6, 7, 8};

// Runs parallel to kOverLifeFields and overLife. Visibility has to stay last, because
// BuildParticlePanel gives the last editor its lower maximum.
constexpr const char* kOverLifeLabels[] = {"#EmitterVelocity", "#EmitterSize", "#EmitterWeight", "#EmitterSpin",
                                           "#EmitterAngularVelocity", "#EmitterMotionRandomness",
                                           "#EmitterVisibility"};
constexpr ParticleCurve Emitter::*kOverLifeFields[] = {
    &Emitter::velocityOverLife,        &Emitter::sizeOverLife,
    &Emitter::weightOverLife,          &Emitter::spinOverLife,
    &Emitter::angularVelocityOverLife, &Emitter::motionRandomnessOverLife,
    &Emitter::visibilityOverLife};

constexpr const char* kKindLabels[] = {"#EmitterTypePoint",  "#EmitterTypeLine",   "#EmitterTypeSquare",
                                       "#EmitterTypeBox",    "#EmitterTypeCircle", "#EmitterTypeImage"};

// The two spinners of the line, square, box and circle kinds.
const KindField* KindFields(int32_t index) {
    // The arrays are static because a pointer to their first entry is returned. They hold two
    // entries, the number of kindSpinners, and callers index them up to that size without a count.
    static const KindField line[] = {{"#EmitterAngle", &Emitter::angle, true}, {"#EmitterLen", &Emitter::length, false}};
    static const KindField radii[] = {{"#EmitterRadius", &Emitter::radius, false},
                                      {"#EmitterInnerRadius", &Emitter::innerRadius, false}};
    static const KindField box[] = {{"#Width", &Emitter::sizeX, false}, {"#Height", &Emitter::sizeY, false}};
    switch (index) {
    case 1:
        return line;
    // Square and circle are both described by an outer and an inner radius.
    case 2:
    case 4:
        return radii;
    case 3:
        return box;
    // The point kind has no controls of its own; the image kind gets its path and check box in
    // BuildKindControls.
    default:
        return nullptr;
    }
}

// Gives the owner a new vertical sizer and does not delete one it had before; RefreshEmitterPanel
// does that itself when it replaces the sizer of kindBox.
AlignSizer* Column(Container& owner) {
    auto* sizer = new AlignSizer;
    sizer->vertical = 1;
    owner.SetSizer(sizer);
    return sizer;
}

// The cast is unchecked, so the container must have got its sizer from Column.
AlignSizer* SizerOf(Container& owner) { return static_cast<AlignSizer*>(owner.GetSizer()); }

Label* TextLabel(const char* key) { return new Label(GetLanguageText(key)); }

} // namespace

// Building reads nothing from the live system; the controls get its values when ShowRebuiltSystem
// runs.
ParticlePanels::ParticlePanels(ParticleEditorState& editorState) : state(editorState) {
    BuildEmitterPanel();
    BuildEmissionPanel();
    BuildParticlePanel();
}

void ParticlePanels::Store(const std::function<void()>& change) {
    // Lets the `change` functions use the system and its emitter without tests of their own.
    if (!state.system || !state.system->emitter) return;
    change();
    // A number typed key by key into a field is one edit.
    BaseContainer* root = emitterPanel ? emitterPanel->GetRoot() : nullptr;
    auto* typing = root ? dynamic_cast<Spinner*>(root->GetFocusedComponent()) : nullptr;
    // The spinner serves just as an identity for WriteSettings to compare. When no spinner being
    // edited has the focus, nullptr makes the write an undo step of its own.
    state.WriteSettings(typing && typing->IsEdited() ? typing : nullptr);
}

Spinner* ParticlePanels::AddSpinner(QelEditor& panel, const char* labelKey, int32_t minimum, int32_t maximumValue) {
    // Starts at the value nearest zero for the ranges used here: the duration, 1 to 30000, starts
    // at 1 and the direction offset, -360 to 360, at 0.
    auto* spinner = new Spinner(minimum, maximumValue, minimum > 0 ? minimum : 0);
    if (labelKey) SizerOf(panel)->Add(TextLabel(labelKey));
    SizerOf(panel)->Add(spinner);
    return spinner;
}

CheckBox* ParticlePanels::AddCheckBox(QelEditor& panel, const char* labelKey) {
    auto* box = new CheckBox(GetLanguageText(labelKey));
    SizerOf(panel)->Add(box);
    return box;
}

void ParticlePanels::BuildEmitterPanel() {
    emitterPanel = new QelEditor;
    AlignSizer* column = Column(*emitterPanel);
    kind = new ComboBox;
    for (const char* label : kKindLabels) kind->Append(GetLanguageText(label));
    column->Add(kind);
    column->Add(TextLabel("#EmitterCenterPosition"));
    auto* row = new AlignSizer;
    column->AddSizer(row);
    centerX = new Spinner(-10000, 10000, 0);
    centerY = new Spinner(-10000, 10000, 0);
    pick = new Button("...");
    row->Add(new Label(" X "));
    row->Add(centerX);
    row->Add(new Label(" Y "));
    row->Add(centerY);
    row->Add(pick);
    // A box of its own for the controls that depend on the kind, so they can be exchanged without
    // disturbing the rest of the column.
    kindBox = new Container("");
    Column(*kindBox);
    column->Add(kindBox);
    warmup = AddSpinner(*emitterPanel, "#ParticleWarmup", 0, 360);
    column->Add(TextLabel("#EmitterTextures"));
    images = new QelPathsCtrl;
    images->SetPreferredSize(kUnsetSize, 90);
    column->Add(images);
    randomImage = AddCheckBox(*emitterPanel, "#ParticleRandomImageChoice");
    imageTime = AddSpinner(*emitterPanel, "#EmitterImageTime", 0, 1000);
    blend = AddCheckBox(*emitterPanel, "#EmitterBlend");
    subParticles = new QelObjLinksCtrl;
    const TQelObjFilter containers(GetEditorGame(), TableId::ParticleContainers);
    subParticles->SetFilter(&containers, 0, TQelObjRef());
    column->Add(subParticles);

    // Bypasses Store, since ChangeEmitterType evaluates, rebuilds and writes by itself.
    kind->OnSelectionChanged.push_back([this](int32_t index) { state.ChangeEmitterType(index); });
    // `axis = axis` copies the member pointer into the handler, which outlives the loop, so one
    // body serves both coordinates.
    for (auto [spinner, axis] : {std::pair{centerX, &Emitter::centerX}, std::pair{centerY, &Emitter::centerY}})
        spinner->valueCallbacks.push_back([this, axis = axis](int32_t value) {
            Store([&] { (*state.system->emitter).*axis = float(value); });
        });
    warmup->valueCallbacks.push_back([this](int32_t value) { Store([&] { state.system->warmup = value; }); });
    // The spinner counts milliseconds and the system keeps seconds: 250 is stored as 0.25.
    imageTime->valueCallbacks.push_back(
        [this](int32_t value) { Store([&] { state.system->imageDuration = SecondsStored(value); }); });
    randomImage->changeCallbacks.push_back([this](bool on) { Store([&] { state.system->randomImage = on; }); });
    blend->changeCallbacks.push_back([this](bool on) { Store([&] { state.system->additive = on; }); });
    // Pictures are taken afresh by an evaluation, so a new list needs the Rebuild besides the
    // write. The list belongs to the system rather than the emitter, hence the test for the system
    // alone.
    images->pathListeners.push_back([this](int32_t) {
        if (!state.system) return;
        state.system->imagePaths = images->GetPaths();
        state.WriteSettings();
        state.Rebuild();
    });
}

void ParticlePanels::BuildEmissionPanel() {
    emissionPanel = new QelEditor;
    AlignSizer* column = Column(*emissionPanel);
    maximum = AddSpinner(*emissionPanel, "#ParticleMaximumCount", 0, 100000);
    // The callbacks are attached further down, so this start value and that of the duration are
    // not stored into a system.
    maximum->SetValue(70000);
    duration = AddSpinner(*emissionPanel, "#EmitterDuration", 1, 30000);
    duration->SetValue(1000);
    loops = AddSpinner(*emissionPanel, "#EmitterLoops", 0, 3000);
    directionToRotation = AddCheckBox(*emissionPanel, "#EmitterDirectionToRotation");
    directionOffset = AddSpinner(*emissionPanel, "#EmitterDirectionToRotationOffset", -360, 360);
    column->Add(TextLabel("#EmitterEmissionCount"));
    numberOfEmitted = new FloatCurveEditor(1, 50, 0, 50, 0, 10);
    column->Add(numberOfEmitted);
    // The editors are made in the order of the tables, which ShowRebuiltSystem relies on for
    // binding, and are added to the column separately in the panel's order: rotation, index 9,
    // comes third, after life.
    for (size_t i = 0; i < minMax.size(); ++i) {
        const CurveParameters& c = kMinMaxCurves[i];
        minMax[i] = new MinMaxCurveEditor(c.scale, c.maximum, c.minimum, c.range, c.bottom, c.grid);
    }
    for (int index : kEmissionPanelOrder) {
        column->Add(TextLabel(kMinMaxCurves[index].labelKey));
        column->Add(minMax[size_t(index)]);
    }

    maximum->valueCallbacks.push_back([this](int32_t value) { Store([&] { state.system->maximum = value; }); });
    duration->valueCallbacks.push_back(
        [this](int32_t value) { Store([&] { state.system->emitter->duration = float(SecondsStored(value)); }); });
    loops->valueCallbacks.push_back([this](int32_t value) { Store([&] { state.system->emitter->loops = value; }); });
    directionToRotation->changeCallbacks.push_back(
        [this](bool on) { Store([&] { state.system->emitter->directionToRotation = on; }); });
    // Whole degrees become radians: 90 is stored as about 1.571.
    directionOffset->valueCallbacks.push_back([this](int32_t value) {
        Store([&] { state.system->emitter->directionToRotationOffset = RadiansStored(value); });
    });
    // The editors have already changed the bound curve of the live emitter when they report, so
    // there is nothing left to apply. Without a typing field, the write is an undo step of its
    // own.
    numberOfEmitted->changeCallbacks.push_back([this](int32_t) { state.WriteSettings(); });
    for (MinMaxCurveEditor* editor : minMax)
        editor->changeCallbacks.push_back([this](int32_t) { state.WriteSettings(); });
}

void ParticlePanels::BuildParticlePanel() {
    particlePanel = new QelEditor;
    AlignSizer* column = Column(*particlePanel);
    for (size_t i = 0; i < overLife.size(); ++i) {
        // Over-life curves are factors shown in percent: a stored 1 shows as 100. Visibility, the
        // last one, ends at 100, while the others may go up to 300, three times the emitted value.
        // The view covers 0 to 100 for all of them.
        const bool visibility = i + 1 == overLife.size();
        overLife[i] = new FloatCurveEditor(100, visibility ? 100 : 300, 0, 100, 0, 20);
        column->Add(new Label(GetLanguageText(kOverLifeLabels[i]) + " %"));
        column->Add(overLife[i]);
        overLife[i]->changeCallbacks.push_back([this](int32_t) { state.WriteSettings(); });
    }
    column->Add(TextLabel("#EmitterColor"));
    color = new ColorCurveEditor;
    column->Add(color);
    color->changeCallbacks.push_back([this] { state.WriteSettings(); });
}

// Expects kindBox to be empty with a fresh sizer, as RefreshEmitterPanel leaves it.
void ParticlePanels::BuildKindControls(int32_t index) {
    AlignSizer* column = SizerOf(*kindBox);
    // The former controls have been removed from the box by now; ShowKindValues tests these
    // pointers, so none may keep pointing at an old control.
    kindSpinners = {};
    imagePath = nullptr;
    imageColor = nullptr;
    if (index == 5) {
        column->Add(TextLabel("#t_path"));
        imagePath = new QelPathCtrl;
        column->Add(imagePath);
        imageColor = new CheckBox(GetLanguageText("#EmitterColor"));
        column->Add(imageColor);
        imagePath->pathListeners.push_back([this](int32_t) {
            // With no system the cast gets a null pointer and yields null, so a missing system, a
            // missing emitter and an emitter of another kind all end at the test below.
            auto* emitter = dynamic_cast<ImageEmitter*>(state.system ? state.system->emitter.get() : nullptr);
            if (!emitter) return;
            emitter->imagePath = imagePath->GetPath().ToUtf8();
            // Evaluates a new system, so `emitter` must not be used after this call.
            state.Rebuild();
            state.WriteSettings();
        });
        imageColor->changeCallbacks.push_back([this](bool on) {
            auto* emitter = dynamic_cast<ImageEmitter*>(state.system ? state.system->emitter.get() : nullptr);
            if (!emitter) return;
            emitter->imageMode = on ? ImageEmitter::MODE_COLOR : ImageEmitter::MODE_ALPHA;
            // As above, `emitter` belongs to the replaced system from here on.
            state.Rebuild();
            state.WriteSettings();
        });
        return;
    }
    const KindField* fields = KindFields(index);
    if (!fields) return;
    for (size_t k = 0; k < kindSpinners.size(); ++k) {
        // Copied so that the handler holds its own field description rather than a reference into
        // the loop.
        const KindField field = fields[k];
        auto* spinner = new Spinner(0, field.angle ? 360 : 200000, 0);
        column->Add(TextLabel(field.labelKey));
        column->Add(spinner);
        kindSpinners[k] = spinner;
        // The member pointers belong to the base class Emitter, so the value can be stored without
        // a cast to the kind's class. An angle of 180 is stored as about 3.1416, a length of 180
        // as 180.
        spinner->valueCallbacks.push_back([this, field](int32_t value) {
            Store([&] { (*state.system->emitter).*field.member = field.angle ? RadiansStored(value) : float(value); });
        });
    }
}

// Needs a system with an emitter, and kindSpinners built for the same index; RefreshEmitterPanel
// sees to both before it calls.
void ParticlePanels::ShowKindValues(int32_t index) {
    const Emitter& e = *state.system->emitter;
    if (const KindField* fields = KindFields(index))
        for (size_t k = 0; k < kindSpinners.size(); ++k)
            if (kindSpinners[k]) {
                const float value = e.*fields[k].member;
                // Both ways drop the fraction: a length of 59.9 shows as 59. The stored value
                // itself is not changed by showing it.
                kindSpinners[k]->SetValue(fields[k].angle ? RadiansShown(value) : int32_t(value));
            }
    // BuildKindControls makes imageColor together with imagePath, so the one test covers both.
    if (const auto* image = dynamic_cast<const ImageEmitter*>(&e); image && imagePath) {
        wxString shown = Utf8CStringToWxString(image->imagePath.c_str());
        // The system's paths are given forward slashes when its text is made; the control shows
        // the platform's own form.
        MakeNativePath(shown);
        imagePath->SetPath(shown);
        imageColor->SetChecked(image->imageMode == ImageEmitter::MODE_COLOR);
    }
}

void ParticlePanels::RefreshEmitterPanel() {
    if (!state.system || !state.system->emitter) return;
    const Emitter& e = *state.system->emitter;
    const int32_t index = EmitterKindIndex(&e);
    // The kind's controls are made anew only for another kind: a control whose own handler led
    // here (the image path's rebuild) must outlive its handler.
    if (index != shownKind) {
        // Goes through a copy of the child list, because RemoveChild changes the list being
        // walked.
        for (Component* child : std::vector<Component*>(kindBox->GetChildren())) {
            kindBox->RemoveChild(child);
            child->ReleaseReference();
        }
        // Column puts a new sizer in place, so the old one has to be fetched first; it is deleted
        // once the box no longer uses it.
        Sizer* old = kindBox->GetSizer();
        Column(*kindBox);
        delete old;
        BuildKindControls(index);
        kindBox->Fit();
        // Starts at -1, which is no kind's index, so the first call builds the controls.
        shownKind = index;
    }
    ShowKindValues(index);
    centerX->SetValue(int32_t(e.centerX));
    centerY->SetValue(int32_t(e.centerY));
    warmup->SetValue(state.system->warmup);
    maximum->SetValue(state.system->maximum);
    duration->SetValue(SecondsShown(e.duration));
    loops->SetValue(e.loops);
    directionToRotation->SetChecked(e.directionToRotation);
    directionOffset->SetValue(RadiansShown(e.directionToRotationOffset));
    kind->SetSelection(index);
    // The kind's box may have changed its size, so the whole panel is laid out again.
    emitterPanel->Layout();
}

void ParticlePanels::ShowRebuiltSystem() {
    TParticles* system = state.system;
    if (!system || !system->emitter) return;
    imageTime->SetValue(SecondsShown(system->imageDuration));
    blend->SetChecked(system->additive);
    randomImage->SetChecked(system->randomImage);
    images->SetPaths(system->imagePaths);
    Emitter& e = *system->emitter;
    // The editors keep plain addresses inside the emitter, good until the next evaluation replaces
    // it. That is why this has to run after a rebuild and before the curves are edited again.
    for (size_t i = 0; i < minMax.size(); ++i) minMax[i]->curve = &(e.*kMinMaxFields[i]);
    numberOfEmitted->curve = &e.numberOfEmitted;
    for (size_t i = 0; i < overLife.size(); ++i) overLife[i]->curve = &(e.*kOverLifeFields[i]);
    color->curve = &e.colorOverLife;
    // Besides the emitter panel this fills the count, duration, loops and direction controls of
    // the emission panel.
    RefreshEmitterPanel();
}
