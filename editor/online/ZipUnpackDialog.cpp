#include "editor/online/ZipUnpackDialog.h"

#include <algorithm>
#include <cstdio>

#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/RedrawRequests.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ProgressBar.h"
#include "platform/FileFunctions.h"

namespace {

constexpr uint32_t kProgressFrameMs = 50;

uint64_t ArchiveBytes(const wxString& archive) {
    FileStat file;
    GetFileStat(archive, file);
    return uint64_t(file.size);
}

} // namespace

ZipUnpackDialog::ZipUnpackDialog(BaseContainer* root, const wxString& archive, ZipUnpackJob unpack)
    : ProgressDialog(GetLanguageText("ZipUnpacking"), [this, root, unpack] { root->CallAfterDraw(unpack(budget)); }),
      budget(ArchiveBytes(archive)), sizeLabel(new Label("")) {
    auto* column = static_cast<AlignSizer*>(GetContent()->GetSizer());
    column->Add(sizeLabel);
    auto* stop = new Button(GetLanguageText("StopDownload"));
    stop->clickCallbacks.push_back([this] { Stop(); });
    column->Add(stop);
}

ZipUnpackDialog::~ZipUnpackDialog() {
    Stop();
    Wait();
}

void ZipUnpackDialog::Draw() {
    ProgressDialog::Draw();
    if (IsJobRunning()) RequestRedrawIn(kProgressFrameMs);
    const double unpacked = double(budget.unpacked.load()), claimed = double(budget.claimed.load());
    GetProgressBar()->SetMaximum(int32_t(claimed / 1024));
    GetProgressBar()->SetValue(int32_t(std::min(unpacked, claimed) / 1024));
    char text[64];
    std::snprintf(text, sizeof text, "%.2fMB / %.2fMB", unpacked / 1048576, claimed / 1048576);
    sizeLabel->SetText(text);
}
