// Where a game file lies and how it is opened: the process-wide containers of the running
// game, the member keys that the build appends to packed paths, the hash lookup in the
// main table, and services built on them. TFile::Open and TMemoryFile::Load live here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ContainerMode.h"
#include "platform/wxString.h"

class TComposedFile;
class TFile;

// Kinds of member keys: 'v' 0 main, 's' 1 scenes, 'c' 2 characters, 'm' 3 movie files,
// 'g' 4 savegame, 'i' 5 interfaces, 'o' 6 other data; 7 and 8 numbered (companions).
struct MemberKey {
    int32_t index = 0;
    int32_t number = 0;
    uint8_t kind = 0;
};

// Start-up and game loading.
bool IsComposedFile(const wxString& path);
bool OpenGameContainer(const wxString& path, const wxString& password);
// names: the game's container list (UTF-8); all but the last become companions 1 .. K.
void OpenCompanionContainers(const wxString& password, const std::vector<std::string>& names);
void OpenKindContainers(const wxString& password, const wxString& otherName, int32_t otherCount,
                        const wxString& sceneName, int32_t sceneCount, const wxString& characterName,
                        int32_t characterCount, const wxString& interfaceName, int32_t interfaceCount,
                        int32_t movieCount, const wxString& movieBasePath);
bool OpenSavegameContainer(const wxString& path, const wxString& password);
TComposedFile& GetMainContainer();
TComposedFile& GetSavegameContainer();
void FreeContainerArrays();

// Lookup.
bool ParseMemberKey(const wxString& path, MemberKey& key);
TComposedFile* ContainerForKey(const MemberKey& key);

// Services.
bool GameFileExists(const wxString& path);
bool GetMemberFlags(const wxString& path, int32_t& flags);
// For movies that must be opened as files of their own.
bool ResolveMovieFile(const wxString& path, wxString& file);
// Opens the movie file of a 'm' key for reading with its transformed first 300 bytes
// undone as they are read; the file on disk is never changed.
bool TransformMovieFile(const wxString& path, TFile& file, const wxString& password);
// Whether TransformMovieFile opens the movie file of the key; nothing stays open and
// nothing is written.
bool TransformMovieFileByKey(const wxString& path, const wxString& password);
// Copies a member into a new file of the process's private temporary folder.
bool ExtractMemberToTempFile(const wxString& path, const wxString& fileName, wxString& tempPath);
