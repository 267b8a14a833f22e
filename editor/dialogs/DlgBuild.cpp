// The build dialog.
#include "editor/dialogs/DlgBuild.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "devtools/SkinFolders.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/PlatformExporter.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PageLabels.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Container.h"
#include "gui/core/GridSizer.h"
#include "gui/core/GuiFont.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "platform/ShownPath.h"

namespace {

// Collects what a game build needs: output file, icon, target platform with its settings, and the
// export rules. The constructor creates the widgets and then fills them from the game, while the
// platform list calls back into the dialog to draw its rows and report selections. Setting values
// live in one ExporterSettings object shared by all platforms, and the grid shows those of the
// selected platform, so edits are copied back before the platform changes and before a build. A
// build request runs from OnBuildGame through the exporter's ObtainPlatform to OnPlatformReady,
// which closes with 1 once the settings pass. The output path and the rules are handed out through
// getters.
constexpr int32_t kGeneralSettingRowCount = 5;
// "locally available", red in the low byte.
constexpr uint32_t kAvailableColour = 0x66FF66;
// The tab names "1" and "2" are the ids under which CreateControls registers the two pages, and
// both places must agree.
constexpr const char* kRulePagesLayout = R"({"hierarchy":[{"subContainer":[{"tabs":["1","2"]}]}]})";

// The check boxes of the first six rules, in rules-table order.
const char* const kRuleCheckBoxKeys[] = {"#ExportVideosSeparate",     "#ExportLanguagesSeparate",
                                         "#ExportScenesSeparate",     "#ExportCharactersSeparate",
                                         "#ExportInterfacesSeparate", "#ExportCompVideosSeparate"};

// The platform list over the dialog, which owns itself.
class BuildPlatformList : public ListBox {
public:
    // The list is a child of its own data provider. If it deleted the provider, destroying the
    // dialog would lead to a second deletion.
    explicit BuildPlatformList(DataProvider* dialog) : ListBox(dialog) { ownsProvider = false; }
};

// The cast cuts off the fraction: 100 at a scale of 1.125 gives 112.
int32_t ScaledColumnWidth(int32_t width) {
    return int32_t(float(width) * GetUiScale());
}

// Needs a game open in the editor, as the pointer is used without a test.
TQelObjRef BuildDialogGame() {
    return GetEditorGame()->GetGameObject();
}

// The descriptor of settings-table row i: the general rows first, then the platform's own.
const ExporterSettingDescriptor* SettingRowDescriptor(PlatformExporter& exporter, int32_t row) {
    // Rows 0 to 4 are the general settings, so that table must have at least as many entries as
    // the constant says. The row must not be negative.
    if (row < kGeneralSettingRowCount) return &GetGeneralSettingDescriptors()[row];
    const ExporterSettingDescriptor* own = exporter.GetSettingDescriptors();
    // The platform's table ends with an entry whose key is null. Counting starts at 5, so row 6 is
    // its second entry. A row past the end gives null, which LoadSettingRows uses as its stop
    // signal.
    for (int32_t i = kGeneralSettingRowCount; own->key; ++own, ++i)
        if (i == row) return own;
    return nullptr;
}

} // namespace

// The order of the steps matters: the controls must exist before they are filled, and the settings
// must be parsed before a platform is selected, because LoadSettingRows reads them.
DlgBuild::DlgBuild() : Dialog(GetLanguageText("BuildTitle")) {
    // The platforms' names are the table's: a second click on a row does not rename it.
    editable = false;
    SetScaledRect({60, 60, 800, 700});
    CreateControls();
    const TQelObjRef game = BuildDialogGame();
    // Shown as the system writes paths; the owner stores it in the engine's form.
    output->SetText(ToShownPath(game.GetPath(XmlId::GameComposedFile)).ToUtf8());
    icon->SetObject(game, XmlId::GameIconFile);
    settings = std::make_unique<ExporterSettings>();
    settings->Parse(game.GetString(XmlId::GameBuildOptions).ToUtf8());
    FillRulesTable();
}

