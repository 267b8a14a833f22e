// PlayerConfig: the player's config.ini, "KEY = value" lines in UTF-8 with "#" comments. Keys
// are compared without regard to case; a value in double quotes (FILE holding a blank) loses
// them. The game folder's file is read first, the user folder's one over it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

class PlayerConfig {
public:
    // Adds the file's keys, replacing values of keys already known; false when the file
    // cannot be read (nothing changes then).
    bool Load(const wxString& path);
    // Reads file text already in memory (CR LF or LF lines).
    void Parse(const std::string& text);

    // False when the key is not set.
    bool Get(const wxString& key, wxString& value) const;
    // "yes"/"no" (also "true"/"false", "1"/"0") in any case; false when unset or neither.
    bool GetBool(const wxString& key, bool& value) const;
    // Memory only; LOGLEVEL takes effect at once (reading a file applies nothing).
    void Set(const wxString& key, const wxString& value);
    // Writes the keys into the file at path (the user folder's): its comments and lines of
    // keys not set stay, set keys get their values in place, new keys are appended. Through a
    // temporary file, keeping the previous file as ".bak"; false leaves the file as it was.
    bool Write(const wxString& path) const;

private:
    struct Entry {
        wxString key;
        wxString value;
    };
    void Store(const wxString& key, const wxString& value);
    Entry* Find(const wxString& key);
    const Entry* Find(const wxString& key) const;

    std::vector<Entry> entries;
};
