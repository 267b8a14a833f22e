// The client side of the network file service: while the player runs under the editor with
// the network switch, relative paths are opened, read and tested over the debugger link
// ("OPEN", "READ", "CLOS", "EXIS"). Each request holds DebuggerLinkLock until its answer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxString.h"

// The player's "net" switch.
void SetNetworkFilesSwitch(bool on);
bool GetNetworkFilesSwitch();

bool IsDebuggerLinkConnected();
// Opening goes over the link: it is connected and the switch is on.
bool NetworkFilesActive();
// Paths the editor serves: every path that is not absolute, the empty path included.
bool IsNetworkPath(const wxString& path);

// How long a request waits for its answer. A request that times out drops the link: a late
// answer could otherwise be taken for the answer to a later request.
void SetNetworkFileTimeout(uint32_t milliseconds);

struct NetworkOpenAnswer {
    int32_t remoteId = 0;
    int64_t size = 0;
    std::unique_ptr<char[]> content; // the whole file when the editor sent it along
};

// False when the editor cannot open the file, answers malformed text or does not answer.
bool NetworkOpenFile(const wxString& path, NetworkOpenAnswer& out);
// Up to count bytes at position; 0 at the end, for an unknown id or on failure.
uint32_t NetworkReadFile(int32_t remoteId, int64_t position, char* buffer, uint32_t count);
void NetworkCloseFile(int32_t remoteId);
// Asks the editor once per path and run; later calls answer from the cache.
bool NetworkFileExists(const wxString& path);
