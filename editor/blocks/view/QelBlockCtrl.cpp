#include "editor/blocks/view/QelBlockCtrl.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/blocks/canvas/BlockCanvasFonts.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "editor/blocks/view/BlockCodeSearch.h"
#include "editor/blocks/view/EditorBlockCanvasActions.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "runtime/actions/ActionCommand.h"
#include "script/services/OrvexLangInterface.h"

const char* const kBlockCtrlOwnLayout =
    R"({"hierarchy":[{"hierarchy":true,"staticSizing":false,"prefSize":0,"alignment":0,"vertical":false,)"
    R"("subContainer":[{"hierarchy":true,"staticSizing":false,"prefSize":80,"alignment":0,"vertical":true,)"
    R"("subContainer":[{"hierarchy":false,"staticSizing":false,"prefSize":80,"alignment":0,"tabs":["code","log"]}]}]}]})";

namespace {

constexpr uint32_t kKeyF3 = kKeyF1 + 2;
constexpr uint32_t kKeyF = kKeyA + 5;

bool Plain(const Event& event, uint32_t key) {
    return event.IsKeyDown() && event.key == key && !event.control && !event.shift && !event.alt;
}

// The search box hands its key-downs to the control first; they still reach the box.
class BlockSearchBox : public TextBox {
public:
    std::function<void(const Event&)> keyHook;
    bool HandleEvent(Event* event) override {
        if (keyHook && event->IsKeyDown()) keyHook(*event);
        return TextBox::HandleEvent(event);
    }
};

} // namespace

QelBlockCtrl::QelBlockCtrl(DockManager* manager, QelObjectList*) : QelPanelCtrlBase("block") {
    LoadBlockSymbolFontOnce();
    if (!manager) ownManager = new DockManager;
    logPane = new ScriptEditor;
    canvas = new BlocksCanvas;
    canvasActions = std::make_unique<EditorBlockCanvasActions>(*canvas);
    canvas->SetActions(canvasActions.get());
    CurrentBlocksEditor = &canvas->Graph();

    auto* box = new BlockSearchBox;
    box->SetSingleLine();
    box->keyHook = [this](const Event& event) { SearchKey(event); };
    box->textChangedCallbacks.push_back([this] { SearchCode(searchBox->GetText()); });
    searchBox = box;
    searchOverlay = new Container("");
    auto* overlayRow = new AlignSizer;
    searchOverlay->SetSizer(overlayRow);
    overlayRow->Add(searchBox, 1, 1);
    searchOverlay->SetRect({300, 400, 300 * GetUiScale(), 45 * GetUiScale()});
    searchOverlay->Hide();

    codePane = new QelScriptCtrl;
    auto service = std::make_unique<OrvexLangInterface>(codePane, manager == nullptr, 0, false);
    service->diagnosticsCallback = [this](const std::string& text) { logPane->ResetText(text); };
    codePane->languageService = std::move(service);
    codePane->eventFilter = [this](Event* event) {
        CodeKey(*event);
        return true;
    };
    codePage = new ScrollPane(codePane);

    auto* row = new AlignSizer;
    SetSizer(row);
    DockManager* into = manager ? manager : ownManager;
    into->RegisterWindow("log", GetLanguageText("#Log"), new ScrollPane(logPane));
    into->RegisterWindow("view", GetLanguageText("Blocks"), canvas);
    into->RegisterWindow("code", GetLanguageText("Code"), codePage);
    if (ownManager) {
        ownManager->LoadLayout(kBlockCtrlOwnLayout);
        row->Add(ownManager, 1, 1);
    }
}

QelBlockCtrl::~QelBlockCtrl() {
    if (BaseContainer* root = searchOverlay->GetRoot(); root && root->HasLayer(searchOverlay))
        root->ClosePopup(searchOverlay);
    searchOverlay->ReleaseReference();
    if (CurrentBlocksEditor == &canvas->Graph()) CurrentBlocksEditor = nullptr;
    // The actions go before the canvas, which the container deletes afterwards.
    canvas->SetActions(nullptr);
}

bool QelBlockCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) {
        ShowContainer(TQelObjRef());
        return true;
    }
    const bool condition = object.GetId().table == TableId::ActionParts &&
                           object.GetInt(XmlId::ActionPartCommand) == ActionCommand::IfOrvex;
    static_cast<OrvexLangInterface&>(*codePane->languageService).SetActionPart(uint32_t(object.GetId().id), condition);
    TQelObjRef container = object.GetLink(fieldId);
    if (container.IsEmpty())
        if (TQuelvarineGame* game = GetEditorGame())
            container = game->CreateObject(TableId::BlockContainers, object, fieldId, true);
    ShowContainer(container);
    return true;
}

void QelBlockCtrl::ShowContainer(const TQelObjRef& container) {
    codePane->languageService->SetScriptObject(container.Get());
    codePane->SetObject(container, XmlId::BlockContainerSource);
    codePane->ReadValue();
    canvas->Graph().LoadContainer(container, TQelObjRef());
}

bool QelBlockCtrl::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        if (static_cast<const QelLinkEvent*>(event)->kind == 2 && !writing) ReadValue();
        return true;
    }
    return Container::HandleEvent(event);
}

void QelBlockCtrl::SearchCode(const std::string& text) {
    MarkCodeOccurrences(codePane->spans, codePane->GetText(), text);
}

void QelBlockCtrl::FindNext() {
    const uint64_t caret = codePane->carets.empty() ? 0 : codePane->carets[0].position;
    const std::string& search = searchBox->GetText();
    if (const auto start = FindNextCodeOccurrence(codePane->GetText(), search, caret))
        codePane->carets.assign(1, TextBox::Caret{*start, *start, *start + search.size(), 0});
    codePane->ScrollToCaret();
}

void QelBlockCtrl::ShowSearch() {
    // In a workspace the control itself is in no window; its panes are.
    BaseContainer* root = codePane->GetRoot();
    if (!root) return;
    int32_t left = 0, top = 0;
    codePage->LocalToGlobal(left, top);
    TRectF place = searchOverlay->GetRect();
    place.x = float(left) + codePane->GetRect().width - place.width;
    place.y = float(top);
    searchOverlay->SetRect(place);
    searchOverlay->Show();
    root->ShowPopup(searchOverlay);
}

void QelBlockCtrl::HideSearch() {
    RemoveCodeSearchMarks(codePane->spans);
    codePane->SetFocus();
    searchOverlay->Hide();
    if (BaseContainer* root = codePane->GetRoot(); root && root->HasLayer(searchOverlay))
        root->ClosePopup(searchOverlay);
}

void QelBlockCtrl::CodeKey(const Event& event) {
    if (Plain(event, kKeyEscape)) {
        HideSearch();
    } else if (event.IsKeyDown() && event.key == kKeyF && event.control && !event.shift && !event.alt) {
        codePane->SetFocus();
        ShowSearch();
        searchBox->SetFocus();
        const uint64_t length = searchBox->GetText().size();
        searchBox->carets.assign(1, TextBox::Caret{length, 0, length, 0});
    } else if (Plain(event, kKeyF3)) {
        ShowSearch();
        SearchCode(searchBox->GetText());
        FindNext();
    }
}

void QelBlockCtrl::SearchKey(const Event& event) {
    if (Plain(event, kKeyEscape))
        HideSearch();
    else if (Plain(event, kKeyF3))
        FindNext();
}
