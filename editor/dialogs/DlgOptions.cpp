// The options dialog's pages, its language switch and OK.
#include "editor/dialogs/DlgOptions.h"

#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/ToolkitLabels.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ColorPicker.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/StaticLine.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"

namespace {

// Between a label and the control after it in a row.
constexpr int32_t kRowGap = 8;

// One tab group of the five pages, in page order.
constexpr const char* kOptionsLayout = R"({"hierarchy":[{"subContainer":[{"tabs":["1","2","3","5","6"]}]}]})";

// Makes an empty page with its sizer already attached and hands the sizer back through the
// reference, so the caller can go on adding controls to it.
Container* OptionsPage(AlignSizer*& sizer, bool vertical) {
    auto* page = new Container("");
    sizer = new AlignSizer;
    sizer->vertical = vertical ? 1 : 0;
    page->SetSizer(sizer);
    return page;
}

// Both key and tooltip are language text keys, not display texts. The box is already in the column
// when it is returned; the caller keeps the pointer to read and set its state.
CheckBox* OptionsCheckBox(AlignSizer& column, const char* key, const char* tooltip = nullptr) {
    auto* box = new CheckBox(GetLanguageText(key));
    if (tooltip) box->SetTooltip(GetLanguageText(tooltip));
    column.Add(box);
    return box;
}

Label* WrappedLabel(const char* key) {
    auto* label = new Label(GetLanguageText(key));
    label->EnableWordWrap();
    return label;
}

// Selecting one radio deselects the others, whatever state the callback reports.
void MakeExclusive(const std::vector<RadioButton*>& radios) {
    // Each callback holds its own copy of the list, so the vector passed in may be a temporary.
    // The radios must exist by the time of the call, because the pointers are copied then.
    for (RadioButton* radio : radios)
        radio->callbacks.push_back([radio, radios](bool) {
            for (RadioButton* other : radios)
                if (other != radio) other->SetSelected(false);
        });
}

// Puts red in the low byte, green above it and blue above that: red 255, green 128, blue 0 gives
// 0x0080FF. The bits above these three bytes stay 0.
uint32_t PackedPickerColour(const ColorPicker& picker) {
    TColor colour;
    picker.GetColor(colour);
    return colour.red | colour.green << 8 | uint32_t(colour.blue) << 16;
}

} // namespace

// The Build methods create the controls and store them in members, so they must run before
// FillLanguageList and ShowValues, which use those members. Without editor settings the controls
// keep the values they were built with.
DlgOptions::DlgOptions() : Dialog("") {
    SetTitle(GetLanguageText("OptionsTitle"));
    auto* docks = new DockManager;
    // The ids given here are the ones kOptionsLayout lists as tabs, so a new page needs an entry
    // in both places. The windows are registered before LoadLayout refers to them.
    docks->RegisterWindow("1", GetLanguageText("TabOptionsGuiLanguage"), BuildLanguagePage());
    docks->RegisterWindow("2", GetLanguageText("TabOptionsDisplay"), BuildDisplayPage());
    docks->RegisterWindow("3", GetLanguageText("TabOptionsSettings"), BuildSettingsPage());
    docks->RegisterWindow("5", GetLanguageText("TabOptionsColors"), BuildColoursPage());
    docks->RegisterWindow("6", GetLanguageText("TabOptionsPlayer"), BuildPlayerPage());
    docks->LoadLayout(kOptionsLayout);

    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(docks);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    // OK is the one button that stores the values. Apply does the writing, and Close(1) follows
    // it.
    ok->clickCallbacks.push_back([this] {
        Apply();
        Close(1);
    });
    buttons->Add(ok);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    // Nothing is written on Cancel. A language already switched with SetLanguage stays loaded, as
    // that takes effect at once; only its file name waits for Apply.
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);

    FillLanguageList();
    if (const TIniFile* settings = GetEditorSettings())
        ShowValues(ReadEditorOptionValues(*settings, GetUiScale()));
}

DlgOptions::~DlgOptions() = default;

// The double click and the button both end in SetLanguage, and both ask for a selected row first.
// The rows themselves come later, from FillLanguageList.
Component* DlgOptions::BuildLanguagePage() {
    languageRows = new StringVecDataProvider;
    languageList = new ListBox(languageRows);
    languageList->EnableDoubleClick();
    languageList->Bind(kEventDoubleClick, [this](Event*) {
        if (languageList->GetSelection() >= 0) SetLanguage();
        return true;
    });
    auto* setLanguage = new Button(GetLanguageText("SetLanguage"));
    setLanguage->SetTooltip(GetLanguageText("SetLanguageTip"));
    setLanguage->clickCallbacks.push_back([this] { SetLanguage(); });
    // Evaluated through a callback, so the button follows the selection without code that switches
    // it on and off.
    setLanguage->enableCondition = {[this] { return languageList->GetSelection() >= 0; }, true};
    activeLanguage = new Label("-");

    AlignSizer* row = nullptr;
    Container* page = OptionsPage(row, false);
    auto* left = new AlignSizer;
    left->vertical = 1;
    row->AddSizer(left);
    left->Add(new Label(GetLanguageText("GuiLanguages")));
    left->Add(new ScrollPane(languageList));
    left->Add(setLanguage);
    auto* right = new AlignSizer;
    right->vertical = 1;
    row->AddSizer(right);
    right->Add(new Label(GetLanguageText("ActiveGuiLanguage")));
    right->Add(activeLanguage);
    return page;
}

