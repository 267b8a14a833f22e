/*
 * Makes libcurl handles with common settings, and judges addresses with libcurl's own URL parser.
 * A caller takes a handle from NewHttpEasy and passes it to SetHttpDownloadOptions, which tells
 * the observer the address and sets up the transfer; performing it and cleaning up the handle stay
 * with the caller. The authority file is shared under a mutex, the observer through an atomic
 * pointer.
 */
#include "platform/http/HttpEasy.h"

#include <arpa/inet.h>

#include <atomic>
#include <mutex>

namespace {

std::mutex authorityLock;
std::string authorityFile;
std::atomic<void (*)(const std::string&)> requestObserver{nullptr};

struct UrlParts {
    std::string scheme;
    std::string host;
};

bool SplitUrl(const std::string& url, UrlParts& parts) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    // With flags 0 an address without a scheme is refused rather than guessed at.
    const bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                    curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        parts.scheme = scheme;
        parts.host = host;
    }
    // Runs on failure too: a part not reached is still null, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return ok;
}

bool IsLoopbackHost(const std::string& host) {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return (ntohl(address.s_addr) >> 24) == 127;
    return host == "localhost" || host == "[::1]";
}

} // namespace

CURL* NewHttpEasy() {
    // Once per process: every user of libcurl shares its global state.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* handle = curl_easy_init();
    if (!handle) return nullptr;
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A server's redirect must not lead to local files or other protocols, nor round in a loop.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxHttpRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::lock_guard<std::mutex> lock(authorityLock);
    // libcurl copies the path, so the lock need not outlast this call.
    if (!authorityFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, authorityFile.c_str());
    return handle;
}

void SetHttpAuthorityFile(const std::string& path) {
    const std::lock_guard<std::mutex> lock(authorityLock);
    authorityFile = path;
}

void SetHttpDownloadOptions(CURL* h, const HttpDownloadSetup& setup) {
    // One load serves both test and call, so a concurrent reset to null cannot slip in between.
    if (auto observer = requestObserver.load()) observer(setup.url);
    curl_easy_setopt(h, CURLOPT_USERAGENT, setup.userAgent);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, setup.write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, setup.sink);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, setup.progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, setup.progressData);
    // libcurl calls the progress function only while this option is 0.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_URL, setup.url);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, setup.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 5L);
}

bool HttpUrlKeepsSecrets(const std::string& url) {
    UrlParts parts;
    if (!SplitUrl(url, parts)) return false;
    return parts.scheme == "https" || (parts.scheme == "http" && IsLoopbackHost(parts.host));
}

bool IsLoopbackHttpUrl(const std::string& url) {
    UrlParts parts;
    return SplitUrl(url, parts) && (parts.scheme == "http" || parts.scheme == "https") && IsLoopbackHost(parts.host);
}

void SetHttpRequestObserver(void (*observer)(const std::string& url)) {
    requestObserver = observer;
}
