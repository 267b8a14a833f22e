/*
 * Shows how many objects of several kinds the game holds and how much memory they use, plus word
 * statistics on request. The constructor builds a grid of labels and calls ComputeSizes, which
 * reads the tables of the open game, gathers one Tally per row and writes the figures through
 * ShowSize and FormatMemorySize. The word count is separate: it runs when its button is clicked
 * and fills the scrolled text box.
 */
#include "editor/properties/EditorGameOverview.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "editor/properties/TextStatistics.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "platform/MessageLog.h"

namespace {

// The highest table number added to the total; the loop includes it, so tables 0 to 43 are summed.
constexpr int32_t kLastTable = 43;
constexpr float kStatisticsHeight = 300;

// Indexed by the Row enum, so the order here must match it. Too few keys would still compile and
// leave null pointers at the end.
const char* const kRowKeys[EditorGameOverview::kRowCount] = {
    "Scene(s)", "Menu(s)", "Character(s)", "Interface(s)", "Font(s)", "Item(s)", "Animation(s)", "Cursor(s)", "Text(s)"};

// Negative figures (an unknown table) add nothing.
uint64_t Bytes(int64_t usage) {
    // Casting a negative figure straight to unsigned would turn -1 into a huge number and spoil
    // the sum.
    return usage > 0 ? uint64_t(usage) : 0;
}

struct Tally {
    uint64_t count = 0;
    uint64_t bytes = 0;
};

// Counts a whole table without visiting its objects; a negative count is taken as 0 for the same
// reason as in Bytes.
Tally TableTally(const TQuelvarine& project, int32_t table) {
    const int32_t count = project.GetObjectCount(table);
    return {count > 0 ? uint64_t(count) : 0, Bytes(project.GetTableMemoryUsage(table))};
}

// The objects of the table for which the field is true (or false, with want false).
Tally TallyByFlag(const TQuelvarine& project, int32_t table, int32_t field, bool want) {
    std::vector<TQelObjRef> objects;
    project.GetObjects(table, objects, false);
    Tally tally;
    for (const TQelObjRef& object : objects) {
        // The flag is compared with want, so two calls with true and false split a table into two
        // parts without overlap.
        if (object.GetBool(field) != want) continue;
        ++tally.count;
        tally.bytes += Bytes(object.GetMemoryUsage());
    }
    return tally;
}

void ShowSize(Label* number, Label* unit, uint64_t bytes) {
    std::string numberText, unitText;
    FormatMemorySize(bytes, numberText, unitText);
    number->SetText(numberText);
    unit->SetText(unitText);
}

} // namespace

// Divides by powers of 1000 and cuts off the rest. The limits themselves belong to the smaller
// unit: 1,000,000 bytes give "1000 KB", 1,000,001 give "1 MB", and 1,999,999 still give "1 MB".
void FormatMemorySize(uint64_t bytes, std::string& number, std::string& unit) {
    if (bytes > 1000000) {
        number = std::to_string(bytes / 1000000);
        unit = "MB";
    } else if (bytes > 1000) {
        number = std::to_string(bytes / 1000);
        unit = "KB";
    } else {
        number = std::to_string(bytes);
        unit = "Bytes";
    }
}

