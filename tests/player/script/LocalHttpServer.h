// Test helper: a small HTTP/1.0 server on 127.0.0.1 (a free port) in a thread of its own,
// answering one request per connection from a fixed set of pages:
//   /hello     200 "hello world" (text/plain)
//   /missing   404 "no such page"
//   /moved     302 to /hello
//   /echo      200 with the request's body
//   /agent     200 with the request's User-Agent header
//   /header    200 with the request's X-Probe header, and a header "X-Reply: 42"
//   /big       200 with 200000 bytes, byte i = i % 251
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int GetPort() const { return port_; }
    std::string Url(const std::string& path) const;
    int GetRequestCount() const { return requests_; }

private:
    void Serve();
    void Answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<int> requests_ = 0;
    std::thread thread_;
};
