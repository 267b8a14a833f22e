// The Savegames page: list, load, save and delete savegames and bookmarks.
#include "devtools/InspectorSavegamesPage.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "devtools/InspectorPages.h"
#include "devtools/TDebugInspector.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TSavegameStore.h"

// Keeps rows and records in step: row i shows the path of record i, and the extra last row, at
// index records.size(), is "<new>". Without a savegame store only that row is left.
void ReloadSavegameList(TGameControl& control, SavegameRecords& records, std::vector<std::string>& rows) {
    records.clear();
    rows.clear();
    if (TSavegameStore* store = control.GetSavegameStore()) {
        const wxPoint& resolution = control.GetGame().GetGameObject().GetPoint(XmlId::GameWindowResolution);
        for (const bool bookmark : {true, false}) {
            std::vector<int32_t> slots;
            if (bookmark)
                store->ListBookmarkSlots(slots);
            else
                store->ListSavegameSlots(slots);
            // Sorting puts the highest savegame slot last, which NewSavegameSlot relies on.
            std::sort(slots.begin(), slots.end());
            for (int32_t slot : slots) {
                // Each record gets a sixth of the game window's resolution in whole numbers: 1280
                // by 720 gives 213 by 120.
                records.push_back(
                    std::make_unique<TMSavegame>(*store, bookmark, slot, resolution.x / 6, resolution.y / 6));
                rows.push_back(records.back()->GetPath().ToUtf8());
            }
        }
    }
    rows.push_back("<new>");
}

// Savegames in slots 0, 1 and 4 give 5, so gaps are not filled. An empty list gives 0; if only
// bookmarks are listed, the last bookmark's slot counts.
int32_t NewSavegameSlot(const SavegameRecords& records) {
    return records.empty() ? 0 : records.back()->GetSlot() + 1;
}

// The four buttons act on the selected row. Reload is the centre: saving and deleting run its
// callbacks afterwards, and it reports the selection again so that the buttons fit the new list.
void ShowSavegamesPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 15, 0);
    TGameControl& control = ControlOf(context);
    TDebugInspector& inspector = *context.inspector;
    auto* rows = new StringVecDataProvider;
    ListBox* list = AddList(*page.sizer, rows);
    AlignSizer* buttons = AddSizer(*page.sizer, 1);
    auto* reload = new Button("Reload");
    auto* load = new Button("Load");
    auto* save = new Button("Save");
    auto* remove = new Button("Delete");
    for (Button* button : {reload, load, save, remove})
        buttons->Add(button);
    // These stay off until a selection is reported, which the reload at the end of this function
    // does.
    for (Button* button : {load, save, remove})
        button->Disable();
    // The records live as long as the page's buttons.
    auto records = std::make_shared<SavegameRecords>();

    // Reloading destroys the old records, so a record pointer taken before it must not be used
    // afterwards.
    reload->clickCallbacks.push_back([&control, records, rows, list] {
        std::vector<std::string> texts;
        ReloadSavegameList(control, *records, texts);
        rows->SetItems(texts);
        // A selection that no longer fits moves to the last row, "<new>". With three files and row
        // 2 deleted, three rows remain and row 2 is now "<new>" itself.
        if (list->GetSelection() >= int64_t(texts.size()) || list->GetSelection() < 0)
            list->SetSelection(int64_t(texts.size()) - 1);
        // The callbacks are called by hand so that the buttons are updated even when the row
        // number has not changed.
        for (auto& callback : rows->selectionCallbacks)
            callback(list->GetSelection());
    });
    rows->selectionCallbacks.push_back([rows, load, save, remove](int64_t row) {
        // The last row is "<new>", which can be saved to but has no file to load or delete.
        const bool isNew = row == int64_t(rows->GetItems().size()) - 1;
        load->SetEnabled(!isNew);
        remove->SetEnabled(!isNew);
        save->SetEnabled(true);
    });
    // Gives null for "<new>" and for no selection, so the callers need no range checks of their
    // own.
    const auto selectedRecord = [records, list]() -> TMSavegame* {
        const int64_t row = list->GetSelection();
        return row >= 0 && size_t(row) < records->size() ? (*records)[size_t(row)].get() : nullptr;
    };
    load->clickCallbacks.push_back([&control, selectedRecord] {
        if (TMSavegame* record = selectedRecord()) {
            if (record->IsBookmark())
                control.LoadBookmark(record->GetSlot());
            else
                control.LoadSavegame(record->GetSlot());
        }
    });
    save->clickCallbacks.push_back([&control, &inspector, records, list, reload, selectedRecord] {
        const int64_t row = list->GetSelection();
        if (row < 0) return;
        // The index just past the records is the "<new>" row; any other row overwrites the slot it
        // shows, as a bookmark or a savegame according to its record.
        if (size_t(row) == records->size()) {
            inspector.CaptureScreen();
            control.SaveGame(NewSavegameSlot(*records));
        } else if (TMSavegame* record = selectedRecord()) {
            if (record->IsBookmark())
                control.SaveBookmark(record->GetSlot());
            else
                control.SaveGame(record->GetSlot());
        }
        // Comes last, because it frees the record used above.
        RunClickCallbacks(reload->clickCallbacks);
    });
    remove->clickCallbacks.push_back([selectedRecord, reload] {
        if (TMSavegame* record = selectedRecord()) record->Delete();
        RunClickCallbacks(reload->clickCallbacks);
    });
    // A double click on "<new>" saves; on any other row it loads.
    OnDoubleClick(*list, [records, load, save](int64_t row) {
        RunClickCallbacks(size_t(row) == records->size() ? save->clickCallbacks : load->clickCallbacks);
    });
    // No refresh runs by itself: files changed elsewhere appear only after Reload.
    EndInspectorPage(context, page, [] {});
    // The first filling must wait until the row callback is registered, since reloading calls it
    // to set the buttons.
    RunClickCallbacks(reload->clickCallbacks);
}
