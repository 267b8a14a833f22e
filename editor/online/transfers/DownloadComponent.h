// DownloadComponent: an invisible component (it takes no room in a sizer) that fetches one
// address into memory and hands the body to its completion while it is drawn: an empty text
// when the transfer failed. It serves one request in its life.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/online/transfers/WebTransfer.h"
#include "gui/core/Component.h"

class DownloadComponent : public Component {
public:
    DownloadComponent();
    ~DownloadComponent() override;

    void Draw() override;
    void Start(const std::string& url);
    // Why the transfer failed, once its completion ran.
    WebTransfer::Failure GetFailure() const { return transfer.GetFailure(); }

    std::function<void(const std::string&)> completion;

private:
    // No operation fills it: the requests are plain GETs.
    std::vector<WebTransfer::FormField> formFields;
    WebTransfer transfer;
    bool delivered = false;
};
