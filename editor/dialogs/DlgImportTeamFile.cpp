/*
 * Merges a team project's file into the open project through a chain of worker steps, each started
 * once the one before has reported back. Start loads the file, ShowOverview lists what will
 * change, and OnNext starts the import of new objects; after that, searches for a conflict
 * alternate with the user's choices until none is left, and then deletions and the save follow.
 * Workers report by events, which HandleEvent passes to OnTeamFileProgress or OnLoadSaveProgress.
 * Worker and dialog share both projects and the merge state, so a handler joins the worker with
 * EndWorker before it uses them.
 */
#include "editor/dialogs/DlgImportTeamFile.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/LoadSaveProgressEvent.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/dialogs/ImportTeamFileThread.h"
#include "editor/dialogs/LoadSaveThread.h"
#include "editor/dialogs/TeamFileOutsidePaths.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TextLanguages.h"
#include "files/TextValue.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "platform/PostedEvents.h"
#include "platform/ShownPath.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

// One colour for values of the open project, one for values of the team file. The column of used
// values takes the colour of the side it came from, so the choice can be seen at a glance.
constexpr int32_t kCurrentColour = 0xD4D4FF;
constexpr int32_t kImportedColour = 0xBEFFB3;

// A panel that lays its children out by its sizer.
class Panel : public Container {
public:
    Panel() : Container("panel") {}
};

// The overview lists only show results, so their rows can be neither edited nor moved.
StringVecDataProvider* DlgImportTeamFileReadOnlyRows() {
    auto* rows = new StringVecDataProvider;
    rows->editable = false;
    rows->reorderable = false;
    return rows;
}

// A cell of a text list: the text of the language the author works in (the game's first when
// none is chosen), every language's text on hover.
struct TextListCell {
    std::string shown;
    std::string tooltip;
};

TextListCell MakeTextListCell(const TQelObjRef& text, int32_t field, const TQuelvarine& project) {
    TTextList entries;
    text.GetTextList(field, entries);
    // The chosen language belongs to the editor, not to the project passed in, so the cells for
    // both projects show the same language as long as one is chosen.
    TQelObjRef language = CurrentTextLanguage();
    if (language.IsEmpty()) {
        std::vector<TQelObjRef> languages;
        project.GetGameObject().GetLinks(XmlId::GameLanguages, 0, languages);
        if (!languages.empty()) language = languages.front();
    }
    TextListCell cell;
    for (const TextValue& entry : entries) {
        // Without an entry in that language the cell stays empty, while the tooltip still lists
        // the other languages.
        if (!language.IsEmpty() && entry.language == language.GetId().id) cell.shown = entry.text.ToStdString();
        const TQuelvarineObject* named = project.GetObject(TObjectId(entry.language, TableId::Languages));
        // One line for each entry, with no line break before the first: Deutsch: Hallo, then
        // English: Hello below it. A language the given project does not know is written as a
        // question mark.
        cell.tooltip += (cell.tooltip.empty() ? "" : "\n") + (named ? named->GetName().ToStdString() : "?") + ": " +
                        entry.text.ToStdString();
    }
    return cell;
}

} // namespace

// Type 0 is shown through the language texts, and the two bracketed markers are translated for
// type 16 only, so the same characters in another field appear as they are. Other types, and the
// -1 that ShowConflict passes when there is no data group, show the text unchanged.
std::string FormatTeamFileValue(const wxString& text, int32_t fieldType) {
    if (fieldType == 0) return GetLanguageTextForKey(text.ToUtf8());
    if (fieldType == 16 && text == u"[empty]") return GetLanguageText("EmptyLink");
    if (fieldType == 16 && text == u"[any]") return GetLanguageText("AnyLink");
    return text.ToUtf8();
}

// Names an object for the lists and the conflict heading. The game object gets a fixed word, and a
// sprite without a name is called after the field of its parent that holds it, since its own name
// would say nothing.
wxString TeamFileDisplayName(const TQelObjRef& object) {
    if (object.IsEmpty()) return wxString();
    if (object.GetId().table == TableId::Game) return Utf8ToWxString(GetLanguageText("Game"));
    if (!object.GetName().HasText() && object.GetId().table == TableId::Sprites)
        return GetFieldLabelText(object.GetParentField());
    return object.GetQualifiedName(3);
}

