// WebTransfer: one asynchronous HTTP transfer over libcurl's multi interface, driven by a
// worker thread of its own ("curl update") and finished on the GUI thread by Poll, which runs
// the completion of a JSON request. One recursive mutex serialises every transfer of the
// process; the editor's main loop polls all live transfers while it idles.
//
// A transfer fails (done and failed set) when libcurl reports an error (refused connection,
// unknown host, certificate, time-out), when less arrives than the server announced, and, for
// a file download, on an HTTP status of 400 or more. Memory downloads and JSON requests hand
// over an error page's body as it came; a body past kMaxMemoryBodyBytes ends them as failed.
// A finished transfer asks for a frame, so that what it brought shows without input.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/wxString.h"

struct SDL_Thread;
struct SDL_semaphore;

class WebTransfer {
public:
    // Far more than a directory listing or a service's answer holds.
    static constexpr size_t kMaxMemoryBodyBytes = size_t(16) << 20;
    // Why a finished transfer failed.
    enum class Failure { None, Certificate, TooLarge, Other };
    using Completion = std::function<void(const std::string&)>;
    struct FormField {
        std::string name;
        std::string value;
    };
    struct Progress {
        double downloadTotal = -1.0, downloadNow = -1.0, uploadTotal = -1.0, uploadNow = -1.0;
    };

    WebTransfer();
    // Ends the worker thread and frees the request, whatever its state; no completion runs.
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Fields make the request a multipart POST. False, with nothing started, when the file
    // cannot be opened for writing.
    bool DownloadToFile(const std::string& url, const wxString& path, const std::vector<FormField>& fields);
    bool DownloadToMemory(const std::string& url, const std::vector<FormField>& fields);
    // Posts the body (none when empty) with the JSON headers and the extra header lines; the
    // completion receives the body that came back, also after a failure.
    bool PostJson(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                  Completion completion);
    // GUI thread: finishes the request when the library reports it done.
    void Poll();
    // Stops the request and marks it done and failed; its completion is not called.
    void Abort();

    bool IsDone() const { return done; }
    bool IsFailed() const { return failed; }
    Failure GetFailure() const { return failure; }
    // The owner has handled the outcome.
    void ClearDone() { done = false; }
    const std::string& GetData() const { return data; }
    Progress GetProgress() const;

    // Polls every live transfer in the order they were made.
    static void PollAll();
    static bool AnyLive();

private:
    enum class Kind { File, Memory, Json };
    static int WorkerLoop(void* transfer);
    static size_t Write(char* bytes, size_t size, size_t count, void* transfer);
    static int Report(void* transfer, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                      curl_off_t uploadNow);
    void Start(Kind kind, const std::vector<FormField>& fields, const std::vector<std::string>& headers);
    void FreeRequest();
    void CloseFile();

    SDL_Thread* worker = nullptr;
    // Posted by every start and at the end: the worker waits on it while no request runs.
    SDL_semaphore* wake = nullptr;
    std::atomic<bool> running{true};
    // Bytes the worker's steps received, read by the worker only.
    size_t received = 0;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_mime* form = nullptr;
    curl_slist* headerLines = nullptr;
    FILE* output = nullptr;
    std::string url;
    std::string body;
    std::string data;
    bool done = false;
    bool failed = false;
    Failure failure = Failure::None;
    // Set by the worker when a memory body passed its limit.
    bool tooLarge = false;
    Kind kind = Kind::Memory;
    Progress progress;
    Completion completion;
};
