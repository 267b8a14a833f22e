// DownloadDialog: a modal download with a progress bar, a size label and "Stop", into a file
// (its SHA-1 digest checked when one is expected; a file that does not match is deleted) or
// into memory, optionally posting form fields. It closes itself with true when the transfer
// ended well, false otherwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/online/transfers/WebTransfer.h"
#include "gui/widgets/Dialog.h"

class Label;
class ProgressBar;

class DownloadDialog : public Dialog {
public:
    explicit DownloadDialog(const std::string& title);
    ~DownloadDialog() override;

    void Draw() override;

    void AddFormField(const std::string& name, const std::string& value);
    // sha1: 40 lower-case hexadecimal digits, or empty for no check.
    void StartFileDownload(const std::string& url, const std::string& path, const std::string& sha1);
    void StartMemoryDownload(const std::string& url);

    std::function<void(const std::string&)> completion;

private:
    void Finish();
    void ShowProgress();

    std::vector<WebTransfer::FormField> formFields;
    std::string expectedSha1;
    std::string targetPath;
    WebTransfer transfer;
    ProgressBar* bar;
    Label* sizeLabel;
};
