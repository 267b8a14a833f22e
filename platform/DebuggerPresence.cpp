#include "platform/DebuggerPresence.h"

#include <cstdio>
#include <cstring>

bool IsDebuggerAttached() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return false;
    char line[256];
    bool traced = false;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "TracerPid:", 10) != 0) continue;
        int tracer = 0;
        traced = std::sscanf(line + 10, "%d", &tracer) == 1 && tracer != 0;
        break;
    }
    std::fclose(status);
    return traced;
}
