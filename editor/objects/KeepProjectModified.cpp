/*
 * Reads the project's modified flag and write count on construction and passes both to
 * RestoreModified on destruction, if a project exists.
 */
#include "editor/objects/KeepProjectModified.h"

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"

KeepProjectModified::KeepProjectModified()
    : project(GetEditorGame()), modified(project && project->IsModified()),
      writes(project ? project->GetWriteCount() : 0) {}

KeepProjectModified::~KeepProjectModified() {
    if (project) project->RestoreModified(modified, writes);
}
