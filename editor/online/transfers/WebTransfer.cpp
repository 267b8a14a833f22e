/*
 * Runs one HTTP request at a time for each object, split between the GUI thread and the object's
 * worker. A start on the GUI thread builds the request, adds it to the multi handle and posts the
 * semaphore; the worker then steps libcurl, whose callbacks fill the file or the memory body.
 * Poll, back on the GUI thread, reads the result, sets the outcome and runs the completion.
 * Output, body and progress are changed under the shared lock, until the destructor has joined the
 * worker.
 */
#include "editor/online/transfers/WebTransfer.h"

#include <SDL.h>

#include <algorithm>

#include "gui/core/RedrawRequests.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/TMutex.h"
#include "platform/http/HttpEasy.h"

namespace {

// The lock has to be recursive: Poll holds it while a completion runs, and a completion that calls
// PostJson takes it again on the same thread. As all objects share it, a step of one transfer
// holds up the others.
TMutex& TransferLock() {
    static TMutex lock;
    return lock;
}

// GUI thread only.
std::vector<WebTransfer*>& LiveTransfers() {
    static std::vector<WebTransfer*> live;
    return live;
}

// Reports the end of upload data at once; libcurl's default read callback would take it from
// standard input.
size_t DeliverNothing(char*, size_t, size_t, void*) {
    return 0;
}

// The server's certificate or its chain was not accepted.
bool IsCertificateRefusal(CURLcode result) {
    return result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_ISSUER_ERROR ||
           result == CURLE_SSL_PINNEDPUBKEYNOTMATCH || result == CURLE_SSL_INVALIDCERTSTATUS;
}

} // namespace

WebTransfer::WebTransfer() {
    LiveTransfers().push_back(this);
    multi = curl_multi_init();
    wake = SDL_CreateSemaphore(0);
    // The worker starts last because it uses multi and wake from its first lap on.
    worker = SDL_CreateThread(WorkerLoop, "curl update", this);
}

// Leaving the live list first makes a PollAll round in progress skip this object. The post cuts
// short a wait of up to a second. The semaphore and the request may go only after the join, since
// the worker uses both, and the multi handle goes after the easy handle has left it.
WebTransfer::~WebTransfer() {
    auto& live = LiveTransfers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    running = false;
    if (wake) SDL_SemPost(wake);
    if (worker) SDL_WaitThread(worker, nullptr);
    if (wake) SDL_DestroySemaphore(wake);
    FreeRequest();
    CloseFile();
    if (multi) curl_multi_cleanup(multi);
}

int WebTransfer::WorkerLoop(void* self) {
    WebTransfer& transfer = *static_cast<WebTransfer*>(self);
    while (transfer.running) {
        int active = 0;
        const size_t before = transfer.received;
        {
            TMutexLock lock(TransferLock());
            CURLMcode code;
            do {
                code = curl_multi_perform(transfer.multi, &active);
            } while (code == CURLM_CALL_MULTI_PERFORM);
            if (code != CURLM_OK) QEL_LOG(LOG_INFO, u"Curl error: #%d", int(code));
        }
        // Between steps the lock is free for the GUI thread. Without a request running the thread
        // waits for the next start or its end, so idle transfers cost nothing; a step that
        // received data is followed at once, any other after a millisecond.
        if (active == 0)
            SDL_SemWaitTimeout(transfer.wake, 1000);
        else if (transfer.received == before)
            SDL_Delay(1);
    }
    return 0;
}

size_t WebTransfer::Write(char* bytes, size_t size, size_t count, void* self) {
    WebTransfer& transfer = *static_cast<WebTransfer*>(self);
    transfer.received += size * count;
    // A short write to the disk ends the transfer as failed rather than as a cut file.
    if (transfer.output) return std::fwrite(bytes, 1, size * count, transfer.output);
    // Taking fewer bytes than came ends the transfer.
    if (transfer.data.size() + size * count > kMaxMemoryBodyBytes) {
        // A body of exactly the limit is still accepted: with 16777000 bytes held, a piece of 216
        // fits and one of 217 is refused. The flag is needed because libcurl reports this as a
        // plain write error.
        transfer.tooLarge = true;
        return 0;
    }
    transfer.data.append(bytes, size * count);
    return size * count;
}

int WebTransfer::Report(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                        curl_off_t uploadNow) {
    WebTransfer& transfer = *static_cast<WebTransfer*>(self);
    transfer.progress = {double(downloadTotal), double(downloadNow), double(uploadTotal), double(uploadNow)};
    return 0;
}

bool WebTransfer::DownloadToFile(const std::string& address, const wxString& path,
                                 const std::vector<FormField>& fields) {
    TMutexLock lock(TransferLock());
    data.clear();
    // The new file is opened before the old one is closed, so a path that cannot be opened leaves
    // a running request and its file in place.
    FILE* file = std::fopen(ToOsPath(path).c_str(), "wb");
    if (!file) return false;
    CloseFile();
    output = file;
    url = address;
    Start(Kind::File, fields, {});
    return true;
}

