// TObjectHost: what scene objects ask of the game control, which installs itself at start-up:
// the hover is looked for again when an object shows or hides, and the interaction handler
// forgets its entities when an object goes. Without a host only the game's fields are cleared.
#pragma once

#include <cstdint>

class TObjectHost {
public:
    virtual void RefreshHover() = 0;
    // Forgets the current and saved entity and empties the game's current and saved object.
    virtual void ResetCurrentObject(uint32_t entity) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TObjectHost* host);
    static TObjectHost* Get();

protected:
    ~TObjectHost() = default;
};
