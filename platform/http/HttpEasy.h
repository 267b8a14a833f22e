// HttpEasy: what every HTTP request of the programs starts from, over libcurl: the library set
// up once per process, no signals, secure peers verified against the system's certificate
// authorities (or the authority file set here), at most ten redirects, leading only to http and
// https, and nothing of a transfer (headers, credentials) written anywhere.
#pragma once

#include <curl/curl.h>

#include <string>

// More redirects than a service needs end a request as failed.
inline constexpr long kMaxHttpRedirects = 10;
// A new easy handle with those settings; null when libcurl cannot make one.
CURL* NewHttpEasy();
// The certificate authorities that every later handle trusts in place of the system's;
// empty: the system's again.
void SetHttpAuthorityFile(const std::string& path);

struct HttpDownloadSetup {
    const char* userAgent;
    const char* url;
    curl_write_callback write;
    void* sink;
    curl_xferinfo_callback progress;
    void* progressData;
    long timeoutSeconds;
};
// The options of a download: the agent, the body's sink, progress reports, the address,
// redirects followed, the overall time limit and a connection limit of 5 seconds.
void SetHttpDownloadOptions(CURL* handle, const HttpDownloadSetup& setup);

// True for an https address, or an http one whose host is this computer (127.0.0.0/8,
// "localhost", ::1): the addresses a secret may be sent to.
bool HttpUrlKeepsSecrets(const std::string& url);
bool IsLoopbackHttpUrl(const std::string& url);

// Sees the address of every download set up here before it starts; tests watch it.
void SetHttpRequestObserver(void (*observer)(const std::string& url));