// The dialog starts in its loading state, with every button disabled and the conflict panel
// hidden. ShowOverview and ShowConflict enable the buttons as the merge reaches the point where
// they make sense.
DlgImportTeamFile::DlgImportTeamFile()
    : Dialog(GetLanguageText("ImportTeamFileTitle")), grid(new Grid),
      status(new Label(GetLanguageText("ImportTeamFileLoading"))), objectLabel(new Label("-")),
      progress(new ProgressBar), overview(new Panel), conflictPanel(new Panel),
      newRows(DlgImportTeamFileReadOnlyRows()), deletedRows(DlgImportTeamFileReadOnlyRows()),
      changedRows(DlgImportTeamFileReadOnlyRows()), outsideRows(DlgImportTeamFileReadOnlyRows()) {
    SetScaledRect({0, 0, 900, 560});
    // Nothing here turns this on again: the dialog is left through its own Close calls, which are
    // made when no worker is running.
    SetCloseEnabled(false);
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(new Label(GetLanguageText("ImportTeamFileStatus")));
    column->Add(progress);
    SetProgress(100, 1);
    column->Add(status);

    column->Add(overview);
    auto* lists = new GridSizer;
    overview->SetSizer(lists);
    int32_t at = 0;
    for (auto [key, rows] : {std::pair{"ImportTeamFileNewObjects", newRows},
                             std::pair{"ImportTeamFileDeletedObjects", deletedRows},
                             std::pair{"ImportTeamFileChangedObjects", changedRows}}) {
        // Headings go to row 0 and lists to row 1, with one column for each kind; the outside
        // paths follow in rows 2 and 3 of the first column.
        lists->AddCell(new Label(GetLanguageText(key)), 0, at, 2);
        lists->AddCell(new ScrollPane(new ListBox(rows)), 1, at, 2);
        ++at;
    }
    lists->AddCell(outsideHeading = new Label(GetLanguageText("ImportTeamFileOutsidePaths")), 2, 0, 2);
    lists->AddCell(outsideList = new ScrollPane(new ListBox(outsideRows)), 3, 0, 2);
    // Shown by ShowOverview only when there are paths to list.
    outsideHeading->Hide();
    outsideList->Hide();

    column->Add(conflictPanel);
    auto* conflict = new AlignSizer;
    conflict->vertical = 1;
    conflictPanel->SetSizer(conflict);
    auto* objectRow = new AlignSizer;
    conflict->AddSizer(objectRow);
    objectRow->Add(new Label(GetLanguageText("ImportTeamFileCurrentObject")));
    objectRow->Add(objectLabel);
    // The columns are field, current value, imported value and used value. ShowConflict and Choose
    // address them by the numbers 0 to 3, so a change of order has to be made there too.
    grid->SetSize(0, 4);
    const char* headings[] = {"ImportTeamFileField", "ImportTeamFileCurrentValue", "ImportTeamFileImportedValue",
                              "ImportTeamFileUsedValue"};
    for (int32_t i = 0; i < 4; ++i)
        grid->SetColumnHeader(i, GetLanguageText(headings[i]));
    conflict->Add(new ScrollPane(grid));
    auto* choices = new AlignSizer;
    conflict->AddSizer(choices);
    choices->Add(keepCurrent = new Button(GetLanguageText("ImportTeamFileKeepCurrent")));
    choices->Add(importCurrent = new Button(GetLanguageText("ImportTeamFileImportCurrent")));
    choices->Add(keepAll = new Button(GetLanguageText("ImportTeamFileKeepAll")));
    choices->Add(importAll = new Button(GetLanguageText("ImportTeamFileImportAll")));
    // OnNext swaps it with the overview when the merge starts.
    conflictPanel->Hide();

    auto* bottom = new AlignSizer;
    column->AddSizer(bottom);
    bottom->Add(cancel = new Button(GetLanguageText("Cancel")));
    bottom->Add(next = new Button(GetLanguageText("ImportTeamFileNext")));
    for (Button* button : {keepCurrent, importCurrent, keepAll, importAll, cancel, next})
        button->SetEnabled(false);
    keepCurrent->clickCallbacks.push_back([this] { OnKeepCurrent(); });
    importCurrent->clickCallbacks.push_back([this] { OnImportCurrent(); });
    keepAll->clickCallbacks.push_back([this] { OnKeepAll(); });
    importAll->clickCallbacks.push_back([this] { OnImportAll(); });
    cancel->clickCallbacks.push_back([this] { OnCancel(); });
    next->clickCallbacks.push_back([this] { OnNext(); });
}

