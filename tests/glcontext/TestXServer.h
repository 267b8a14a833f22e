// A private X server (Xvfb with Mesa's software renderer) for one test program, so the test
// command needs no display and parallel programs never share one.
#pragma once

#include <sys/types.h>

#include <string>

class TestXServer {
public:
    ~TestXServer() { Stop(); }

    // Starts the server and points DISPLAY at it; false with the reason when it cannot. The
    // screen is "WIDTHxHEIGHTxDEPTH". A server that outlives its clients serves programs that
    // the test starts one after another; Stop or the destructor ends it.
    bool Start(std::string& error, const char* screen = "320x240x24", bool endWithLastClient = true);
    void Stop();

private:
    pid_t pid = -1;
};