// Defined here, where ExporterSettings and PlatformExporter are complete types, as the unique_ptr
// members need in order to delete them.
DlgBuild::~DlgBuild() = default;

// Creates the widgets and sets the member pointers that the other methods use without null tests.
// It reads the platform table but nothing of the game, which the constructor loads afterwards.
void DlgBuild::CreateControls() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);

    auto* outputRow = new AlignSizer;
    column->AddSizer(outputRow);
    outputRow->Add(MakePageLabel("OutputBuildFile", "OutputBuildFileTip"));
    // Chosen through the browse button, never typed.
    outputRow->Add(output = new TextBox);
    output->SetSingleLine();
    output->SetTooltip(GetLanguageText("OutputBuildFileTip"));
    output->SetReadOnly();
    browse = new Bitmap(GetSkinIconDirectory() + "toolbar/open.png", "");
    browse->SetTooltip(GetLanguageText("BrowsePath"));
    browse->clickCallbacks.push_back([this] { ChooseOutputFile(); });
    outputRow->Add(browse);
    // The svg is used at any scale other than 1, the png only at exactly 1.
    auto* clear =
        new Bitmap(GetSkinIconDirectory() + "toolbar/clear" + (GetUiScale() != 1.0f ? ".svg" : ".png"), "");
    clear->SetTooltip(GetLanguageText("ClearPath"));
    clear->clickCallbacks.push_back([this] { output->Clear(); });
    outputRow->Add(clear);

    auto* iconRow = new AlignSizer;
    column->AddSizer(iconRow);
    iconRow->Add(MakePageLabel("#VGameIconFile"));
    iconRow->Add(icon = new QelPathCtrl);
    icon->SetFileType(QelPathCtrl::kPicture);

    // The table ends with a null name. The three vectors grow together, so one index serves for
    // the table row, the list row and the exporter number.
    for (const PlatformTableRow* row = GetPlatformTable(); row->name; ++row) {
        platformNames.push_back(row->name);
        // Only the path is noted here; DrawItem loads the picture when the row is first drawn with
        // graphics at hand.
        platformIcons.push_back({GetSkinIconDirectory() + "../export/" + row->icon, nullptr, false});
        // The size is read before the new entry is added, so it equals the index of the current
        // row. The state is asked once per platform and kept, so DrawItem does not create an
        // exporter for each repaint.
        platformStates.push_back(CreatePlatformExporter(int32_t(platformStates.size()))->GetPlatformState());
    }
    auto* platformRow = new AlignSizer;
    column->AddSizer(platformRow);
    auto* platformPane = new ScrollPane(platformList = new BuildPlatformList(this));
    // Wide enough for a name and "locally available"; the settings table gets the rest.
    platformPane->SetPreferredSize(270 * GetUiScale(), kUnsetSize);
    platformRow->Add(platformPane);
    platformRow->Add(settingsTable = new Grid);
    // Starts without rows; they come with the first platform selection.
    settingsTable->SetSize(0, 2);
    settingsTable->SetColumnWidth(0, ScaledColumnWidth(100));
    // Some labels ("Don't convert Jpg to Webp") are wider than the column: they are read whole.
    settingsTable->FitColumnToTexts(0);
    settingsTable->SetColumnWidth(1, ScaledColumnWidth(280));

    // One tab group: the page "Simplified" (check boxes) and the page "Advanced" (the rules table).
    auto* checkBoxes = new GridSizer;
    checkBoxes->SetPadding(5, 5, 5, 5);
    auto* simplified = new Container("");
    simplified->SetSizer(checkBoxes);
    auto* pages = new DockManager;
    pages->RegisterWindow("1", GetLanguageText("Simplified"), new ScrollPane(simplified));
    pages->RegisterWindow("2", GetLanguageText("Advanced"), rulesTable = new Grid);
    pages->LoadLayout(kRulePagesLayout);
    column->Add(pages);
    // The columns are the object path, the pattern and the enabled check, in that order.
    // FillRulesTable and RulesTableRows address them by number.
    rulesTable->SetSize(0, 3);
    rulesTable->SetColumnWidth(0, ScaledColumnWidth(300));
    rulesTable->SetColumnWidth(1, ScaledColumnWidth(200));
    rulesTable->SetColumnWidth(2, ScaledColumnWidth(100));
    // The row number is at once the index of the key, the line on the simplified page and the row
    // of the rule: the third box, "#ExportScenesSeparate", switches cell (2, 2). The first six
    // rules must therefore keep the order of the keys.
    for (int32_t row = 0; row < int32_t(std::size(kRuleCheckBoxKeys)); ++row) {
        auto* box = new CheckBox(GetLanguageText(kRuleCheckBoxKeys[row]));
        checkBoxes->AddCell(box, row, 0, 2);
        ruleBoxes.push_back(box);
        // The table's enabled cell follows the box; the box does not follow the table.
        box->changeCallbacks.push_back(
            [this, row](bool checked) { rulesTable->SetCellCheck(row, 2, checked); });
    }

    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    buttons->Add(new EmptySpace(10000, 10));
    auto* build = new Button(GetLanguageText("BuildGame"));
    build->clickCallbacks.push_back([this] { OnBuildGame(); });
    buttons->Add(build);
    auto* close = new Button(GetLanguageText("Close"));
    // Leaves with 0; the result 1 is given only by OnPlatformReady after successful validation.
    close->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(close);
}

