// A fake editor for network-file tests: it accepts the debugger link's connection on a
// loopback port and hands every request except log lines to a handler, which answers on the
// fake's own thread.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct FakeEditorRequest {
    std::string code;
    std::string payload;
};

class FakeEditor {
public:
    using Handler = std::function<void(FakeEditor&, const FakeEditorRequest&)>;

    explicit FakeEditor(Handler handler);
    ~FakeEditor();

    int Port() const { return port_; }

    void Answer(const char* code, const std::string& payload) { SendRaw(Frame(code, payload)); }
    void SendRaw(const std::string& bytes);
    void DropConnection();
    std::vector<FakeEditorRequest> Requests();

    static std::string Frame(const char* code, const std::string& payload);

private:
    void Run();

    Handler handler_;
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<FakeEditorRequest> requests_;
};
