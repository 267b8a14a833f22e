// The sectioned settings file: "[section]" headers and name=value lines, values typed as
// bool, int, float or text while reading, the whole file rewritten after every change
// through a ".tmp" file, with the previous version kept as ".bak" (FileReplacement); a file
// found missing is taken back from either when it is whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/wxString.h"

struct TIniFileEntry {
    enum Type : int32_t { String = 1, Bool = 2, Int = 3, Float = 4 };

    int32_t type = String;
    wxString key; // "section/name", or the bare name of an entry before any section
    union {
        bool boolValue;
        int32_t intValue;
        double floatValue = 0.0;
    };
    wxString text; // the value of a String entry, escapes removed
};

class TIniFile {
public:
    TIniFile() = default;
    // Loads the file; a missing or unreadable file gives an empty set.
    explicit TIniFile(const wxString& path, bool textOnly = false);
    // Parses a file image held in memory; the file name stays empty.
    TIniFile(const char* text, size_t length, bool textOnly = false);
    TIniFile(TIniFile&&) = default;
    TIniFile& operator=(TIniFile&&) = default;

    // Read answers with the first entry of the key, as text; missing: out = fallback (when
    // given) and false. The typed reads skip entries of other types.
    bool Read(const wxString& key, wxString& out, const char16_t* fallback = nullptr) const;
    bool ReadInt(const wxString& key, int32_t& out) const; // Int, or Bool as 0 / 1
    bool ReadFloat(const wxString& key, double& out) const;
    bool ReadBool(const wxString& key, bool& out) const;
    int32_t GetType(const wxString& key) const; // 0 when missing

    // Each write changes the first entry of the key (or appends one), then saves.
    void Write(const wxString& key, const wxString& value);
    void Write(const wxString& key, const char16_t* value) { Write(key, wxString(value ? value : u"")); }
    void WriteInt(const wxString& key, int32_t value);
    void WriteFloat(const wxString& key, double value);
    void WriteBool(const wxString& key, bool value);
    // Drops every entry of the key, then saves; false when there was none (nothing saved).
    bool Remove(const wxString& key);

    // Sorts the entries by key and rewrites the file. The old file is replaced only when the
    // new one was written whole; false otherwise (the old file and its backup stay).
    bool Save();
    // The file and its backup readable and writable by their owner alone, from now on: for a
    // file that holds a secret.
    void MakePrivate() const;

    const std::vector<TIniFileEntry>& GetEntries() const { return entries_; }
    const wxString& GetFileName() const { return fileName_; }

private:
    void AddLine(const wxString& line, wxString& section, bool textOnly, bool ownNumberParsing);
    TIniFileEntry& EntryForWrite(const wxString& key, int32_t type);
    const TIniFileEntry* Find(const wxString& key) const;

    std::vector<TIniFileEntry> entries_;
    wxString fileName_;
};