DlgImportTeamFile::~DlgImportTeamFile() {
    // The worker holds both projects and this dialog's merge state.
    if (worker) worker->Wait();
    // Comes after the wait, because a running worker could still post events to this dialog. Those
    // left in the queue would otherwise be delivered to a destroyed object.
    PurgePostedEvents(this);
}

const std::vector<std::string>& DlgImportTeamFile::GetNewObjects() const { return newRows->GetItems(); }
const std::vector<std::string>& DlgImportTeamFile::GetDeletedObjects() const { return deletedRows->GetItems(); }
const std::vector<std::string>& DlgImportTeamFile::GetChangedObjects() const { return changedRows->GetItems(); }
const std::vector<std::string>& DlgImportTeamFile::GetOutsidePaths() const { return outsideRows->GetItems(); }

// Keeps a pointer to the open project, which therefore has to outlive the dialog. The two paths
// are kept as well: one for the save at the end, the other for the message when loading fails.
void DlgImportTeamFile::Start(TQuelvarine& open, const wxString& openFile, const wxString& teamPath) {
    project = &open;
    projectFile = openFile;
    teamFile = teamPath;
    // Set before the worker runs, so that its status events count up from 1.
    SetProgress(94, 1);
    RunStep(std::make_unique<ImportTeamFileThread>(this, ImportTeamFileThread::Step::Load, open, team, state,
                                                   teamPath));
}

// The assignment destroys the previous thread object, so the previous worker must have been joined
// by then; the callers get here after EndWorker or after finding no worker.
void DlgImportTeamFile::RunStep(std::unique_ptr<wxThread> thread) {
    worker = std::move(thread);
    worker->Run();
}

// A null worker means idle: OnNext and OnCancel test it before they act, and RunStep can follow at
// once.
void DlgImportTeamFile::EndWorker() {
    if (worker) worker->Wait();
    worker.reset();
}

// The value is also kept in progressValue, from which Advance counts on.
void DlgImportTeamFile::SetProgress(int32_t maximum, int32_t value) {
    progress->SetMaximum(maximum);
    progress->SetValue(progressValue = value);
}

void DlgImportTeamFile::Advance() {
    progress->SetValue(++progressValue);
}

// Events other than the two progress kinds go on to Dialog.
bool DlgImportTeamFile::HandleEvent(Event* event) {
    if (auto* merge = dynamic_cast<ImportTeamFileProgressEvent*>(event)) {
        OnTeamFileProgress(merge->kind);
        return true;
    }
    if (auto* loadSave = dynamic_cast<LoadSaveProgressEvent*>(event)) {
        OnLoadSaveProgress(loadSave->GetKind());
        return true;
    }
    return Dialog::HandleEvent(event);
}

void DlgImportTeamFile::OnLoadSaveProgress(int32_t kind) {
    // Status events arrive while the thread is still running, so they only move the bar and must
    // not join it. The other kinds are taken as its end.
    if (kind == kLoadSaveStatus) {
        Advance();
        return;
    }
    EndWorker();
    if (kind == kLoadSaveFailed) {
        Close(0);
        return;
    }
    status->SetText(GetLanguageText("ImportTeamFileFinished"));
    // The file has just been written, so the project has no unsaved changes.
    project->SetModified(false);
    ForgetHistory();
    cancel->SetEnabled(false);
    // Next now serves as the close button: with finished set, OnNext closes with 1, while the
    // other ways out of the dialog close with 0.
    next->SetEnabled(true);
    next->SetLabel(GetLanguageText("Close"));
    finished = true;
    Layout();
}

