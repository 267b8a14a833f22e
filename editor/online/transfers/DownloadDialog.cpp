#include "editor/online/transfers/DownloadDialog.h"

#include <cstdio>

#include "editor/objects/LanguageTexts.h"
#include "files/Sha1.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ProgressBar.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"

namespace {

// The file's digest as 40 lower-case hexadecimal digits, read in chunks; empty when it
// cannot be read.
std::string FileSha1Hex(const std::string& path) {
    FILE* file = std::fopen(ToOsPath(Utf8ToWxString(path)).c_str(), "rb");
    if (!file) return {};
    Sha1State state = Sha1Init();
    uint32_t work[16];
    uint8_t chunk[8192];
    uint64_t total = 0;
    size_t kept = 0; // bytes of chunk not yet compressed (fewer than 64)
    for (size_t got; (got = std::fread(chunk + kept, 1, sizeof chunk - kept, file)) > 0;) {
        total += got;
        const size_t filled = kept + got;
        const size_t whole = filled / 64 * 64;
        for (size_t at = 0; at < whole; at += 64) Sha1Block(chunk + at, work, state);
        kept = filled - whole;
        std::copy(chunk + whole, chunk + filled, chunk);
    }
    const bool readWhole = !std::ferror(file);
    std::fclose(file);
    if (!readWhole) return {};
    uint8_t digest[20];
    Sha1Final(chunk, work, int(kept), total, state, digest);
    char hex[41];
    Sha1ToHex(digest, hex);
    return hex;
}

} // namespace

DownloadDialog::DownloadDialog(const std::string& title) : Dialog(""), bar(new ProgressBar), sizeLabel(new Label("")) {
    SetTitle(title);
    SetScaledRect({0, 0, 450, 170});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(bar);
    column->Add(sizeLabel);
    auto* stop = new Button(GetLanguageText("StopDownload"));
    stop->clickCallbacks.push_back([this] { transfer.Abort(); });
    column->Add(stop);
}

DownloadDialog::~DownloadDialog() = default;

void DownloadDialog::AddFormField(const std::string& name, const std::string& value) {
    formFields.push_back({name, value});
}

void DownloadDialog::StartFileDownload(const std::string& url, const std::string& path, const std::string& sha1) {
    transfer.DownloadToFile(url, Utf8ToWxString(path), formFields);
    transfer.Poll();
    expectedSha1 = sha1;
    targetPath = path;
}

void DownloadDialog::StartMemoryDownload(const std::string& url) {
    transfer.DownloadToMemory(url, formFields);
    transfer.Poll();
}

void DownloadDialog::Draw() {
    Dialog::Draw();
    transfer.Poll();
    if (transfer.IsDone()) {
        transfer.ClearDone();
        Finish();
        return;
    }
    ShowProgress();
}

void DownloadDialog::Finish() {
    if (transfer.IsFailed()) {
        Close(false);
        return;
    }
    if (targetPath.empty()) {
        if (completion) completion(transfer.GetData());
        Close(true);
        return;
    }
    bool result = true;
    if (!expectedSha1.empty() && FileSha1Hex(targetPath) != expectedSha1) {
        RemoveFile(Utf8ToWxString(targetPath));
        result = false;
    }
    Close(result);
}

void DownloadDialog::ShowProgress() {
    const WebTransfer::Progress progress = transfer.GetProgress();
    const double total = progress.downloadTotal > 0 ? progress.downloadTotal : 0;
    const double now = progress.downloadNow > 0 ? progress.downloadNow : 0;
    bar->SetMaximum(int32_t(total / 1024));
    bar->SetValue(int32_t(now / 1024));
    char text[64];
    std::snprintf(text, sizeof text, "%.2fMB / %.2fMB", now / 1048576, total / 1048576);
    sizeLabel->SetText(text);
}
