// Script downloads over libcurl's multi interface, all on the main thread.
#include "player/script/ScriptDownloads.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/http/HttpEasy.h"

namespace {

// One transfer, to disk when file is set and into data otherwise. libcurl holds its raw address
// while it runs, so it lives on the heap and stays put when the pending list grows.
struct Request {
    CURL* handle = nullptr;
    FILE* file = nullptr;
    std::string url;
    std::string data;
    double downloadTotal = 0, downloadNow = 0, uploadTotal = 0, uploadNow = 0;
    std::unique_ptr<TDownloadCallback> callback;
};

// Created by the first download and kept from then on, also after a cancel.
CURLM* multi = nullptr;

std::vector<std::unique_ptr<Request>>& Pending() {
    static std::vector<std::unique_ptr<Request>> pending;
    return pending;
}

size_t Receive(char* bytes, size_t size, size_t count, void* user) {
    Request* request = static_cast<Request*>(user);
    if (request->file)
        std::fwrite(bytes, size, count, request->file);
    else
        request->data.append(bytes, size * count);
    return size * count;
}

int Progress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
             curl_off_t uploadNow) {
    Request* request = static_cast<Request*>(user);
    request->downloadTotal = double(downloadTotal);
    request->downloadNow = double(downloadNow);
    request->uploadTotal = double(uploadTotal);
    request->uploadNow = double(uploadNow);
    // Zero lets the transfer go on; libcurl aborts it on other values.
    return 0;
}

void StartDownload(std::unique_ptr<Request> request) {
    request->handle = NewHttpEasy();
    if (!request->handle) {
        // No handle means no transfer: the file is closed and the callback is destroyed uncalled.
        if (request->file) std::fclose(request->file);
        return;
    }
    SetHttpDownloadOptions(request->handle, {"Quelvarine", request->url.c_str(), Receive, request.get(), Progress,
                                             request.get(), 3000L});
    if (!multi) multi = curl_multi_init();
    curl_multi_add_handle(multi, request->handle);
    // The list takes ownership; the move leaves the object at the address given to libcurl above.
    Pending().push_back(std::move(request));
}

void Complete(std::unique_ptr<Request> request) {
    if (request->file) {
        // Closed before the callback runs, so that buffered bytes are written out and the callback
        // can open the file.
        std::fclose(request->file);
        request->file = nullptr;
        if (request->callback) request->callback->Call(nullptr);
    } else if (request->callback) {
        // The data belongs to the request, so the pointer holds only during the call.
        request->callback->Call(&request->data);
    }
    request->callback.reset();
    // libcurl wants an easy handle taken off its multi handle before it is cleaned up.
    curl_multi_remove_handle(multi, request->handle);
    curl_easy_cleanup(request->handle);
}

} // namespace

void DownloadMemory(const std::string& url, std::unique_ptr<TDownloadCallback> callback) {
    auto request = std::make_unique<Request>();
    request->url = url;
    request->callback = std::move(callback);
    StartDownload(std::move(request));
}

void DownloadFile(const std::string& url, const wxString& file, std::unique_ptr<TDownloadCallback> callback) {
    // Opening with "wb" empties an existing file at once, before any byte arrives. If it fails,
    // nothing is queued and the callback is not called.
    FILE* stream = std::fopen(ToOsPath(file).c_str(), "wb");
    if (!stream) return;
    auto request = std::make_unique<Request>();
    request->file = stream;
    request->url = url;
    request->callback = std::move(callback);
    StartDownload(std::move(request));
}

// Transfers advance only in this call, which does not wait for the network, so it has to be
// repeated for downloads to finish. Callbacks run from inside it.
void PollDownloads() {
    if (!multi) return;
    int running = 0;
    CURLMcode code;
    do {
        code = curl_multi_perform(multi, &running);
    } while (code == CURLM_CALL_MULTI_PERFORM);
    if (code != CURLM_OK) QEL_LOG(LOG_INFO, u"Curl error: #%d", int(code));
    int left = 0;
    // Takes finished transfers off libcurl's queue until it is empty. The message is not used
    // after Complete, since removing the handle invalidates it.
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        std::vector<std::unique_ptr<Request>>& pending = Pending();
        const auto it = std::find_if(pending.begin(), pending.end(),
                                     [&](const std::unique_ptr<Request>& r) { return r->handle == message->easy_handle; });
        if (it == pending.end()) continue;
        // Out of the list first: the callback may start downloads of its own.
        std::unique_ptr<Request> request = std::move(*it);
        pending.erase(it);
        Complete(std::move(request));
    }
}

size_t GetPendingDownloadCount() { return Pending().size(); }

void CancelDownloads() {
    std::vector<std::unique_ptr<Request>> dropped;
    // Empties the list first, so the pending count is 0 from here on. Callbacks are not called;
    // they are destroyed with the dropped requests at the end. Without downloads the loop does not
    // run, so a null multi is never used.
    dropped.swap(Pending());
    for (const std::unique_ptr<Request>& request : dropped) {
        if (request->file) std::fclose(request->file);
        curl_multi_remove_handle(multi, request->handle);
        curl_easy_cleanup(request->handle);
    }
}