void DlgImportTeamFile::OnTeamFileProgress(int32_t kind) {
    // Each of these kinds ends a step. Joining the worker first lets the cases below use the
    // projects and the state, and start the next worker.
    EndWorker();
    switch (kind) {
    case kTeamFileLoadFailed:
        Refuse(GetLanguageTextWith("#MsgImportTeamFileLoadFailed%s", ToShownPath(teamFile).ToUtf8()));
        return;
    case kTeamFileLoaded:
        // The checks run from the hardest to the mildest: not a team project, then claims that do
        // not fit, both of which end the dialog, and last a different revision, which the user may
        // accept.
        if (!team.IsTeamProject()) {
            Refuse(GetLanguageText("#MsgImportTeamFileNoSlave"));
        } else if (!FitsTheSplit(*project, team)) {
            // Claims above the split would make the master's later objects look deleted.
            Refuse(GetLanguageText("#MsgImportTeamFileClaims"));
        } else if (team.GetRevision() == project->GetRevision()) {
            ShowOverview(true);
        } else {
            // Each pass replaces the first %d still in the text, so the order of the list matters:
            // with the team file at revision 4 and the open project at 7, the first becomes 4 and
            // the second 7. A text with fewer places is left as it is.
            std::string question = GetLanguageText("#MsgImportTeamFileRevision%d%d");
            for (int32_t revision : {team.GetRevision(), project->GetRevision()})
                if (const size_t at = question.find("%d"); at != std::string::npos)
                    question.replace(at, 2, std::to_string(revision));
            (new MessageDialog(question, GetLanguageText("#TitleImportTeamFile"), true))
                ->ShowModalDefaultSize(GetRoot(), [this](int32_t yes) { ShowOverview(yes == 1); });
        }
        return;
    case kTeamFileNewImported:
        Advance();
        status->SetText(GetLanguageText("ImportTeamFileResolveConflicts"));
        // Puts the search at its start. The later searches from OnNext leave both cursors alone
        // and so carry on from the conflict before.
        state.tableCursor = state.objectCursor = -1;
        RunStep(std::make_unique<ImportTeamFileThread>(this, ImportTeamFileThread::Step::FindConflict, *project,
                                                       team, state));
        return;
    case kTeamFileConflict:
        // The chain pauses here until the user presses Next.
        ShowConflict();
        return;
    case kTeamFileNoConflict:
        Advance();
        status->SetText(GetLanguageText("ImportTeamFileDeleteObjects"));
        grid->ClearRows();
        // Deleting one object can take others of the list with it. An entry is deleted only while
        // the project still holds that very object under its id, so nothing is deleted twice.
        for (const TQelObjRef& gone : deleteList)
            if (project->GetObject(gone.GetId()) == gone.Get()) TQelObjRef(gone).DeleteObject();
        deleteList.clear();
        status->SetText(GetLanguageText("ImportTeamFileSaving"));
        SetProgress(47, 0);
        {
            auto save = std::make_unique<LoadSaveThread>(this);
            // The merged open project is saved to its own file; the team file is only read.
            save->Setup(project, projectFile, false);
            RunStep(std::move(save));
        }
        return;
    }
}

void DlgImportTeamFile::Refuse(const std::string& message) {
    (new MessageDialog(message, GetLanguageText("#TitleImportTeamFileFailed"), false))
        ->ShowModalDefaultSize(GetRoot(), nullptr);
    // The message hangs on the root container, not on this dialog, so the dialog can close behind
    // it.
    Close(0);
}

// Without consent to a different revision the dialog closes before anything is compared. Otherwise
// the overview only reads the open project; the deletions below are made in the loaded copy of the
// team project.
void DlgImportTeamFile::ShowOverview(bool go) {
    if (!go) {
        Close(0);
        return;
    }
    SetProgress(1, 1);
    status->SetText("-");
    // What the master deleted after the split is neither imported nor compared.
    std::vector<TQelObjRef> stale;
    // The first project lacks the objects and the second holds them; the call for deleteList swaps
    // the two. The stale objects have to go before the lists are built, or they would turn up in
    // the comparisons.
    CollectMissingObjects(*project, team, stale);
    for (TQelObjRef& object : stale)
        object.DeleteObject();
    // Texts and their language entries are left out of the rows for new and deleted objects, but
    // they stay in deleteList and are deleted with the rest.
    const auto listed = [](const TQelObjRef& object) {
        const int32_t table = object.GetId().table;
        return table != TableId::Texts && table != TableId::TextLanguages;
    };
    std::vector<std::string> rows;
    std::vector<TQelObjRef> created;
    CollectNewRootObjects(team, created);
    for (const TQelObjRef& object : created)
        if (listed(object)) rows.push_back(TeamFileDisplayName(object).ToUtf8());
    newRows->SetItems(rows);

    deleteList.clear();
    CollectMissingObjects(team, *project, deleteList);
    rows.clear();
    for (const TQelObjRef& object : deleteList) {
        const TQelObjRef parent = object.GetParent();
        // An object whose parent is deleted too gets no row of its own: a missing scene with three
        // missing objects shows as one row, though all four stay in deleteList.
        const bool parentListed = std::find(deleteList.begin(), deleteList.end(), parent) != deleteList.end();
        if (listed(object) && !parentListed) rows.push_back(TeamFileDisplayName(object).ToUtf8());
    }
    deletedRows->SetItems(rows);

    std::vector<TQelObjRef> changed;
    CollectChangedObjects(team, changed);
    rows.clear();
    for (const TQelObjRef& object : changed) {
        // The team's objects are looked up in the open project so that the rows show the names the
        // user knows. The game object has its own getter, and objects the open project does not
        // have are passed over.
        TQelObjRef mine;
        if (object.GetId().table == TableId::Game)
            mine = project->GetGameObject();
        else if (!project->GetObject(object.GetId(), mine))
            continue;
        rows.push_back(TeamFileDisplayName(mine).ToUtf8());
    }
    changedRows->SetItems(rows);
    cancel->SetEnabled(true);
    // A path out of the project would bring an outside file into the next build: the merge
    // goes no further than this overview.
    outsideRows->SetItems(FindPathsLeavingTheProject(team));
    const bool outside = !outsideRows->GetItems().empty();
    outsideHeading->Show(outside);
    outsideList->Show(outside);
    if (outside) status->SetText(GetLanguageText("ImportTeamFileOutsideRefused"));
    // The list of outside paths decides whether the merge can start: with one entry Next stays
    // disabled and only Cancel is left.
    next->SetEnabled(!outside);
    Layout();
}

