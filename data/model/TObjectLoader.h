// TObjectLoader: what both project readers do with the objects they read: create them in
// ascending id order, hook their links into the back-reference registry and the parent
// records, run the defaults hook, and check that owned links form a tree.
#pragma once

#include <cstdint>

#include "data/model/ValueOperations.h"
#include "files/TUtf8String.h"
#include "platform/wxString.h"

class TObjectArena;
class TQuelvarine;
class TQuelvarineObject;

// The table the player's first pass reads with the game object: the loading screens.
constexpr int32_t kFirstPassTable = 21;

class TTable;
struct FieldDescriptor;

class TObjectLoader {
public:
    TObjectLoader(TQuelvarine& project, bool savegame) : project(project), savegame(savegame) {}

    // Forgets the owned links recorded so far; a first or single pass starts with it.
    static void StartRecording();
    // False, with the reason, when an object is owned twice or owns itself through its
    // children. Ends the recording.
    static bool CheckOwnership(wxString& error);

    // The object a record describes: created at the end of the table for project loads and
    // savegame-only tables (its id must lie above every id the table holds; in the arena when
    // one is given), else looked up and, with createMissing, created. Null with the reason in
    // error when the id is invalid, or with an empty error when a savegame names an object
    // that is not there.
    TQuelvarineObject* BeginObject(TTable& table, int32_t id, int32_t order, int32_t lastModified,
                                   TUtf8String name, bool createMissing, wxString& error,
                                   TObjectArena* arena = nullptr);
    // Before a savegame replaces a link or a link list: the registry forgets the old
    // non-owned targets and a list is emptied.
    void PrepareLinkField(TQuelvarineObject* holder, int32_t type, void* slot);
    // Hooks a link into the registry: owned links add a parent record, others a back
    // reference; any-links and empty links add nothing.
    void RegisterLink(TQuelvarineObject* holder, const TLink& link);
    void RegisterLinkField(TQuelvarineObject* holder, int32_t type, void* slot);
    // The defaults hook outside savegames; the table's next id stays above the object's.
    void EndObject(TTable* table, TQuelvarineObject* object);

    // A savegame sets only the state it holds, never what the project alone defines (scripts,
    // actions, paths): what it carries stays data.
    bool MaySet(const FieldDescriptor& field) const;
    // Why a savegame's value may not stand, empty when it may: a path that leaves the game's
    // folder, or a float that is no finite number (the game turns floats into pixels and
    // counts). A savegame holding one fails to load.
    wxString RefuseSavegameValue(const FieldDescriptor& field, void* slot) const;

    bool IsSavegame() const { return savegame; }
    TQuelvarine& GetProject() const { return project; }

private:
    TQuelvarine& project;
    bool savegame;
};
