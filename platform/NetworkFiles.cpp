// Network file requests over the debugger link, and the cache of existence answers.
#include "platform/NetworkFiles.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/TDebuggerLink.h"
#include "platform/THashMap.h"
#include "platform/TMutex.h"
#include "platform/ThreadServices.h"

namespace {

// Turns open, read, close and existence requests into messages for the editor and decodes what
// comes back. Open, read and existence requests build a payload of fields ended by ';', take
// DebuggerLinkLock and wait in Exchange; a close is sent without waiting. Failures are logged only
// once that lock is released, because LogLock ranks before it. The id from a successful open is
// what later reads and the close pass on, while existence answers stay in a process-wide cache.
constexpr uint32_t kOpen = TDebuggerLink::Code("OPEN");
constexpr uint32_t kRead = TDebuggerLink::Code("READ");
constexpr uint32_t kClose = TDebuggerLink::Code("CLOS");
constexpr uint32_t kExists = TDebuggerLink::Code("EXIS");

std::atomic<bool> g_networkSwitch{false};
std::atomic<uint32_t> g_timeoutMs{60000};

// One-at-a-time hash over the UTF-8 bytes, each byte sign-extended, in 64-bit arithmetic.
struct RemotePathHash {
    uint32_t operator()(const std::string& key) const {
        uint64_t h = 0;
        for (char c : key) {
            // A byte of 0x80 or more adds a negative number, wrapping modulo 2^64: 0xC3 subtracts
            // 61. Plain char may be unsigned on some platforms, hence the explicit signed char.
            h += static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)));
            h *= 1025;
            h ^= h >> 6;
        }
        h *= 9;
        h ^= h >> 11;
        h *= 32769;
        return static_cast<uint32_t>(h % 1024);
    }
};

struct RemoteExistsCache {
    std::mutex lock; // a leaf lock: taken for single look-ups and inserts only
    THashMap<std::string, bool, RemotePathHash> answers{1024};
};

RemoteExistsCache& ExistsCache() {
    static RemoteExistsCache cache;
    return cache;
}

// "<byte length>;<path>;" in UTF-8.
std::string PathPayload(const wxString& path) {
    // The length counts UTF-8 bytes, not UTF-16 units: "é.txt" gives "6;é.txt;".
    const std::string utf8 = path.ToUtf8();
    return std::to_string(utf8.size()) + ";" + utf8 + ";";
}

// Sends a request and waits for the answer of the same code, dropping other messages.
// Call with DebuggerLinkLock held; logs nothing (the log takes LogLock, which ranks first).
bool Exchange(uint32_t code, const std::string& payload, std::string& answer) {
    TDebuggerLink* link = TDebuggerLink::Get();
    if (!link) return false;
    link->Send(code, payload);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_timeoutMs.load());
    for (;;) {
        // Emptied on each pass, so that nothing from a dropped message remains in the answer.
        answer.clear();
        uint32_t received = 0;
        if (link->Receive(received, answer) && received == code) return true;
        // The link was dropped or replaced while waiting, so the answer to this request can no
        // longer arrive on it.
        if (TDebuggerLink::Get() != link) return false;
        // Tested after a receive attempt, so even a timeout of 0 looks for the answer once.
        if (std::chrono::steady_clock::now() >= deadline) {
            TDebuggerLink::Disconnect();
            return false;
        }
        SleepMilliseconds(0);
    }
}

// Call without DebuggerLinkLock, since logging takes LogLock.
void ReportNoAnswer(const char16_t* function, const wxString& what) {
    QEL_LOG(LOG_ERROR, u"%s: no answer from the editor for %s; network files are off", function, what);
}

// Decimal digits up to the next ';', which is consumed; false when no ';' follows digits.
bool NetworkFilesReadIntField(const std::string& text, size_t& position, int64_t& out) {
    const size_t end = text.find(';', position);
    // At most 18 characters, sign included, keep the value below 10^18, so the sum cannot overflow
    // int64_t.
    if (end == std::string::npos || end == position || end - position > 18) return false;
    int64_t value = 0;
    size_t i = position;
    const bool negative = text[i] == '-';
    if (negative) ++i;
    if (i == end) return false;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    // Both outputs change only on success. With "12;345;" and position 0, the first call gives 12
    // and position 3, the second 345 and position 7.
    out = negative ? -value : value;
    position = end + 1;
    return true;
}

} // namespace

