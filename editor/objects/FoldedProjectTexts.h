// FoldedProjectTexts: the texts that the project's text search reads (object names, string,
// path and sprite fields, sprite-list elements, the texts and sounds of text lists), folded to
// ASCII lower case once and kept in one buffer in the order of the search's hits. They are read
// again only after the project has changed, so a query scans one buffer instead of every
// object's fields; after changes that each stamped an object already read (values, names), only
// those objects are read again, so the first query after an edit costs about as much as any.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/TObjectId.h"

class TQelObjRef;
class TQuelvarine;

class FoldedProjectTexts {
public:
    // Where a text came from: field -2 is the object's name; index is a sprite-list element's
    // position, else -1.
    struct Source {
        TObjectId object;
        int32_t field;
        int32_t index;
    };

    // Reads the project's texts unless they were read from it since its last change; reads
    // each object inside a project read scope. False when cancelled first: the texts then
    // count as unread.
    bool Update(TQuelvarine& project, const std::function<bool()>& cancelled);
    // The sources with a text holding every word (ASCII letters compared without case), in
    // order; a text list entry counts once for its text and its sound. An empty word, or no
    // word at all, finds nothing.
    std::vector<Source> Find(const std::vector<std::string>& words) const;

private:
    void ReadObject(const TQelObjRef& object);
    // Reads again the objects that the recorded changes since changeCount stamped, up to the
    // count changes; false, with the texts left to be read anew, when a change stamped no object
    // or one not read, or has left the record.
    bool ReadChangedObjects(TQuelvarine& project, uint64_t changes);
    // Puts the object's texts read anew in place of those of read object k.
    bool ReadAgain(TQuelvarine& project, size_t k);
    // The source once, with those of its texts that are not empty.
    void AddTexts(std::initializer_list<const char*> sourceTexts, const Source& source);

    const TQuelvarine* project = nullptr;
    int32_t projectInstance = -1;
    uint64_t changeCount = 0;
    bool complete = false;
    // Every non-empty text folded, each followed by a zero byte.
    std::string texts;
    // Per text: the position of its zero byte and the index of its source.
    std::vector<size_t> textEnds;
    std::vector<size_t> textSources;
    std::vector<Source> sources;
    // Every object read, in the order read, with the index of its first source (where its
    // sources would start when it has none); and each one's position in that list.
    struct ReadEntry {
        TObjectId object;
        size_t firstSource;
    };
    std::vector<ReadEntry> read;
    std::unordered_map<int32_t, size_t> readAt; // by packed object id
};
