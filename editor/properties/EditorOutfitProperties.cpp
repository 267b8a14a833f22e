/*
 * Edits an outfit by two routes: most controls are bound directly to a field, while the lighting
 * presets, the light position lists and the texture list are stored by running setValue commands
 * built as text. The constructor sorts the widgets into rows that stay visible and rows that need
 * a model file, and Refresh shows and enables them from the outfit's state. The lighting mode has
 * no field of its own. The presets write the light colour and the toon shading flag, and Refresh
 * derives the selected radio from these two. Choosing a model file triggers the texture update,
 * which works inside the text edit group that is open at that moment.
 */
#include "editor/properties/EditorOutfitProperties.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPathsCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/ModelTextureReferences.h"
#include "editor/properties/PageCommandGroup.h"
#include "editor/properties/PageRadios.h"
#include "editor/properties/PageRows.h"
#include "editor/properties/TextEditFolding.h"
#include "graphics/models/ModelTexturePaths.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/RadioButton.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

namespace {
constexpr int32_t kModelFileKind = 3;
// Used both as the mask that keeps the three colour bytes and as the colour that replaces black in
// the presets.
constexpr int32_t kWhite = 0xFFFFFF;
// One line per Axis value, each ordered from -1 to 1. The lists put "-" in front, so entry 0 here
// becomes list index 1; the order must match kPositionTexts and PositionIndex.
const char* const kAxisKeys[3][3] = {{"OutfitLightPosLeft", "OutfitLightPosMiddle", "OutfitLightPosRight"},
                                     {"OutfitLightPosDown", "OutfitLightPosMiddle", "OutfitLightPosUp"},
                                     {"OutfitLightPosBack", "OutfitLightPosMiddle", "OutfitLightPosFront"}};
// Indexed by Axis; Refresh reads these fields and OnLightPositionSelected writes them.
const int32_t kAxisFields[3] = {XmlId::OutfitLightPosX, XmlId::OutfitLightPosY, XmlId::OutfitLightPosZ};
// List index 1 to 3 by stored position.
const char16_t* const kPositionTexts[] = {u"-1.0", u"0.0", u"1.0"};

wxString FieldText(int32_t fieldId) {
    wxString name;
    return FieldNameById(name, fieldId);
}

// "setValue(V<field>,<value>,'<outfit>')".
wxString SetValueText(int32_t fieldId, const wxString& value, const TQelObjRef& outfit) {
    // The value goes into the command unquoted, so callers pass it exactly as it has to stand
    // there, such as 0xFFFFFF, false or -1.0. The outfit's id text is put in single quotes.
    return u"setValue(V" + FieldText(fieldId) + u"," + value + u",'" + wxString(GetObjectIdText(outfit)) + u"')";
}

// Exact comparison works because -1, 0 and 1 have exact float representations and the lists write
// just these three. Another stored value, such as 0.5, gives 0, the "-" entry.
int32_t PositionIndex(float stored) {
    if (stored == -1.0f) return 1;
    if (stored == 0.0f) return 2;
    if (stored == 1.0f) return 3;
    return 0;
}

// The label (when given) and control of one row, remembered as the row's components.
template <class Control>
Control* EditorOutfitPropertiesRow(GridSizer& grid, int32_t row, const char* key, Control* control,
                                   std::vector<Component*>& rows) {
    // A null key means a row without a label, used for check boxes that carry their own text; then
    // the control alone is remembered.
    Label* label = key ? MakePageLabel(key) : nullptr;
    AddPageRow(grid, row, label, control);
    if (label) rows.push_back(label);
    rows.push_back(control);
    return control;
}

// Remembers the label alone. The caller has to add the group's controls to the rows itself, or
// they would stay visible when the model rows are hidden.
AlignSizer* GroupRow(GridSizer& grid, int32_t row, const char* key, std::vector<Component*>& rows) {
    Label* label = MakePageLabel(key);
    rows.push_back(label);
    return AddPageRowGroup(grid, row, 1, label, 0);
}
} // namespace