// These boxes have no callbacks: ShowValues sets them and ControlValues reads them on OK.
Component* DlgOptions::BuildDisplayPage() {
    AlignSizer* column = nullptr;
    Container* page = OptionsPage(column, true);
    column->Add(new Label(GetLanguageText("NoteEditorProperties")));
    column->Add(new StaticLine);
    autoZoomPaintBox = OptionsCheckBox(*column, "AutoZoomPaintBox");
    column->Add(new StaticLine);
    showActionPartSelector = OptionsCheckBox(*column, "ShowActionPartSelector");
    showSelectionLabel = OptionsCheckBox(*column, "ShowSelectionLabel", "ShowSelectionLabelTip");
    showVolumesInPercent = OptionsCheckBox(*column, "ShowVolumesInPercent");
    return page;
}

// The grid takes row and column: labels and radios stand in column 0, the gap in column 1 and the
// spinners in column 2. The Spinner arguments are the upper limit, the lower limit and the
// starting value, so the scroll step runs from 1 to 100 and starts at 20.
Component* DlgOptions::BuildSettingsPage() {
    AlignSizer* column = nullptr;
    Container* page = OptionsPage(column, true);
    column->Add(WrappedLabel("ZoomStepSizeDesc"));
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    grid->AddCell(zoomStepDouble = new RadioButton(GetLanguageText("ZoomStepSizeDouble")), 0, 0, 2);
    grid->AddCell(zoomStepBy = new RadioButton(GetLanguageText("ZoomStepSizeBy")), 1, 0, 2);
    grid->AddCell(new Label(GetLanguageText("ScrollStepSize")), 2, 0, 2);
    grid->AddCell(new Label(GetLanguageText("DirectionStepSize")), 3, 0, 2);
    grid->AddCell(new EmptySpace(kRowGap, 1), 1, 1, 2);
    grid->AddCell(zoomStep = new Spinner(100, 1, 1), 1, 2, 2);
    grid->AddCell(scrollStep = new Spinner(100, 1, 20), 2, 2, 2);
    grid->AddCell(directionStep = new Spinner(100, 1, 45), 3, 2, 2);
    // Needs both radios, so it comes after the cells that create them.
    MakeExclusive({zoomStepDouble, zoomStepBy});
    // The step size can be edited only while the "by" radio is selected. ControlValues still reads
    // it when it is disabled, so the number survives a switch to doubling.
    zoomStep->enableCondition = {[this] { return zoomStepBy->IsSelected(); }, true};
    column->Add(new StaticLine);
    autoSetObjectCenter = OptionsCheckBox(*column, "AutoSetObjectCenter", "AutoSetObjectCenterTip");
    autoCreateTextActionPart =
        OptionsCheckBox(*column, "AutoCreateTextActionPart", "AutoCreateTextActionPartTip");
    showPathAsToolTip = OptionsCheckBox(*column, "ShowPathAsToolTip", "ShowPathAsToolTipTip");
    askDelete = OptionsCheckBox(*column, "AskDelete");
    activateDebug = OptionsCheckBox(*column, "ActivateDebug", "ActivateDebugTip");
    auto* dpiRow = new AlignSizer;
    column->AddSizer(dpiRow);
    dpiRow->Add(overrideDpi = new CheckBox(GetLanguageText("OverrideDPI")));
    dpiRow->Add(scale = new Spinner(400, 100, 100));
    // The spinner counts in hundredths: 125 stands for a scale of 1.25, and the limits 100 and 400
    // for 1.00 and 4.00. ShowValues and ControlValues pass this whole number on unchanged.
    scale->SetDecimals(2);
    auto* pauseRow = new AlignSizer;
    column->AddSizer(pauseRow);
    pauseRow->Add(new Label(GetLanguageText("DefaultPause")));
    pauseRow->Add(new EmptySpace(kRowGap, 1));
    pauseRow->Add(defaultPause = new Spinner(10000, 0, 500));
    return page;
}

