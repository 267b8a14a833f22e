#include "editor/controls/ProjectLanguages.h"

#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"

// Both functions read the language table of the editor's current game, one as handles and one as a
// count, and treat a missing game as having no languages.
std::vector<TQelObjRef> ProjectLanguages() {
    std::vector<TQelObjRef> languages;
    if (TQuelvarineGame* game = GetEditorGame()) game->GetObjects(TableId::Languages, languages, true);
    return languages;
}

bool HasProjectLanguages() {
    const TQuelvarineGame* game = GetEditorGame();
    return game && game->GetObjectCount(TableId::Languages) > 0;
}
