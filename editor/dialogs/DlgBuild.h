// DlgBuild: the modal dialog that prepares a build: the output file, the target platform with
// its settings table (the general rows, then the platform's own), and the build rules, on the
// page of check boxes and in the rules table. It builds nothing: the build button closes it
// with 1 once the platform's exporter accepted the settings; the owner then stores the values
// and starts the build. Only the game's icon, edited by its own path control, is written to the
// game while the dialog is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/dialogs/BuildRuleTable.h"
#include "gui/widgets/DataProvider.h"
#include "gui/widgets/Dialog.h"

class Bitmap;
class CheckBox;
class GuiPicture;
class ExporterSettings;
class Grid;
class ListBox;
class PlatformExporter;
class QelPathCtrl;
class TextBox;

class DlgBuild : public Dialog, public DataProvider {
public:
    DlgBuild();
    ~DlgBuild() override;

    // The rules table as the game's stored rules, in table order.
    std::vector<std::string> GetBuildRules() const;
    // Whether the rules table differs from what the dialog read: an unchanged table is not
    // written back, so stored rules the dialog does not show stay.
    bool HaveBuildRulesChanged() const;
    const std::string& GetOutputFile() const;
    int32_t GetSelectedPlatform() const { return selectedPlatform; }
    const ExporterSettings& GetSettings() const { return *settings; }

    void OnBuildGame();
    void ChooseOutputFile();

    Grid& GetSettingsTable() const { return *settingsTable; }
    Grid& GetRulesTable() const { return *rulesTable; }
    ListBox& GetPlatformList() const { return *platformList; }
    TextBox& GetOutputBox() const { return *output; }
    Bitmap& GetBrowseButton() const { return *browse; }
    QelPathCtrl& GetIconControl() const { return *icon; }

    uint64_t GetCount(bool) override { return platformNames.size(); }
    const char* GetText(uint64_t row) override {
        return row < platformNames.size() ? platformNames[row].c_str() : "";
    }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;
    // A row: the platform's icon, its name and, when it builds here, "locally available".
    void DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered, bool selected, int32_t x,
                  int32_t y, TextCache*) override;
    bool HasCustomDraw() override { return true; }

private:
    // A platform's picture, loaded when its row is first drawn.
    struct PlatformIcon {
        std::string path;
        std::shared_ptr<GuiPicture> picture;
        bool tried = false;
    };

    void CreateControls();
    void FillRulesTable();
    std::vector<BuildRuleRow> RulesTableRows() const;
    void LoadSettingRows(PlatformExporter& exporter);
    void StoreSettingRows(PlatformExporter& exporter);
    void OnPlatformReady(bool available);
    void ShowError(const std::string& message);

    std::vector<std::string> platformNames;
    std::vector<PlatformIcon> platformIcons;
    std::vector<int32_t> platformStates;
    std::unique_ptr<ExporterSettings> settings;
    // The exporter of a pressed build button until the platform answered.
    std::unique_ptr<PlatformExporter> pendingExporter;
    std::vector<BuildRuleRow> readRules;
    int32_t selectedPlatform = -1;
    TextBox* output = nullptr;
    Bitmap* browse = nullptr;
    QelPathCtrl* icon = nullptr;
    ListBox* platformList = nullptr;
    Grid* settingsTable = nullptr;
    Grid* rulesTable = nullptr;
    std::vector<CheckBox*> ruleBoxes;
};
