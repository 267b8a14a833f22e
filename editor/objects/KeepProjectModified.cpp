#include "editor/objects/KeepProjectModified.h"

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"

KeepProjectModified::KeepProjectModified()
    : project(GetEditorGame()), modified(project && project->IsModified()) {}

KeepProjectModified::~KeepProjectModified() {
    if (project) project->SetModified(modified);
}