// The pickers are all created first because the cells below fetch them by their colour index, not
// in array order. The point colour has a picker only in the active group.
Component* DlgOptions::BuildColoursPage() {
    for (ColorPicker*& picker : colours)
        picker = new ColorPicker;
    AlignSizer* column = nullptr;
    Container* page = OptionsPage(column, true);
    column->Add(new Label(GetLanguageText("ActiveColors")));
    column->Add(WrappedLabel("ActiveColorsDesc"));
    auto* active = new GridSizer;
    column->AddSizer(active);
    active->AddCell(new Label(GetLanguageText("Color1")), 0, 0, 0);
    active->AddCell(colours[kActiveColour1], 0, 1, 0);
    active->AddCell(new Label(GetLanguageText("Color2")), 0, 2, 0);
    active->AddCell(colours[kActiveColour2], 0, 3, 0);
    active->AddCell(new Label(GetLanguageText("ColorPoint")), 1, 0, 0);
    active->AddCell(colours[kPointColour], 1, 1, 0);
    column->Add(new Label(GetLanguageText("InactiveColors")));
    column->Add(WrappedLabel("InactiveColorsDesc"));
    auto* inactive = new GridSizer;
    column->AddSizer(inactive);
    inactive->AddCell(new Label(GetLanguageText("Color1")), 0, 0, 0);
    inactive->AddCell(colours[kInactiveColour1], 0, 1, 0);
    inactive->AddCell(new Label(GetLanguageText("Color2")), 0, 2, 0);
    inactive->AddCell(colours[kInactiveColour2], 0, 3, 0);
    return page;
}

// The position of a radio in logLevels is the number stored as the log level: 0 for error, 1 for
// warning, 2 for info. Reordering the keys would therefore change the meaning of stored settings.
Component* DlgOptions::BuildPlayerPage() {
    AlignSizer* column = nullptr;
    Container* page = OptionsPage(column, true);
    column->Add(WrappedLabel("PlayerOptionsDesc"));
    playerFullscreen = OptionsCheckBox(*column, "PlayerFullscreen");
    playerNoSound = OptionsCheckBox(*column, "PlayerNoSound");
    playerNoVideos = OptionsCheckBox(*column, "PlayerNoVideos");
    auto* row = new AlignSizer;
    column->AddSizer(row);
    row->Add(new Label(GetLanguageText("PlayerLogLevel")));
    row->Add(new EmptySpace(kRowGap, 1));
    const char* const keys[] = {"PlayerLogLevelError", "PlayerLogLevelWarning", "PlayerLogLevelInfo"};
    // The keys and logLevels must have the same length, as one index runs through both.
    for (size_t i = 0; i < logLevels.size(); ++i)
        row->Add(logLevels[i] = new RadioButton(GetLanguageText(keys[i])));
    MakeExclusive({logLevels.begin(), logLevels.end()});
    return page;
}

// Finds the language files in the xml folder and shows their names, with the active one named
// beside the list.
void DlgOptions::FillLanguageList() {
    // Set before the read so that the English file is also the choice when there are no settings
    // at all.
    chosenLanguageFile = u"language.2.english.xml";
    if (const TIniFile* settings = GetEditorSettings())
        settings->Read(u"General/LanguageFile", chosenLanguageFile, u"language.2.english.xml");
    const LanguageFileList found =
        FindLanguageFiles(Utf8ToWxString(EditorBaseFolder() + "xml"), chosenLanguageFile);
    // Files and names run in parallel: SetLanguage uses the selected row as the index into both,
    // so they must be replaced together and never sorted separately.
    languageFiles = found.files;
    languageRows->SetItems(found.names);
    activeLanguage->SetText(found.activeName);
}

// Loads the selected language at once and remembers its file for Apply. If loading fails, the
// active label and the chosen file stay as they were, so OK stores the earlier choice.
void DlgOptions::SetLanguage() {
    const int64_t row = languageList->GetSelection();
    // The negative test comes first, since "nothing selected" would turn into a huge number in the
    // unsigned comparison.
    if (row < 0 || row >= int64_t(languageFiles.size()) || uint64_t(row) >= languageRows->GetCount(false))
        return;
    const wxString& file = languageFiles[size_t(row)];
    const std::string name = languageRows->GetItems()[size_t(row)];
    if (!LoadLanguage(Utf8ToWxString(EditorBaseFolder()) + wxString::Format(u"xml/%s", file))) {
        QEL_LOG(LOG_ERROR, u"Can't set '%s' as active language", Utf8ToWxString(name));
        return;
    }
    // The toolkit's labels are set again because the texts behind them have just been replaced.
    SetToolkitLabels();
    activeLanguage->SetText(name);
    chosenLanguageFile = file;
}