void SetNetworkFilesSwitch(bool on) {
    g_networkSwitch.store(on);
}
bool GetNetworkFilesSwitch() {
    return g_networkSwitch.load();
}
bool IsDebuggerLinkConnected() {
    return TDebuggerLink::Get() != nullptr;
}
bool NetworkFilesActive() {
    return GetNetworkFilesSwitch() && IsDebuggerLinkConnected();
}
bool IsNetworkPath(const wxString& path) {
    return !IsAbsolutePath(path);
}
void SetNetworkFileTimeout(uint32_t milliseconds) {
    g_timeoutMs.store(milliseconds);
}

bool NetworkOpenFile(const wxString& path, NetworkOpenAnswer& out) {
    std::string answer;
    bool answered;
    {
        TMutexLock lock(DebuggerLinkLock());
        answered = Exchange(kOpen, PathPayload(path), answer);
    }
    if (!answered) {
        ReportNoAnswer(u"wxFile::Open", path);
        return false;
    }
    // An answer that arrived but is empty is a refusal, not a link failure, so nothing is logged.
    if (answer.empty()) return false; // the editor cannot open it

    size_t position = 0;
    int64_t id = 0, size = 0;
    if (!NetworkFilesReadIntField(answer, position, id) ||
        !NetworkFilesReadIntField(answer, position, size) || size < 0 || id < 0 ||
        id > std::numeric_limits<int32_t>::max()) {
        QEL_LOG(LOG_ERROR, u"wxFile::Open: malformed answer from the editor for %s", path);
        return false;
    }
    out.remoteId = static_cast<int32_t>(id);
    out.size = size;
    // What follows the two fields is content: "7;5;hello" leaves 5 bytes, while "7;5;" leaves
    // none. In the second case content is not touched and the caller has to fetch the bytes with
    // NetworkReadFile.
    const size_t rest = answer.size() - position;
    if (rest > 0) {
        // The editor sends the content only whole; anything shorter is a broken answer.
        if (static_cast<uint64_t>(size) > rest) {
            QEL_LOG(LOG_ERROR, u"wxFile::Open: the editor sent %lld of %lld bytes of %s",
                    static_cast<long long>(rest), static_cast<long long>(size), path);
            // The editor has already opened the file under this id, so it is closed before
            // failing. This call takes DebuggerLinkLock itself, which was released above.
            NetworkCloseFile(out.remoteId);
            return false;
        }
        out.content = std::make_unique<char[]>(static_cast<size_t>(size));
        std::memcpy(out.content.get(), answer.data() + position, static_cast<size_t>(size));
    }
    return true;
}

uint32_t NetworkReadFile(int32_t remoteId, int64_t position, char* buffer, uint32_t count) {
    if (position < 0 || position > std::numeric_limits<int32_t>::max() || count == 0) return 0;
    const uint32_t asked = std::min<uint32_t>(count, std::numeric_limits<int32_t>::max());
    const std::string payload =
        std::to_string(remoteId) + ";" + std::to_string(position) + ";" + std::to_string(asked) + ";";
    std::string answer;
    bool answered;
    {
        TMutexLock lock(DebuggerLinkLock());
        answered = Exchange(kRead, payload, answer);
    }
    if (!answered) {
        ReportNoAnswer(u"wxFile::Read", wxString::Format(u"file id %d", remoteId));
        return 0;
    }
    // An answer longer than requested is cut, so buffer never receives more than count bytes; a
    // shorter one, such as 40 bytes for 100 asked, is returned as it is.
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(answer.size(), asked));
    std::memcpy(buffer, answer.data(), n);
    return n;
}

void NetworkCloseFile(int32_t remoteId) {
    TMutexLock lock(DebuggerLinkLock());
    if (TDebuggerLink* link = TDebuggerLink::Get()) link->Send(kClose, std::to_string(remoteId) + ";");
}

bool NetworkFileExists(const wxString& path) {
    RemoteExistsCache& cache = ExistsCache();
    const std::string key = path.ToUtf8();
    {
        std::lock_guard<std::mutex> lock(cache.lock);
        // The value is read while the lock is held, as another thread's Set may change the table.
        if (const bool* known = cache.answers.Find(key)) return *known;
    }
    std::string answer;
    bool answered;
    {
        TMutexLock lock(DebuggerLinkLock());
        answered = Exchange(kExists, PathPayload(path), answer);
        // Only a real answer is stored, so a path whose request failed is asked again next time.
        // "Does not exist" is stored too: a file the editor gains later still reads as missing.
        if (answered) {
            std::lock_guard<std::mutex> cacheLock(cache.lock);
            cache.answers.Set(key, !answer.empty());
        }
    }
    if (!answered) {
        ReportNoAnswer(u"FileExists", path);
        return false;
    }
    return !answer.empty();
}