// Matches the stored strings to rules and shows them, one grid row for each entry of readRules.
// That vector stays as it was read, because HaveBuildRulesChanged compares against it and
// RulesTableRows starts from it.
void DlgBuild::FillRulesTable() {
    TStringList stored;
    BuildDialogGame().GetStringList(XmlId::GameBuildRules, stored);
    std::vector<std::string> entries;
    for (const TUtf8String& entry : stored)
        entries.push_back(entry.ToStdString());
    readRules = MatchBuildRules(entries);
    rulesTable->AddRows(int32_t(readRules.size()));
    for (int32_t row = 0; row < int32_t(readRules.size()); ++row) {
        const BuildRuleRow& rule = readRules[size_t(row)];
        rulesTable->SetCellText(row, 0, rule.objectPath);
        // Game rules are shown for information: the pattern is plain text and there is no check
        // cell. RulesTableRows skips the same rows when it reads the grid back.
        if (IsGameBuildRule(rule)) {
            rulesTable->SetCellText(row, 1, rule.pattern);
            continue;
        }
        rulesTable->SetCellEditableText(row, 1, rule.pattern);
        rulesTable->SetCellCheck(row, 2, rule.enabled);
    }
    // Runs after the table is filled, since the boxes take their state from it. Should SetChecked
    // notify, the callback only writes back the value just read.
    for (size_t row = 0; row < ruleBoxes.size(); ++row)
        ruleBoxes[row]->SetChecked(rulesTable->IsCellChecked(int32_t(row), 2));
}

// Takes a copy of the rules as read and replaces just the two editable columns, so the object
// paths and the rest of each rule pass through unchanged.
std::vector<BuildRuleRow> DlgBuild::RulesTableRows() const {
    std::vector<BuildRuleRow> rows = readRules;
    for (int32_t row = 0; row < int32_t(rows.size()); ++row) {
        // These rows have no check cell, so reading one would replace the rule's own enabled
        // state.
        if (IsGameBuildRule(rows[size_t(row)])) continue;
        rows[size_t(row)].pattern = rulesTable->GetCellText(row, 1);
        rows[size_t(row)].enabled = rulesTable->IsCellChecked(row, 2);
    }
    return rows;
}

// Reads the grid at the time of the call, so it must be called while the dialog still exists.
std::vector<std::string> DlgBuild::GetBuildRules() const {
    return StoredBuildRules(RulesTableRows());
}

// The current rows begin as a copy of readRules, so both have the same length and order and can be
// compared by index. An edit that was undone by hand counts as no change.
bool DlgBuild::HaveBuildRulesChanged() const {
    const std::vector<BuildRuleRow> rows = RulesTableRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].pattern != readRules[i].pattern || rows[i].enabled != readRules[i].enabled) return true;
    return false;
}

