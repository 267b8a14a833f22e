// TextImportEdits: the language lists that one text import changes, kept apart from the project
// until the import has read its whole file, then written as one undoable step.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "files/TObjectId.h"

class TQuelvarine;

class TextImportEdits {
public:
    explicit TextImportEdits(TQuelvarine& project) : project(project) {}

    TQuelvarine& GetProject() const { return project; }
    // The text's list as the import has it so far; null when the id names no text.
    TTextList* GetList(int32_t textId);
    // Writes every list that differs from the project's, marking the project modified and
    // telling the listeners, and puts the change as one step into the undo history.
    // The number of texts changed.
    int32_t Commit();

private:
    TQuelvarine& project;
    // By text id, the lists as imported; the project's own lists stay the "before" until the
    // commit, which copies only the changed ones for undo.
    std::unordered_map<int32_t, TTextList> edits;
};