// The notification is sent even without a queue, so whatever shows the undo state is brought up to
// date either way.
void DlgImportTeamFile::ForgetHistory() {
    if (TCommandQueue* queue = GetCommandQueue()) queue->Clear();
    NotifyCommandQueueChanged();
}

// Cancel and Next are switched together with the four choices, so the whole row is off while the
// next conflict is being searched.
void DlgImportTeamFile::SetChoiceButtons(bool on) {
    for (Button* button : {keepCurrent, importCurrent, keepAll, importAll, cancel, next})
        button->SetEnabled(on);
}

// Shows the conflict that the finished FindConflict step left in the state, one row for each
// difference, and sets the starting choice of each row.
void DlgImportTeamFile::ShowConflict() {
    SetChoiceButtons(true);
    const TQelObjRef current = state.localObject;
    // A language entry is named after its parent: a parent called Door gives Door, a colon and the
    // word for text. Without a parent name only the word is shown.
    if (current.GetId().table == TableId::TextLanguages) {
        const wxString parent = current.GetParent().GetQualifiedName(3);
        objectLabel->SetText((parent.empty() ? wxString() : parent + u": ").ToUtf8() + GetLanguageText("Text"));
    } else {
        objectLabel->SetText(TeamFileDisplayName(current).ToUtf8());
    }
    grid->ClearRows();
    rowChoices.clear();
    // May be null, in which case the type below becomes -1 and the values are shown as plain text.
    const TDataGroup* group = project->GetDataGroup(current.GetId().table);
    grid->AddRows(int32_t(state.differences.size()));
    for (size_t i = 0; i < state.differences.size(); ++i) {
        const FieldDifference& row = state.differences[i];
        const int32_t r = int32_t(i);
        std::string currentText, importedText;
        std::string currentTooltip, importedTooltip;
        // An id of 0 or less stands for the object's name; OnNext uses the same test.
        if (row.fieldId <= 0) {
            grid->SetCellText(r, 0, GetLanguageText("ImportTeamFileObjectName"));
        } else {
            const int32_t type = group ? group->GetField(row.fieldId).GetType() : -1;
            grid->SetCellText(r, 0, GetFieldLabelText(row.fieldId).ToUtf8());
            if (type == eDataTextList) {
                // Their value texts say nothing: the texts themselves are shown.
                TextListCell mine = MakeTextListCell(current, row.fieldId, *project);
                TextListCell theirs = MakeTextListCell(state.teamObject, row.fieldId, team);
                currentText = std::move(mine.shown);
                currentTooltip = std::move(mine.tooltip);
                importedText = std::move(theirs.shown);
                importedTooltip = std::move(theirs.tooltip);
            } else {
                currentText = FormatTeamFileValue(row.thisText, type);
                importedText = FormatTeamFileValue(row.otherText, type);
            }
        }
        // The newer side is chosen to begin with, for all rows of the object alike.
        const bool imported = state.teamIsNewer;
        grid->SetCellText(r, 1, currentText);
        grid->SetCellTooltip(r, 1, currentTooltip);
        grid->SetCellColor(r, 1, kCurrentColour);
        grid->SetCellText(r, 2, importedText);
        grid->SetCellTooltip(r, 2, importedTooltip);
        grid->SetCellColor(r, 2, kImportedColour);
        grid->SetCellText(r, 3, imported ? importedText : currentText);
        grid->SetCellTooltip(r, 3, imported ? importedTooltip : currentTooltip);
        grid->SetCellColor(r, 3, imported ? kImportedColour : kCurrentColour);
        // Runs parallel to the grid's rows and to state.differences. OnNext decides by these flags
        // and does not read the grid.
        rowChoices.push_back(state.teamIsNewer);
    }
    Layout();
}