// Fills the controls from the values; ControlValues is its counterpart, so a new option needs a
// line in both. The language is not shown here, as FillLanguageList has done that.
void DlgOptions::ShowValues(const EditorOptionValues& values) {
    autoZoomPaintBox->SetChecked(values.autoZoomPaintBox);
    showActionPartSelector->SetChecked(values.showActionPartSelector);
    showSelectionLabel->SetChecked(values.showSelectionLabel);
    showVolumesInPercent->SetChecked(values.showVolumesInPercent);
    // Both radios are set explicitly, so the pair is right without relying on the MakeExclusive
    // callbacks.
    zoomStepDouble->SetSelected(values.zoomStepSizeDouble);
    zoomStepBy->SetSelected(!values.zoomStepSizeDouble);
    zoomStep->SetValue(values.zoomStepSize);
    scrollStep->SetValue(values.scrollStepSize);
    directionStep->SetValue(values.directionStepSize);
    autoSetObjectCenter->SetChecked(values.autoSetObjectCenter);
    autoCreateTextActionPart->SetChecked(values.autoCreateTextActionPart);
    showPathAsToolTip->SetChecked(values.showPathAsToolTip);
    askDelete->SetChecked(values.askDelete);
    activateDebug->SetChecked(values.debug);
    overrideDpi->SetChecked(values.overrideDpi);
    scale->SetValue(values.scaleHundredths);
    defaultPause->SetValue(values.defaultPause);
    for (size_t i = 0; i < colours.size(); ++i) {
        // Two numbers are kept for each colour: the value given and what the picker returns for
        // it. They can differ, since PackedPickerColour yields only three bytes. The second must
        // be read after SetColor, or it would describe the picker's previous colour.
        colours[i]->SetColor(values.colours[i]);
        shownColours[i] = values.colours[i];
        swatchColours[i] = PackedPickerColour(*colours[i]);
    }
    playerFullscreen->SetChecked(values.playerFullscreen);
    playerNoSound->SetChecked(values.playerNoSound);
    playerNoVideos->SetChecked(values.playerNoVideos);
    // A level that matches no index leaves all the radios unselected.
    for (size_t i = 0; i < logLevels.size(); ++i)
        logLevels[i]->SetSelected(int32_t(i) == values.playerLogLevel);
}

// Collects the state of the controls without writing anything. The language file is the last one
// loaded successfully, not the row now selected in the list.
EditorOptionValues DlgOptions::ControlValues() const {
    EditorOptionValues values;
    values.languageFile = chosenLanguageFile;
    values.autoZoomPaintBox = autoZoomPaintBox->IsChecked();
    values.showActionPartSelector = showActionPartSelector->IsChecked();
    values.showSelectionLabel = showSelectionLabel->IsChecked();
    values.showVolumesInPercent = showVolumesInPercent->IsChecked();
    values.zoomStepSizeDouble = zoomStepDouble->IsSelected();
    values.zoomStepSize = zoomStep->GetValue();
    values.scrollStepSize = scrollStep->GetValue();
    values.directionStepSize = directionStep->GetValue();
    values.autoSetObjectCenter = autoSetObjectCenter->IsChecked();
    values.autoCreateTextActionPart = autoCreateTextActionPart->IsChecked();
    values.showPathAsToolTip = showPathAsToolTip->IsChecked();
    values.askDelete = askDelete->IsChecked();
    values.debug = activateDebug->IsChecked();
    values.overrideDpi = overrideDpi->IsChecked();
    values.scaleHundredths = scale->GetValue();
    values.defaultPause = defaultPause->GetValue();
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t picked = PackedPickerColour(*colours[i]);
        // A picker that still returns what it returned when filled counts as untouched, and the
        // original value goes back bit for bit. For example, a stored value with a bit set above
        // the low 24 would lose it if the picker's number were saved; only a changed colour takes
        // the picker's number.
        values.colours[i] = picked == swatchColours[i] ? shownColours[i] : picked;
    }
    values.playerFullscreen = playerFullscreen->IsChecked();
    values.playerNoSound = playerNoSound->IsChecked();
    values.playerNoVideos = playerNoVideos->IsChecked();
    // Stays kPlayerLogNone when no radio is selected, which brings a level that ShowValues could
    // not match back as none.
    values.playerLogLevel = kPlayerLogNone;
    for (size_t i = 0; i < logLevels.size(); ++i)
        if (values.playerLogLevel == kPlayerLogNone && logLevels[i]->IsSelected())
            values.playerLogLevel = int32_t(i);
    return values;
}

// Writes the whole set of options in one go, changed or not. Without editor settings it does
// nothing, and OK still closes the dialog.
void DlgOptions::Apply() {
    if (TIniFile* settings = GetEditorSettings()) WriteEditorOptionValues(*settings, ControlValues());
}
