// The editor's HTTP transfer downloading 200 MB from a server on this computer into a file,
// beside `curl -o` of the same address in the same run; and the processor time that 200 idle
// transfers (made and waiting, as the rows of a plug-in page keep them) cost in a second of the
// editor's idle turns.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/online/transfers/WebTransfer.h"
#include "platform/wxString.h"

namespace {

constexpr size_t kBodyBytes = size_t(200) << 20;
constexpr size_t kChunkBytes = size_t(1) << 20;

class LoopbackServer {
public:
    LoopbackServer() : chunk(kChunkBytes, 'q') {
        server.Get("/big", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(kBodyBytes, "application/octet-stream",
                                          [this](size_t, size_t length, httplib::DataSink& sink) {
                                              const size_t piece = std::min(length, chunk.size());
                                              return sink.write(chunk.data(), piece);
                                          });
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    std::string chunk;
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

LoopbackServer& Server() {
    static LoopbackServer server;
    return server;
}

std::string TargetFile() {
    return (std::filesystem::temp_directory_path() / ("qel-web-bench-" + std::to_string(getpid()) + ".bin")).string();
}

void BM_WebTransferDownload(benchmark::State& state) {
    const std::string url = Server().Url("/big");
    const std::string path = TargetFile();
    for (auto _ : state) {
        WebTransfer transfer;
        if (!transfer.DownloadToFile(url, Utf8ToWxString(path), {})) {
            state.SkipWithError("the target file cannot be written");
            break;
        }
        while (!transfer.IsDone()) {
            transfer.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (transfer.IsFailed() || std::filesystem::file_size(path) != kBodyBytes) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(int64_t(state.iterations() * kBodyBytes));
}
BENCHMARK(BM_WebTransferDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The reference: the curl command on the same address (its process start included).
void BM_CurlCommand(benchmark::State& state) {
    const std::string path = TargetFile();
    const std::string command = "curl -s -o '" + path + "' '" + Server().Url("/big") + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0 || std::filesystem::file_size(path) != kBodyBytes) {
            state.SkipWithError("curl failed");
            break;
        }
    std::filesystem::remove(path);
    state.SetBytesProcessed(int64_t(state.iterations() * kBodyBytes));
}
BENCHMARK(BM_CurlCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// 200 transfers made and idle for one second of idle turns, each turn polling every transfer and
// waiting 30 ms as the editor's main loop does; the counter is the process's processor time in
// that second, in milliseconds.
void BM_IdleTransfers(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<WebTransfer>> rows;
        for (int i = 0; i < 200; ++i) rows.push_back(std::make_unique<WebTransfer>());
        const double before = ProcessSeconds();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end) {
            WebTransfer::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        state.counters["cpu_ms_per_s"] = (ProcessSeconds() - before) * 1000.0;
    }
}
BENCHMARK(BM_IdleTransfers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
