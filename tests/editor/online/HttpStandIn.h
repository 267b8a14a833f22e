// Test fixture: a stand-in HTTP server on this computer (plain, or TLS with a certificate
// the openssl command makes for the test), and a guard that fails every request the code
// under test starts towards any address that is not loopback.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <SDL.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "editor/online/transfers/WebTransfer.h"
#include "platform/http/HttpEasy.h"
#include "tests/platform/TempFolder.h"

class HttpStandIn {
public:
    // tls: served with a certificate for 127.0.0.1 made in folder.
    HttpStandIn(bool tls, const std::string& folder) {
        if (tls) {
            certificate = folder + "/cert.pem";
            const std::string key = folder + "/key.pem";
            const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                        key + "' -out '" + certificate + "' >/dev/null 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
            server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
        } else {
            server = std::make_unique<httplib::Server>();
        }
        server->set_keep_alive_max_count(1);
    }
    ~HttpStandIn() { Stop(); }

    void Listen() {
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        Release();
        if (!thread.joinable()) return;
        server->stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return std::string(certificate.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(port) + path;
    }
    // Blocks a handler until Release (or ten seconds).
    void Hold() {
        std::unique_lock<std::mutex> lock(holdLock);
        released.wait_for(lock, std::chrono::seconds(10), [this] { return isReleased; });
    }
    void Release() {
        const std::lock_guard<std::mutex> lock(holdLock);
        isReleased = true;
        released.notify_all();
    }
    // A body that announces length bytes and ends the connection after half of them.
    static void CutShort(httplib::Response& response, size_t length, const char* type) {
        response.set_content_provider(length, type, [length](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset != 0) return false;
            const std::string half(length / 2, 'x');
            sink.write(half.data(), half.size());
            return true;
        });
    }

    std::unique_ptr<httplib::Server> server;
    std::string certificate;
    int port = 0;

private:
    std::thread thread;
    std::mutex holdLock;
    std::condition_variable released;
    bool isReleased = false;
};

// A port on which nobody listens.
inline int RefusingPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Fails the test at every request towards an address that is not loopback, while it lives.
class LoopbackGuard {
public:
    LoopbackGuard() {
        SetHttpRequestObserver([](const std::string& url) {
            if (!IsLoopbackHttpUrl(url)) ADD_FAILURE() << "a request left this computer: " << url;
        });
    }
    ~LoopbackGuard() {
        SetHttpRequestObserver(nullptr);
        SetHttpAuthorityFile("");
    }
};

// Runs step as the GUI thread's frames do until the condition holds or ten seconds passed.
inline bool WaitFor(const std::function<bool()>& condition, const std::function<void()>& step) {
    for (int i = 0; i < 2000 && !condition(); ++i) {
        step();
        if (!condition()) SDL_Delay(5);
    }
    return condition();
}

inline bool PollUntilDone(WebTransfer& transfer) {
    return WaitFor([&] { return transfer.IsDone(); }, [&] { transfer.Poll(); });
}
