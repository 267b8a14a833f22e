// TLoadObserver: told once by a project reader, before it reads the data, that a load
// begins; the player's game control uses it to prepare its loading screen.
#pragma once

class TLoadObserver {
public:
    virtual void OnLoadStarting() = 0;

protected:
    ~TLoadObserver() = default;
};
