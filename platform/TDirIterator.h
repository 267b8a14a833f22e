// Walks the entries of one folder, filtered by kind and by a '*' wildcard pattern.
#pragma once

#include <dirent.h>

#include "platform/wxString.h"

class TDirIterator {
public:
    enum Kind { AnyEntry = 0, FilesOnly = 1, FoldersOnly = 2 };

    TDirIterator() = default;
    ~TDirIterator() { Close(); }
    TDirIterator(const TDirIterator&) = delete;
    TDirIterator& operator=(const TDirIterator&) = delete;

    // Closes a listing still open; false for an empty or missing folder.
    bool Open(const wxString& folder);
    // Stores pattern (empty: every name) and kind, then returns GetNext.
    bool GetFirst(wxString& name, const wxString& pattern, int kind);
    // The next matching entry other than "." and ".."; name holds the last name read even
    // when this returns false.
    bool GetNext(wxString& name);
    void Close();

private:
    bool HasKind(const dirent& entry) const;

    DIR* stream_ = nullptr;
    wxString pattern_;
    wxString folder_;
    int kind_ = AnyEntry;
};
