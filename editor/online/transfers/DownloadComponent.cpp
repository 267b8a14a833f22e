#include "editor/online/transfers/DownloadComponent.h"

DownloadComponent::DownloadComponent() : Component("download") {
    SetPreferredSize(0, 0);
}

DownloadComponent::~DownloadComponent() = default;

void DownloadComponent::Start(const std::string& url) {
    transfer.DownloadToMemory(url, formFields);
    transfer.Poll();
}

void DownloadComponent::Draw() {
    if (delivered) return;
    transfer.Poll();
    // The editor's idle turn may have finished the transfer before this draw: the body is
    // handed over at the first draw that finds it done, however it was finished.
    if (!transfer.IsDone()) return;
    delivered = true;
    if (completion) completion(transfer.IsFailed() ? std::string() : transfer.GetData());
}
