// The binary project file (.qeb), its scrambled variant (.qxx) that only the player reads,
// and the binary savegame body: a tag tree naming the fields that follow, then the values in
// exactly that order, compressed with zlib behind a 16-byte header.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class EventHandler;
class TBufferedProjectFileWriter;
class TLoadObserver;
class TQedFile;
class TQuelvarine;

constexpr uint32_t kBinaryBodyMarker = 0x06054AB6;
// The tag tree's limits: tags are field or name ids, counts the children of one node.
constexpr uint32_t kMaxBinaryTag = 960;
constexpr uint32_t kMaxBinaryTagChildren = 999;

// The extensions of binary project files, in any letter case: "qeb" and the scrambled "qxx".
bool IsBinaryProjectPath(const wxString& path);
bool IsScrambledProjectPath(const wxString& path);

// Writes the project (or with savegame set its saved game state) into the file at path, or,
// with a target writer, into that writer's buffer. A path ending in ".qxx" is scrambled.
// writtenPath, when given, names the file actually written (a temporary file beside path);
// messages name path.
bool WriteBinaryProject(TQuelvarine& project, const wxString& path, EventHandler* handler, bool savegame,
                        TBufferedProjectFileWriter* target, const wxString& writtenPath = wxString());
// Reads an open binary project file (positioned at its start) in the given pass.
bool ReadBinaryProject(TQuelvarine& project, TQedFile& file, int32_t pass, TLoadObserver* observer,
                       int32_t* outVersion, EventHandler* handler);

// The two stages of a load, for a load that reads the same file into two projects.
bool DecodeBinaryProjectFile(TQedFile& file);
bool ReadDecodedBinaryProject(TQuelvarine& project, bool savegame, int32_t pass, TLoadObserver* observer,
                              int32_t* outVersion, EventHandler* handler);
void ReleaseBinaryProjectFile();