// Copies the cells of one side into the used column and notes the choice; nothing in the project
// changes until OnNext. Importing row 2 copies its column 2 to column 3 and sets rowChoices[2].
// With selectedOnly and no selected row nothing happens.
void DlgImportTeamFile::Choose(bool import, bool selectedOnly) {
    std::vector<int32_t> rows = grid->GetSelectedRows();
    if (!selectedOnly) {
        rows.clear();
        for (int32_t r = 0; r < grid->GetRowCount(); ++r)
            rows.push_back(r);
    }
    for (int32_t r : rows) {
        // A row without a matching flag is passed over, so the flags are not written out of range.
        if (r < 0 || size_t(r) >= rowChoices.size()) continue;
        grid->SetCellText(r, 3, grid->GetCellText(r, import ? 2 : 1));
        grid->SetCellTooltip(r, 3, grid->GetCellTooltip(r, import ? 2 : 1));
        grid->SetCellColor(r, 3, import ? kImportedColour : kCurrentColour);
        rowChoices[size_t(r)] = import;
    }
}

void DlgImportTeamFile::OnNext() {
    // One button serves three stages: closing at the end, starting the merge, and settling a
    // conflict. While a worker runs, a press is ignored, since the worker is using the state.
    if (worker) return;
    if (finished) {
        Close(1);
        return;
    }
    if (!historyCleared) {
        // From here on the master changes outside its commands: undo would replay them
        // against merged objects.
        ForgetHistory();
        historyCleared = true;
    }
    if (firstStep) {
        firstStep = false;
        // Each settled conflict moves the bar by one, and the two extra steps are the end of the
        // import and the end of the search. With 5 conflicts the maximum is 7: 1 for the new
        // objects, 5 for the conflicts, 1 when none is left.
        SetProgress(CountConflicts(*project, team) + 2, 0);
        status->SetText(GetLanguageText("ImportTeamFileImportNew"));
        overview->Hide();
        conflictPanel->Show();
        Layout();
        RunStep(std::make_unique<ImportTeamFileThread>(this, ImportTeamFileThread::Step::ImportNew, *project, team,
                                                       state));
        return;
    }
    if (state.localObject.IsEmpty()) return;
    std::vector<int32_t> fields;
    bool importName = false;
    // Splits the chosen rows into the name and the field ids. Field ids 0, 12 and 15 with the
    // choices yes, no, yes give importName and the single field 15.
    for (size_t i = 0; i < rowChoices.size() && i < state.differences.size(); ++i)
        if (rowChoices[i]) {
            if (state.differences[i].fieldId <= 0)
                importName = true;
            else
                fields.push_back(state.differences[i].fieldId);
        }
    // When every row keeps the current value, the object is not touched and the project is not
    // marked as modified.
    if (importName || !fields.empty()) {
        state.localObject->CopyFrom(state.teamObject.Get(), importName, &fields);
        project->SetModified(true);
    }
    // A conflict counts as done even when nothing was copied, otherwise the bar would fall short
    // of its maximum.
    Advance();
    // The buttons go off and the grid is emptied before the worker starts, because the search
    // replaces the differences these rows were built from.
    SetChoiceButtons(false);
    objectLabel->SetText("-");
    grid->ClearRows();
    rowChoices.clear();
    RunStep(std::make_unique<ImportTeamFileThread>(this, ImportTeamFileThread::Step::FindConflict, *project, team,
                                                   state));
}

void DlgImportTeamFile::OnCancel() {
    if (worker || finished) return;
    (new MessageDialog(GetLanguageText("#MsgImportTeamFileCancel"), GetLanguageText("#TitleImportTeamFile"), true))
        ->ShowModalDefaultSize(GetRoot(), [this](int32_t yes) {
            // Tested again because the answer comes later than the question, and a step may have
            // been started in between.
            if (yes != 1 || worker) return;
            // What was copied already gets its final fix-up.
            if (!firstStep) {
                // Before the first step the open project is unchanged and needs no fix-up.
                // Afterwards the objects merged so far stay in it, unsaved by this dialog, and an
                // empty game is passed in the place of the team project.
                TQuelvarineGame empty;
                FinishImport(*project, empty, state);
            }
            Close(0);
        });
}