EditorGameOverview::EditorGameOverview() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* description = MakePageLabel("GameOverviewDescription");
    description->EnableWordWrap();
    column->Add(description);
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    // Puts number and unit into columns 2 and 3 and keeps both labels for ComputeSizes. Column 0
    // holds the count and column 1 the name.
    const auto sizeCells = [grid](int32_t row, SizeLabels& labels, const char* number, const char* unit) {
        grid->AddCell(labels.number = PageValueLabel(number), row, 2, kPageCellFlags);
        grid->AddCell(labels.unit = PageValueLabel(unit), row, 3, kPageCellFlags);
    };
    grid->AddCell(MakePageLabel("TotalGameSize"), 0, 1, kPageCellFlags);
    sizeCells(0, total, "10", "MB");
    // Grid row 0 is the total, so the nine kinds take rows 1 to 9, the game properties row 10 and
    // the button row 11. Just these rows get a count label; the count of total and gameProperties
    // stays null.
    for (int32_t row = 0; row < kRowCount; ++row) {
        grid->AddCell(rows[row].count = PageValueLabel("1"), row + 1, 0, kPageCellFlags);
        grid->AddCell(MakePageLabel(kRowKeys[row]), row + 1, 1, kPageCellFlags);
        sizeCells(row + 1, rows[row], "100", "KB");
    }
    grid->AddCell(MakePageLabel("GameProperties"), kRowCount + 1, 1, kPageCellFlags);
    sizeCells(kRowCount + 1, gameProperties, "100", "KB");
    grid->AddCell(countWords = new Button(GetLanguageText("CountWords")), kRowCount + 2, 1, kPageCellFlags);
    countWords->clickCallbacks.push_back([this] { CountWords(); });

    statistics = new TextBox;
    statistics->EnableWordWrap();
    auto* pane = new ScrollPane(statistics);
    // The height is fixed on the pane, so long statistics scroll inside it instead of stretching
    // the page.
    pane->SetPreferredSize(kUnsetSize, kStatisticsHeight);
    column->Add(pane);
    ComputeSizes();
}

void EditorGameOverview::SetParameter(const wxString& name, const wxString&) {
    if (name == u"CalculateMemSize") {
        if (!sizesComputed) ComputeSizes();
        return;
    }
    QEL_LOG(LOG_INFO, u"Invalid parameter '%s' for editor GameOverview.", name);
}

void EditorGameOverview::ComputeSizes() {
    sizesComputed = true;
    TQuelvarineGame* game = GetEditorGame();
    if (!game) return;
    SetObject(game->GetGameObject());
    uint64_t totalBytes = 0;
    // The total is summed over the tables and not over the rows below, so it need not equal their
    // sum.
    for (int32_t table = 0; table <= kLastTable; ++table)
        totalBytes += Bytes(game->GetTableMemoryUsage(table));
    ShowSize(total.number, total.unit, totalBytes);

    Tally tallies[kRowCount];
    // Scenes and menus share one table and are told apart by SceneIsMenu: with 12 entries of which
    // 3 are menus, the rows show 9 and 3.
    tallies[kScenes] = TallyByFlag(*game, TableId::Scenes, XmlId::SceneIsMenu, false);
    tallies[kMenus] = TallyByFlag(*game, TableId::Scenes, XmlId::SceneIsMenu, true);
    tallies[kCharacters] = TableTally(*game, TableId::Characters);
    tallies[kInterfaces] = TableTally(*game, TableId::Interfaces);
    tallies[kFonts] = TableTally(*game, TableId::Fonts);
    // Objects that are not items are counted in no row.
    tallies[kItems] = TallyByFlag(*game, TableId::Objects, XmlId::ObjectIsItem, true);
    tallies[kAnimations] = TableTally(*game, TableId::Animations);
    tallies[kCursors] = TableTally(*game, TableId::Cursors);
    const Tally texts = TableTally(*game, TableId::Texts), languages = TableTally(*game, TableId::TextLanguages);
    // Texts and their language entries are added up: 100 texts with 200 language entries show as
    // 300.
    tallies[kTexts] = {texts.count + languages.count, texts.bytes + languages.bytes};
    for (int32_t row = 0; row < kRowCount; ++row) {
        rows[row].count->SetText(std::to_string(tallies[row].count));
        ShowSize(rows[row].number, rows[row].unit, tallies[row].bytes);
    }
    ShowSize(gameProperties.number, gameProperties.unit, Bytes(game->GetGameObject().GetMemoryUsage()));
}

void EditorGameOverview::CountWords() {
    TQuelvarineGame* game = GetEditorGame();
    // Without a game the box is emptied.
    statistics->SetText(game ? BuildTextStatistics(*game, GetCurrentLanguage()) : std::string());
}
