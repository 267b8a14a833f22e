// Typing into a dialog part's text: 1,000 keystrokes into the text control of the dialog part
// page, with the same text shown in a second view (each key a text edit, the part's rename,
// the fold into one undo step and the flush that refreshes both views), beside running the same
// command strings without any page. Both report keys per second (items); the page's run also
// the commands its queue holds afterwards.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TextLanguages.h"
#include "editor/properties/EditorDialogPartProperties.h"
#include "gui/core/BaseContainer.h"
#include "platform/Event.h"
#include "gui/widgets/TextBox.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

constexpr int32_t kKeys = 1000;

struct Recorded {
    wxString text;
    int32_t mark;
};

// A character with one dialog whose part has a short text; the editor's command set on it.
class TypingProject {
public:
    TypingProject() {
        SetLogLevel(LOG_ERROR);
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        InitEditorCommandSystem(&game);
        const TQelObjRef gameObject = game.GetGameObject();
        const TQelObjRef language = game.CreateObject(TableId::Languages, gameObject, XmlId::GameLanguages, false);
        SetCurrentTextLanguage(language);
        const TQelObjRef hero = game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
        const TQelObjRef dialog = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
        part = game.CreateObject(TableId::DialogParts, dialog, XmlId::DialogDialogParts, false);
        const TQelObjRef text = game.CreateObject(TableId::Texts, part, XmlId::DialogPartText, false);
        text.SetTextList(XmlId::TextTextLanguages, {{TUtf8String("Hello"), TUtf8String(""), language.GetId().id}}, 0);
    }
    ~TypingProject() {
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        CurrentTextLanguage().Reset();
        SetEditorGame(nullptr);
    }
    TQuelvarineGame game;
    TQelObjRef part;
};

// The page and a second view of the same text in one root.
class TypingViews {
public:
    explicit TypingViews(const TQelObjRef& part) : page(new EditorDialogPartProperties), view(new QelLangTextCtrl(false)) {
        for (Component* child : {static_cast<Component*>(page), static_cast<Component*>(view)}) {
            root.GetChildren().push_back(child);
            child->SetParent(&root);
        }
        page->SetObject(part);
        view->SetObject(part, XmlId::DialogPartText);
        FlushLinkNotifications();
        TextBox& box = *page->GetText()->GetTextBox();
        const uint64_t end = box.GetText().size();
        box.carets.assign(1, TextBox::Caret{end, end, end, 0});
    }
    void Type(char16_t unit) {
        Event event(kEventChar);
        event.key = unit;
        page->GetText()->GetTextBox()->HandleEvent(&event);
        FlushLinkNotifications();
    }
    BaseContainer root;
    EditorDialogPartProperties* page;
    QelLangTextCtrl* view;
};

std::vector<Recorded> RecordPageCommands() {
    TypingProject project;
    TypingViews views(project.part);
    for (int32_t key = 0; key < kKeys; ++key)
        views.Type(u'a' + char16_t(key % 26));
    std::vector<Recorded> recorded;
    // The fold keeps every edit and the newest rename; each key ran an edit and a rename.
    TCommandQueue& queue = *GetCommandQueue();
    for (int32_t i = 0; i < queue.Count(); ++i)
        recorded.push_back({queue.GetText(i), queue.GetCommand(i)->GetGroupMark()});
    return recorded;
}

void BM_TypeIntoDialogPartText(benchmark::State& state) {
    int32_t queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            TypingProject project;
            TypingViews views(project.part);
            state.ResumeTiming();
            for (int32_t key = 0; key < kKeys; ++key)
                views.Type(u'a' + char16_t(key % 26));
            state.PauseTiming();
            queued = GetCommandQueue()->Count();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(kKeys) * int64_t(state.iterations()));
    state.counters["queued"] = queued;
}
BENCHMARK(BM_TypeIntoDialogPartText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same strings the page ran (its edits and, per key, a rename), without a page or view.
void BM_RunTheSameCommandStrings(benchmark::State& state) {
    static const std::vector<Recorded> page = RecordPageCommands();
    std::vector<Recorded> perKey;
    // Each key's edit and rename as the page first ran them: the rename of the final text
    // stands for each key's rename.
    const Recorded rename = page.back();
    for (size_t i = 0; i + 1 < page.size(); ++i) {
        perKey.push_back({page[i].text, TCommand::kGroupFirst});
        perKey.push_back({rename.text, TCommand::kGroupLast});
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            TypingProject project;
            state.ResumeTiming();
            for (const Recorded& command : perKey) {
                ExecuteCommandString(command.text, nullptr, command.mark, wxString());
                if (command.mark == TCommand::kGroupLast) FlushLinkNotifications();
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(kKeys) * int64_t(state.iterations()));
}
BENCHMARK(BM_RunTheSameCommandStrings)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