EditorOutfitProperties::EditorOutfitProperties() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* grid = new GridSizer;
    column->AddSizer(grid, 0);

    // This control and the other locals below are not needed by Refresh, so they are kept just
    // until they are bound.
    auto* minTime =
        EditorOutfitPropertiesRow(*grid, 0, "OutfitRandomMinTime", new QelSpinCtrl(0, 60000, 0), fixedRows);
    auto* maxTime =
        EditorOutfitPropertiesRow(*grid, 1, "OutfitRandomMaxTime", new QelSpinCtrl(0, 60000, 0), fixedRows);
    auto* speed =
        EditorOutfitPropertiesRow(*grid, 2, "OutfitCharacterSpeed", new QelSpinCtrl(0, 10000, 0), fixedRows);
    auto* slide = EditorOutfitPropertiesRow(
        *grid, 3, nullptr, new QelCheckBox(GetLanguageText("OutfitSlideWalkAnimation")), fixedRows);
    model = EditorOutfitPropertiesRow(*grid, 4, "OutfitModel", new QelPathCtrl, fixedRows);
    model->SetFileType(kModelFileKind);
    // The callback is a static method: it works on the outfit it is given and needs no page.
    model->SetChangeCallback(&EditorOutfitProperties::UpdateModelTextures);

    scaleFactor =
        EditorOutfitPropertiesRow(*grid, 5, "OutfitScaleFactor", new QelSpinCtrl(0, 200, 0), modelRows);
    cameraHeight =
        EditorOutfitPropertiesRow(*grid, 6, "OutfitCameraHeight", new QelSpinCtrl(-100, 100, 0), modelRows);
    cameraAngle =
        EditorOutfitPropertiesRow(*grid, 7, "OutfitCameraAngle", new QelSpinCtrl(-90, 90, 0), modelRows);
    AlignSizer* lighting = GroupRow(*grid, 8, "OutfitLighting", modelRows);
    lighting->Add(lightingNone = new RadioButton(GetLanguageText("OutfitLightingNone")), 0);
    lighting->Add(lightingRealistic = new RadioButton(GetLanguageText("OutfitLightingRealistic")), 1);
    lighting->Add(lightingCartoon = new RadioButton(GetLanguageText("OutfitLightingCartoon")), 2);
    auto* nuancesLabel = new Label(GetLanguageText("OutfitToonNuances"));
    lighting->Add(nuancesLabel, 3);
    lighting->Add(toonNuances = new QelSpinCtrl(0, 30, 1), 4);
    // The group's label is already in modelRows through GroupRow; the widgets inside the group
    // follow here.
    modelRows.insert(modelRows.end(), {lightingNone, lightingRealistic, lightingCartoon, nuancesLabel, toonNuances});
    // Selected before the callbacks are attached, so building the page cannot run a preset.
    lightingNone->SetSelected(true);
    lightingNone->callbacks.push_back([this](bool) { ApplyLightingNone(); });
    lightingRealistic->callbacks.push_back([this](bool) { ApplyLightingRealistic(); });
    lightingCartoon->callbacks.push_back([this](bool) { ApplyLightingCartoon(); });

    lightColor = EditorOutfitPropertiesRow(*grid, 9, "OutfitLightColor", new QelColorCtrl, modelRows);
    AlignSizer* position = GroupRow(*grid, 10, "OutfitLightPosition", modelRows);
    for (int32_t axis = kX; axis <= kZ; ++axis) {
        auto* list = new ComboBox;
        position->Add(list, axis);
        // Index 0 stands for a stored position that matches none of the three named ones; choosing
        // it writes nothing.
        list->Append("-");
        for (const char* key : kAxisKeys[axis])
            list->Append(GetLanguageText(key));
        list->OnSelectionChanged.push_back([this, axis](int32_t) { OnLightPositionSelected(axis); });
        // Stays disabled until Refresh finds an outfit with a model and a light.
        list->SetEnabled(false);
        lightPosition[size_t(axis)] = list;
        modelRows.push_back(list);
    }
    ambientColor =
        EditorOutfitPropertiesRow(*grid, 11, "OutfitAmbientLightColor", new QelColorCtrl, modelRows);
    ambientOcclusion = EditorOutfitPropertiesRow(*grid, 12, "OutfitAmbientOcclusion",
                                                 new QelSpinCtrl(0, 100, 50), modelRows);
    AlignSizer* shadow = GroupRow(*grid, 13, "OutfitShadow", modelRows);
    const char* const shadowKeys[] = {"OutfitShadowNone", "OutfitShadowBlob", "OutfitShadowProjected"};
    for (size_t kind = 0; kind < shadows.size(); ++kind) {
        shadow->Add(shadows[kind] = MakePageRadio(shadowKeys[kind]), int32_t(kind));
        modelRows.push_back(shadows[kind]);
    }
    shadows[0]->SetSelected(true);
    shadowVisibility = EditorOutfitPropertiesRow(*grid, 14, "OutfitShadowVisibility",
                                                 new QelSpinCtrl(0, 100, 20), modelRows);
    showOutline = EditorOutfitPropertiesRow(*grid, 15, nullptr,
                                            new QelCheckBox(GetLanguageText("OutfitShowOutline")), modelRows);
    outlineWidth =
        EditorOutfitPropertiesRow(*grid, 16, "OutfitOutlineWidth", new QelSpinCtrl(0, 100, 50), modelRows);
    outlineColor = EditorOutfitPropertiesRow(*grid, 17, "OutfitOutlineColor", new QelColorCtrl, modelRows);
    auto* turnSpeed = EditorOutfitPropertiesRow(*grid, 18, "OutfitModelTurnSpeed",
                                                new QelSpinCtrl(1, 10000, 100), modelRows);
    // Kept with the fixed rows although it stands below the model rows, so it remains visible
    // without a model file.
    modelFiles = EditorOutfitPropertiesRow(*grid, 19, "#OutfitBoneFiles", new QelPathsCtrl, fixedRows);

    // The lighting radios and the position lists are absent from these bindings: their callbacks
    // store through commands, and Refresh sets them from the fields.
    BindControl(minTime, XmlId::OutfitRandomMinTime);
    BindControl(maxTime, XmlId::OutfitRandomMaxTime);
    BindControl(speed, XmlId::OutfitCharacterSpeed);
    BindControl(slide, XmlId::OutfitSlideWalkAnimation);
    BindControl(model, XmlId::OutfitModel);
    BindControl(scaleFactor, XmlId::OutfitModelScaleFactor);
    BindControl(cameraHeight, XmlId::OutfitCameraHeight);
    BindControl(cameraAngle, XmlId::OutfitCameraAngle);
    BindControl(toonNuances, XmlId::OutfitModelToonNuances);
    BindControl(lightColor, XmlId::OutfitLightColor);
    BindControl(ambientColor, XmlId::OutfitAmbientLightColor);
    BindControl(ambientOcclusion, XmlId::OutfitModelAmbientOcclusion);
    // The stored value equals the radio's index in shadows: 0, 1 or 2, in the order of shadowKeys.
    BindPageRadios(*this, {{shadows[0], 0}, {shadows[1], 1}, {shadows[2], 2}}, XmlId::OutfitModelShadow);
    BindControl(shadowVisibility, XmlId::OutfitModelShadowVisibility);
    BindControl(showOutline, XmlId::OutfitModelShowOutline);
    BindControl(outlineWidth, XmlId::OutfitModelOutlineWidth);
    BindControl(outlineColor, XmlId::OutfitModelOutlineColor);
    BindControl(modelFiles, XmlId::OutfitModelFiles);
    BindControl(turnSpeed, XmlId::OutfitModelTurnSpeed);
}

