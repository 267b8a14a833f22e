// The fuzz step of the editor's debugger server.
#include "FuzzDebugServerInput.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "platform/MessageLog.h"
#include "tests/editor/debugger/DebugServerTestSupport.h"

namespace {

// Within the loopback socket's buffer, so that writing the input never waits for the server.
constexpr size_t kMaxInput = 60000;

namespace fs = std::filesystem;

// A project of two files and a link to a file outside it, and the server that serves it; made
// once, for every input, and removed at exit.
struct ServedProject {
    ServedProject() {
        std::string pattern = (fs::temp_directory_path() / "qelfuzz-debugserver-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder = pattern;
        fs::create_directories(folder / "game");
        std::ofstream(folder / "game" / "Game.qed") << "project";
        std::ofstream(folder / "game" / "scene.txt") << "0123456789";
        std::ofstream(folder / "secret.txt") << "outside";
        std::error_code ignored;
        fs::create_symlink(folder / "secret.txt", folder / "game" / "out-link", ignored);
        if (!server.Start(0)) return;
        // A cut message ends its input soon.
        server.SetPeerTimeout(std::chrono::milliseconds(50));
        server.SetProjectFile((folder / "game" / "Game.qed").string());
        EditorBreakpoints() = {{"(30,4)", {12, 40}}};
        started = true;
    }
    ~ServedProject() {
        server.Stop();
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    fs::path folder;
    DebugServer server;
    bool started = false;
};

} // namespace

void FuzzDebugServerInput(const uint8_t* data, size_t size) {
    static ServedProject project;
    DebugServer* const server = &project.server;
    if (!project.started || size > kMaxInput) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    {
        RawPlayer peer(server->Port());
        peer.SendBytes(std::string_view(reinterpret_cast<const char*>(data), size));
        peer.Send("EXIS", PathField("scene.txt"));
        // Until an answer that the last request may have had, or until the server gave up.
        for (;;) {
            PumpDebugSession(*server, {});
            const std::optional<DebuggerMessage> message = peer.Read(2000);
            if (!message || (message->code == "EXIS" && message->payload == "1")) break;
        }
    }
    WaitFor([server] { return !server->IsConnected(); }, 2000);
    PumpDebugSession(*server, {});
    SetLogLevel(level);
}
