// TAudioEventBridge: while it lives, every event marker that a sync bus passes reaches the game
// control as an "AudioEvent" engine event, queued from the audio thread for the next frame.
#pragma once

class TGameControl;

class TAudioEventBridge {
public:
    explicit TAudioEventBridge(TGameControl& control);
    ~TAudioEventBridge();
    TAudioEventBridge(const TAudioEventBridge&) = delete;
    TAudioEventBridge& operator=(const TAudioEventBridge&) = delete;

private:
    int token;
};