// Brings the page in line with the outfit. The order matters in one place: the lighting radio is
// worked out first, since the toon nuances, the light colours and the position lists depend on it.
void EditorOutfitProperties::Refresh() {
    const TQelObjRef outfit = GetObject();
    const bool hasModel = !outfit.IsEmpty() && !outfit.GetPath(XmlId::OutfitModel).empty();
    for (Component* control : std::initializer_list<Component*>{scaleFactor, cameraHeight, cameraAngle,
                                                                 lightingNone, lightingRealistic, lightingCartoon,
                                                                 shadows[0], shadows[1], shadows[2], showOutline})
        control->SetEnabled(hasModel);
    // All three are cleared first, so the one selected below is the only one left on.
    for (RadioButton* radio : {lightingNone, lightingRealistic, lightingCartoon})
        radio->SetSelected(false);
    // The colour is tested before the toon flag, so colour 0 means no lighting whatever the flag
    // says. With colour 0xFFFFFF the flag decides: true selects cartoon, false selects realistic.
    RadioButton* lighting = outfit.GetInt(XmlId::OutfitLightColor) == 0         ? lightingNone
                            : outfit.GetBool(XmlId::OutfitModelUseToonShading) ? lightingCartoon
                                                                                : lightingRealistic;
    lighting->SetSelected(true);
    toonNuances->SetEnabled(hasModel && lighting == lightingCartoon);
    const bool lit = hasModel && lighting != lightingNone;
    for (Component* control : std::initializer_list<Component*>{lightColor, ambientColor, ambientOcclusion})
        control->SetEnabled(lit);
    for (int32_t axis = kX; axis <= kZ; ++axis) {
        ComboBox* list = lightPosition[size_t(axis)];
        list->SetEnabled(lit);
        // A stored 1.0 selects index 3, for example the up entry of the y axis, while 0.25 selects
        // "-".
        list->SetSelection(PositionIndex(outfit.GetFloat(kAxisFields[axis])));
    }
    // This and the two outline lines read the radio and the check box rather than the fields, so
    // those bound controls must already show the stored values for the result to fit the outfit.
    shadowVisibility->SetEnabled(hasModel && !shadows[0]->IsSelected());
    outlineWidth->SetEnabled(hasModel && showOutline->IsChecked());
    outlineColor->SetEnabled(hasModel && showOutline->IsChecked());
    // Labels are hidden along with their controls, which is why both are collected in modelRows;
    // Layout then has to place the remaining rows anew.
    for (Component* row : modelRows)
        row->Show(hasModel);
    Layout();
}

