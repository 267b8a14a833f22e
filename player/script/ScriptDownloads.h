// ScriptDownloads: the HTTP downloads that scripts start (the Orvex Network natives
// DownloadMemory and DownloadFile). Every request is an easy handle of one shared multi
// handle; PollDownloads, the first step of every frame, drives them all and calls each
// request's script function back once, on the main thread, in a later frame. A failed
// transfer or an error status completes like a success with whatever data arrived.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/wxString.h"

// The script function of one request; it holds one script reference, released when the
// object is destroyed. Call runs inside the script runtime's failure frame.
class TDownloadCallback {
public:
    virtual ~TDownloadCallback() = default;
    // The received body for a memory download, null for a file download.
    virtual void Call(const std::string* data) = 0;
};

void DownloadMemory(const std::string& url, std::unique_ptr<TDownloadCallback> callback);
// Nothing happens (no transfer, no call) when the file cannot be opened for writing.
void DownloadFile(const std::string& url, const wxString& file, std::unique_ptr<TDownloadCallback> callback);
void PollDownloads();
size_t GetPendingDownloadCount();
// Drops every pending request without its call, releasing the callbacks (the scripts that
// gave them are about to go).
void CancelDownloads();
