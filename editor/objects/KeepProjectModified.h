// KeepProjectModified: for changes that only complete what a view shows (names that cache a
// description, the text object a first read makes), the editor's project keeps the modified
// state it had, so that looking at an object marks nothing to save.
#pragma once

#include <cstdint>

class TQuelvarineGame;

class KeepProjectModified {
public:
    KeepProjectModified();
    ~KeepProjectModified();
    KeepProjectModified(const KeepProjectModified&) = delete;
    KeepProjectModified& operator=(const KeepProjectModified&) = delete;

private:
    TQuelvarineGame* project;
    bool modified;
    uint32_t writes;
};
