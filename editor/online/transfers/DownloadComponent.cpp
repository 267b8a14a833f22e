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
    if (transfer.IsDone()) return;
    transfer.Poll();
    if (transfer.IsDone() && completion) completion(transfer.IsFailed() ? std::string() : transfer.GetData());
}