wxString EditorOutfitProperties::PresetColorText() const {
    // The colour bytes only: a stored alpha byte (the field's default is -1) would give a number
    // beyond the integers a command can write.
    const int32_t color = GetObject().GetInt(XmlId::OutfitLightColor) & kWhite;
    // Black would be written as 0, which Refresh reads as no lighting, so white takes its place. A
    // stored 0xFF8040 is kept as it is, and -1 is masked to 0xFFFFFF.
    return wxString::Format(u"0x%06X", color == 0 ? kWhite : color);
}

// Runs a preset's commands as one group. The description key is translated first and the outfit's
// name then fills its %s, so a translation has to keep that placeholder. Without an outfit no
// command is run.
void EditorOutfitProperties::RunPreset(const char* descriptionKey, const std::vector<wxString>& commands) {
    const TQelObjRef outfit = GetObject();
    if (outfit.IsEmpty()) return;
    RunCommandGroup(commands, wxString::Format(GetLanguageText(Utf8ToWxString(descriptionKey)),
                                               outfit.GetName().ToWxString()));
}

// Light colour 0 is the mark by which Refresh recognises this preset. The ambient colour becomes
// full white, and the toon flag is cleared.
void EditorOutfitProperties::ApplyLightingNone() {
    const TQelObjRef outfit = GetObject();
    RunPreset("CmdLightingNoneSelected%s", {SetValueText(XmlId::OutfitLightColor, u"0", outfit),
                                            SetValueText(XmlId::OutfitAmbientLightColor, u"0xFFFFFF", outfit),
                                            SetValueText(XmlId::OutfitModelUseToonShading, u"false", outfit)});
}

// Keeps the light colour if there is one. After ApplyLightingNone the stored colour is 0, so
// 0xFFFFFF is written and the radio can leave the none state. The ambient colour is not touched.
void EditorOutfitProperties::ApplyLightingRealistic() {
    const TQelObjRef outfit = GetObject();
    RunPreset("CmdLightingRealisticSelected%s",
              {SetValueText(XmlId::OutfitLightColor, PresetColorText(), outfit),
               SetValueText(XmlId::OutfitModelUseToonShading, u"false", outfit)});
}

// Differs from the realistic preset in the toon flag alone, so switching between the two keeps the
// light's colour bytes, unless they are 0 and become white.
void EditorOutfitProperties::ApplyLightingCartoon() {
    const TQelObjRef outfit = GetObject();
    RunPreset("CmdLightingCartoonSelected%s",
              {SetValueText(XmlId::OutfitLightColor, PresetColorText(), outfit),
               SetValueText(XmlId::OutfitModelUseToonShading, u"true", outfit)});
}

void EditorOutfitProperties::OnLightPositionSelected(int32_t axis) {
    const TQelObjRef outfit = GetObject();
    const int32_t index = lightPosition[size_t(axis)]->GetSelection();
    // Index 0, the "-" entry, has no value to write, and the range test also protects the lookup
    // in kPositionTexts. Index 3 on the y axis writes 1.0 to OutfitLightPosY.
    if (outfit.IsEmpty() || index < 1 || index > 3) return;
    ExecuteCommandString(SetValueText(kAxisFields[axis], kPositionTexts[index - 1], outfit), nullptr,
                         TCommand::kNoMark, wxString());
}

// Adds the texture list to the path change as the last command of the open group. The project's
// references for the names found in the model file are what gets stored, not the names themselves.
void EditorOutfitProperties::UpdateModelTextures(TQelObjRef outfit) {
    // Without an open group there is nothing to join or to close, so the textures are left alone.
    if (!IsTextEditGroupOpen()) return;
    const wxString path = outfit.GetPath(XmlId::OutfitModel);
    // Read from the file itself: the registry's model stays with the views that draw it.
    TStringList names;
    // Becomes true when the kGroupLast command succeeds and has thereby ended the group. It stays
    // false for an empty path, for a file whose texture names cannot be read and for a failed
    // command.
    bool closed = false;
    if (!path.empty() && ReadDiffuseTextureNames(path, names))
        closed = ExecuteCommandString(
            SetValueText(XmlId::OutfitModelTextures, TextureListText(ProjectTextureReferences(path, names)), outfit),
            nullptr, TCommand::kGroupLast, wxString());
    // Ends the group on the paths where no command did, so that later edits do not fall into the
    // same undo step.
    if (!closed) CloseOpenTextEditGroup();
}
