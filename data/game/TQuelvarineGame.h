// TQuelvarineGame: the project database of a game: its 44 tables, their names and field
// declarations for any file version, and the defaults of a new game.
#pragma once

#include <cstdint>

#include "data/model/TQuelvarine.h"

class TQuelvarineGame : public TQuelvarine {
public:
    // An empty game laid out for the current file version, with the defaults of a new game.
    TQuelvarineGame();
    ~TQuelvarineGame() override;

    // Re-declares every group's fields for the window (version, current version).
    void SelectFileVersion(int32_t version) override;
    // Orders each outfit's directed animations and names item animations after their items.
    bool FixupLinks() override;
    // A game without objects, into which an editor load reads before it replaces this one.
    TQuelvarine* CreateEmptyProject() const override;
    // Clears the project and gives the game object the defaults of a new game.
    bool InitNewGame();
};
