// TDeferredLogLines: while one lives on a thread, that thread's log lines are kept and written
// when the outermost one ends. A thread that holds DebuggerLinkLock for long (a script stop
// serving the editor) must not take LogLock, which ranks first. Defined beside the log in
// MessageLog.cpp.
#pragma once

#include <cstddef>

class TDeferredLogLines {
public:
    // Lines beyond this many are dropped.
    static constexpr size_t kMaxDeferredLogLines = 10000;
    TDeferredLogLines();
    ~TDeferredLogLines();
    TDeferredLogLines(const TDeferredLogLines&) = delete;
    TDeferredLogLines& operator=(const TDeferredLogLines&) = delete;
};
