/*
 * Runs a job on a worker thread behind a modal progress bar, then hands the closing over to the
 * root container.
 */
#include "gui/widgets/ProgressDialog.h"

#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ProgressBar.h"

ProgressDialog::ProgressDialog(const std::string& title, std::function<void()> work)
    : Dialog(title), bar(new ProgressBar), job(std::move(work)) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(bar);
}

ProgressDialog::~ProgressDialog() {
    Wait();
}

bool ProgressDialog::ShowModal(BaseContainer* shownIn, std::function<void(int32_t)> callback) {
    const float scale = GetUiScale();
    SetRect({GetRect().x, GetRect().y, 400 * scale, 200 * scale});
    // Both root and running must be set before Run, since Entry uses root as soon as the job ends.
    root = shownIn;
    running = true;
    // Without a worker the dialog stays, and closes like any other.
    if (!Run()) running = false;
    return Dialog::ShowModal(shownIn, std::move(callback));
}

void ProgressDialog::Entry() {
    if (job) job();
    root->CallAfterDraw([this, shownIn = root] {
        // The worker is joined first, then running is cleared so that CanClose answers true by the
        // time ClosePopup is called.
        Wait();
        running = false;
        shownIn->ClosePopup(this);
    });
}