// Returns a reference into the dialog's text box; a caller that needs the path after the dialog is
// gone has to copy it.
const std::string& DlgBuild::GetOutputFile() const {
    return output->GetText();
}

void DlgBuild::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    // An empty or multiple selection is ignored, so the platform chosen last, and its grid, stay
    // in force.
    if (selection.size() != 1 || selection[0] >= platformNames.size()) return;
    // The grid still holds the previous platform's rows, and only that platform's exporter can map
    // them to keys, so they are stored before selectedPlatform changes. General settings are kept
    // under the same keys and carry over to the next platform.
    if (selectedPlatform >= 0) StoreSettingRows(*CreatePlatformExporter(selectedPlatform));
    selectedPlatform = int32_t(selection[0]);
    // LoadSettingRows fills from row 0 while adding rows one at a time, so leftover rows would
    // receive the wrong values.
    settingsTable->DeleteAllRows();
    LoadSettingRows(*CreatePlatformExporter(selectedPlatform));
}

void DlgBuild::DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered, bool selected,
                        int32_t, int32_t y, TextCache*) {
    if (row >= platformNames.size()) return;
    const float scale = GetUiScale();
    style.paddingTop = style.paddingBottom = 15 * scale;
    style.DrawSkin(box, true, hovered, selected, false, int32_t(row));
    GuiGraphics* graphics = GetGuiGraphics();
    PlatformIcon& icon = platformIcons[row];
    // Loading is tried once, with the flag set whether it worked or not, so a missing icon does
    // not cost a load on each repaint. Without graphics the flag stays false and a later draw
    // tries again.
    if (!icon.tried && graphics) icon.picture = graphics->LoadPicture(icon.path, scale);
    icon.tried = icon.tried || graphics;
    if (icon.picture)
        graphics->DrawPicture(*icon.picture,
                              TRectF{box.x + 5 * scale, box.y + 8 * scale, 40 * scale, 40 * scale},
                              TRectF{0, 0, float(icon.picture->width), float(icon.picture->height)}, 0xFFFFFF,
                              1.0f, GuiRecolor(), false);
    GuiFont* font = style.font;
    if (!font) return;
    font->textColor = style.GetTextColor();
    // y is the row's text line, below the top padding.
    const float top = float(y);
    // The icon takes up 5 to 45 units from the left, so the name starts at 50 and the availability
    // note at 150. At a scale of 1.5 the name starts at 75.
    font->DrawText(box.x + 50 * scale, top, platformNames[row], 1.0f, nullptr);
    if (platformStates[row] != PlatformStateAvailable) return;
    // The font belongs to the style and is used beyond this row, so its colour is put back after
    // the note.
    const uint32_t kept = font->textColor;
    font->textColor = kAvailableColour;
    font->DrawText(box.x + 150 * scale, top, GetLanguageText("BuildPlatformLocallyAvailable"), 1.0f, nullptr);
    font->textColor = kept;
}

// Expects an empty grid. The loop has no bound of its own and ends when SettingRowDescriptor runs
// out of rows.
void DlgBuild::LoadSettingRows(PlatformExporter& exporter) {
    for (int32_t row = 0;; ++row) {
        const ExporterSettingDescriptor* descriptor = SettingRowDescriptor(exporter, row);
        if (!descriptor) break;
        settingsTable->AddRows(1);
        settingsTable->SetCellText(row, 0, descriptor->label);
        // The default applies only when the key is absent; a value stored as empty is shown as
        // empty.
        const std::string value = settings->Has(descriptor->key) ? settings->Get(descriptor->key)
                                                                 : std::string(descriptor->defaultValue);
        // Anything except the exact text "false" counts as on, so "true", "1" and an empty value
        // all show a checked cell. StoreSettingRows writes back only "true" or "false".
        if (descriptor->type == ExporterSettingDescriptor::kBoolean)
            settingsTable->SetCellCheck(row, 1, value != "false");
        else if (descriptor->type == ExporterSettingDescriptor::kText ||
                 descriptor->type == ExporterSettingDescriptor::kInteger)
            settingsTable->SetCellEditableText(row, 1, value);
        else
            settingsTable->SetCellText(row, 1, value);
    }
}