bool WebTransfer::DownloadToMemory(const std::string& address, const std::vector<FormField>& fields) {
    TMutexLock lock(TransferLock());
    data.clear();
    url = address;
    Start(Kind::Memory, fields, {});
    return true;
}

bool WebTransfer::PostJson(const std::string& address, const std::string& json,
                           const std::vector<std::string>& headers, Completion finished) {
    TMutexLock lock(TransferLock());
    data.clear();
    done = false;
    failed = false;
    failure = Failure::None;
    url = address;
    body = json;
    completion = std::move(finished);
    Start(Kind::Json, {}, headers);
    return true;
}

void WebTransfer::Start(Kind requestKind, const std::vector<FormField>& fields,
                        const std::vector<std::string>& headers) {
    FreeRequest();
    kind = requestKind;
    progress = {};
    tooLarge = false;
    easy = NewHttpEasy();
    if (!easy) {
        // Without a handle no message can reach Poll, so the outcome is set here and the file
        // closed.
        done = failed = true;
        failure = Failure::Other;
        CloseFile();
        return;
    }
    const bool json = kind == Kind::Json;
    SetHttpDownloadOptions(easy, {"Quelvarine Editor", url.c_str(), Write, this, Report, this,
                                  json ? 300000L : 3000L});
    if (!fields.empty()) {
        form = curl_mime_init(easy);
        for (const FormField& field : fields) {
            curl_mimepart* part = curl_mime_addpart(form);
            curl_mime_name(part, field.name.c_str());
            curl_mime_data(part, field.value.data(), field.value.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
    }
    if (json) {
        if (!body.empty()) {
            // libcurl does not copy this body, so the member must stay unchanged until the easy
            // handle is freed. The explicit size keeps a zero byte from cutting it short.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        }
        // What a secure request carries stays on secure connections.
        if (url.rfind("https://", 0) == 0) curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        headerLines = curl_slist_append(headerLines, "Accept: application/json");
        if (!body.empty()) headerLines = curl_slist_append(headerLines, "Content-Type: application/json");
        headerLines = curl_slist_append(headerLines, "Charset: UTF-8");
        for (const std::string& line : headers) headerLines = curl_slist_append(headerLines, line.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines);
    } else {
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, DeliverNothing);
    }
    curl_multi_add_handle(multi, easy);
    // The semaphore counts, so a post made while the worker is still in a step is not lost: its
    // next wait returns at once.
    SDL_SemPost(wake);
}

// The easy handle goes first, out of multi and then freed, because it refers to the form and the
// header list until then. Both of their free functions accept null, so this also serves an object
// that never started a request.
void WebTransfer::FreeRequest() {
    if (easy) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        easy = nullptr;
    }
    curl_mime_free(form);
    form = nullptr;
    curl_slist_free_all(headerLines);
    headerLines = nullptr;
}

void WebTransfer::CloseFile() {
    if (output) std::fclose(output);
    output = nullptr;
}

void WebTransfer::Poll() {
    TMutexLock lock(TransferLock());
    if (!easy) return;
    int left = 0;
    CURLMsg* message = curl_multi_info_read(multi, &left);
    if (!message || message->msg != CURLMSG_DONE || message->easy_handle != easy) return;
    if (message->data.result != CURLE_OK) failed = true;
    curl_off_t announced = -1, received = 0;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    // libcurl gives -1 when the server announced no length, and then there is nothing to compare.
    // With 5000 bytes announced and 4096 received the transfer fails even if the result was
    // CURLE_OK.
    if (announced != -1 && announced != received) failed = true;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (kind == Kind::File && status >= 400) failed = true;
    // The message is no longer valid once the easy handle leaves multi, so its result is used
    // before that. The size limit is tested ahead of the libcurl result, which does not tell it
    // from other write errors.
    failure = !failed                                        ? Failure::None
              : tooLarge                                     ? Failure::TooLarge
              : IsCertificateRefusal(message->data.result) ? Failure::Certificate
                                                           : Failure::Other;
    done = true;
    RequestRedrawIn(0);
    CloseFile();
    curl_multi_remove_handle(multi, easy);
    // Moved out before the call, since a completion that calls PostJson assigns this member and
    // would otherwise destroy the function while it runs. It receives a reference to data, which
    // the next start clears, so it must be done with the body by then.
    Completion finished = std::move(completion);
    completion = nullptr;
    // The completion may start the next request, which takes the lock again.
    if (finished) finished(data);
}

void WebTransfer::Abort() {
    TMutexLock lock(TransferLock());
    if (!easy) return;
    FreeRequest();
    CloseFile();
    done = failed = true;
    failure = Failure::Other;
    data.clear();
    completion = nullptr;
}

WebTransfer::Progress WebTransfer::GetProgress() const {
    TMutexLock lock(TransferLock());
    return progress;
}

void WebTransfer::PollAll() {
    // A completion may end other transfers: each is polled only while it is still live.
    const std::vector<WebTransfer*> live = LiveTransfers();
    for (WebTransfer* transfer : live)
        if (std::find(LiveTransfers().begin(), LiveTransfers().end(), transfer) != LiveTransfers().end())
            transfer->Poll();
}

bool WebTransfer::AnyLive() {
    return !LiveTransfers().empty();
}
