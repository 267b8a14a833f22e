// The load/save overlay.
#include "editor/dialogs/DlgLoadSaveProgress.h"

#include <SDL2/SDL_timer.h>

#include "data/model/LoadSaveProgressEvent.h"
#include "data/model/TQuelvarine.h"
#include "editor/dialogs/LoadSaveThread.h"
#include "editor/dialogs/LoadingRing.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Label.h"

// Resets the shared load fraction, which Draw reads for the ring, so a second load or save does
// not open with the last one's progress.
DlgLoadSaveProgress::DlgLoadSaveProgress() : Dialog("") {
    LoadProgressFraction() = 0.0f;
    SetScaledRect({400, 400, 300, 300});
    SetCloseEnabled(false);
    status = new Label("");
    GetContent()->GetChildren().push_back(status);
    status->SetParent(GetContent());
    status->SetRect({0, 220, 400 * GetUiScale(), 40 * GetUiScale()});
}

DlgLoadSaveProgress::~DlgLoadSaveProgress() {
    // The worker touches nothing of the dialog after its last event, which dies with this
    // handler; only the thread itself must have ended.
    if (thread) thread->Wait();
}

// Sets up the worker completely before Run, since the thread may begin at once. The return value
// is also the working flag that CanClose tests.
bool DlgLoadSaveProgress::Start(TQuelvarine* target, const wxString& path, bool load) {
    project = target;
    status->SetText(GetLanguageText(load ? "ProgressLoad" : "ProgressSave"));
    thread = std::make_unique<LoadSaveThread>(this);
    thread->Setup(target, path, load);
    working = thread->Run() != nullptr;
    // A worker that did not start is dropped, so the destructor has nothing to wait for.
    if (!working) thread.reset();
    return working;
}

const std::string& DlgLoadSaveProgress::GetStatusText() const {
    return status->GetText();
}

// Runs for each progress event. A kind other than kLoadSaveStatus ends the dialog; a status event
// only replaces the text.
void DlgLoadSaveProgress::OnProgress(const LoadSaveProgressEvent& event) {
    if (event.GetKind() != kLoadSaveStatus) {
        // Must come before Close: CanClose refuses while working is true.
        working = false;
        thread->Wait();
        Close(event.GetKind() == kLoadSaveFinished ? 1 : 0);
        return;
    }
    std::string text = GetLanguageTextForKey(event.GetText().ToUtf8());
    // With the name flag set, the text is a format with a place for the table's plural name,
    // itself looked up as a language key.
    if (event.GetNameFlag() && project) {
        const std::string plural =
            GetLanguageTextForKey(project->GetTablePluralName(event.GetTableId(), false).ToStdString());
        text = wxString::Format(Utf8ToWxString(text).c_str(), Utf8ToWxString(plural)).ToUtf8();
    }
    status->SetText(text);
}

// Progress events stop here and count as handled; the base dialog gets the others.
bool DlgLoadSaveProgress::HandleEvent(Event* event) {
    if (event->type == LoadSaveProgressEvent::kEventType) {
        if (auto* progress = dynamic_cast<LoadSaveProgressEvent*>(event)) OnProgress(*progress);
        return true;
    }
    return Dialog::HandleEvent(event);
}

void DlgLoadSaveProgress::Draw() {
    BaseContainer* root = GetRoot();
    if (!root) return;
    const TRectF& area = root->GetRect();
    // The overlay sits in the middle of the window whatever its size; the draw origin follows.
    const float x = area.width / 2 - 128, y = area.height / 2 - 128;
    // Shifts the origin by the distance the rect is about to move, so rect must still hold the old
    // position. In a 1280 by 720 window x is 512 and y is 232; on the next frame the difference is
    // 0.
    DrawOrigin().x += x - rect.x;
    DrawOrigin().y += y - rect.y;
    rect = {x, y, 256, 256};
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    graphics->FillRect(TRect(0, 0, int32_t(area.width), int32_t(area.height)), 0x000000, 0.4f);
    if (SkinManager* skins = GetSkinManager()) skins->DrawIcon(x, y, "logo.svg", 0xFFFFFF);
    DrawLoadingRing(ComputeLoadingRing(LoadProgressFraction(), x, y, GetUiScale(), SDL_GetTicks()),
                    area.width, area.height);
    // Asks for the next frame: the ring turns.
    redrawRequested = true;
    root->Refresh();
}