// The exporter must be for the platform whose rows are in the grid, as rows are matched to keys by
// position. Defaults that were merely shown become stored values here. Types other than boolean,
// text and integer are read-only in the grid and are not written back.
void DlgBuild::StoreSettingRows(PlatformExporter& exporter) {
    for (int32_t row = 0; row < settingsTable->GetRowCount(); ++row) {
        const ExporterSettingDescriptor* descriptor = SettingRowDescriptor(exporter, row);
        if (!descriptor) break;
        if (descriptor->type == ExporterSettingDescriptor::kBoolean)
            settings->Set(descriptor->key, settingsTable->IsCellChecked(row, 1) ? "true" : "false");
        else if (descriptor->type == ExporterSettingDescriptor::kText ||
                 descriptor->type == ExporterSettingDescriptor::kInteger)
            settings->Set(descriptor->key, settingsTable->GetCellText(row, 1));
    }
}

// Each refused build ends here with the dialog still open, so the user can correct the input and
// try again.
void DlgBuild::ShowError(const std::string& message) {
    auto* dialog = new MessageDialog(message, GetLanguageText("#BuildSettingsError"), false);
    dialog->ShowModalDefaultSize(GetRoot(), nullptr);
}

// The two checks need nothing but the dialog's own state and come before any exporter is created.
// The path is tested only for being empty.
void DlgBuild::OnBuildGame() {
    if (output->GetText().empty()) {
        ShowError(GetLanguageText("#BuildOutputFileEmpty"));
        output->SetFocus();
        return;
    }
    if (selectedPlatform < 0) {
        ShowError(GetLanguageText("#NoPlatformSelected"));
        return;
    }
    // Kept in a member because the answer arrives through a callback, possibly after this method
    // has returned, and the exporter has to live until then.
    pendingExporter = CreatePlatformExporter(selectedPlatform);
    // Edits otherwise reach the settings only on a change of platform, so the ones still in the
    // grid are fetched now, ahead of the validation in OnPlatformReady.
    StoreSettingRows(*pendingExporter);
    pendingExporter->ObtainPlatform([this](bool available) { OnPlatformReady(available); });
}

void DlgBuild::OnPlatformReady(bool available) {
    // Moving the exporter into a local empties the member and keeps the object alive to the end of
    // this method, also past the call to Close.
    const std::unique_ptr<PlatformExporter> exporter = std::move(pendingExporter);
    if (!available) {
        std::string message = GetLanguageTextWith("#PlatformNotAvailable%s", platformNames[size_t(selectedPlatform)]);
        // An exporter that names a player file gets a second line with that path in the message;
        // an empty path adds nothing.
        const wxString player = exporter->GetPlayerFile();
        if (!player.empty())
            message += "\n" + GetLanguageTextWith("#PlatformPlayerMissing%s", ToShownPath(player).ToUtf8());
        ShowError(message);
        return;
    }
    std::string error;
    // The error text is used only on failure. Success just closes with 1; the build itself is not
    // started in this method.
    if (exporter->ValidateSettings(*settings, error))
        Close(1);
    else
        ShowError(error);
}

void DlgBuild::ChooseOutputFile() {
    FileDialogSpec spec;
    spec.title = GetLanguageText("#TitleSetOutputBuildFile");
    spec.filter = "*.qel|*.qel";
    spec.defaultFileName = output->GetText();
    spec.save = true;
    // On cancel the old path stays. The chosen path goes through the same conversion as in the
    // constructor, so the box holds one form of path whichever way it was filled.
    if (ShowFileDialog(spec)) output->SetText(ToShownPath(Utf8ToWxString(spec.path)).ToUtf8());
}
