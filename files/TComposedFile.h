// TComposedFile: a packed container of game files ("QEL5", read-only "QEL3"). The reader
// loads the header lazily under the container's own lock and hands out members as TFile
// windows or whole blocks; the writer packs files and memory blocks into version 5
// containers. The process-wide main table indexes the members of a whole version 5 game.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/TMutex.h"
#include "platform/wxString.h"

class TFile;
class TMemoryBuffer;
class TMemoryFile;
class TBuildProgressSink;
class TComposedFile;

struct TComposedEntry {
    wxString memberName;                   // writer only: the member path with '/' separators
    const TMemoryBuffer* buffer = nullptr; // writer only: the block to store, or null for a file
    int64_t offset = 0;
    int64_t storedSize = 0;
    int64_t unpackedSize = 0; // version 3 only
    int32_t flags = 0;
    wxString sourcePath; // writer only: the file read for a member from disk
};

// One member of the main table: all four words of a version 5 header entry.
struct TMainRecord {
    uint32_t container = 0;
    uint32_t offset = 0;
    uint32_t storedSize = 0;
    uint32_t flags = 0;
};

// Hash of a member path (backslashes read as '/', case kept) as stored in version 5 headers.
uint32_t MemberNameHash(const wxString& memberPath);

// Called with the container and "not found" each time a container file cannot be opened.
using ContainerMissingHook = std::function<void(TComposedFile& container, const wxString& reason)>;
// Called when a container whose opening had failed loads after all.
using ContainerAvailableHook = std::function<void()>;
void SetContainerMissingHook(ContainerMissingHook hook);
void SetContainerAvailableHook(ContainerAvailableHook hook);

class TComposedFile {
public:
    static constexpr uint32_t kMaxCount = 999999;
    static constexpr uint32_t kNoHeader = 0xFFFFFFFFu;

    TComposedFile();
    ~TComposedFile();
    TComposedFile(const TComposedFile&) = delete;
    TComposedFile& operator=(const TComposedFile&) = delete;

    // number -1 loads at once; number >= 0 appends it as three digits to the extension and
    // defers loading; other negative numbers defer loading with the name unchanged.
    bool Open(const wxString& name, const wxString& password, int32_t number);
    bool Load();
    int32_t GetCount() const { return int32_t(entries_.size()); }
    const TComposedEntry& GetEntry(int32_t index);
    const wxString& GetFileName() const { return fileName_; }
    bool IsVersion5() const { return version5_; }

    bool OpenMember(TFile& file, const wxString& memberPath, int32_t index);
    // False unless every stored byte arrived.
    bool ReadMember(TMemoryFile& memoryFile, const wxString& memberPath, int32_t index);
    // Copies a member's stored bytes into a new private temporary file.
    bool ExtractMember(int32_t index, wxString& tempPath, const wxString& base, const wxString& extension);

    // The main table of the running version 5 game.
    static void ClearMainTable();
    static bool MainTableHasHashes();
    // Position of the first hash not below the given one when it equals it, else -1.
    static int32_t FindMainHash(uint32_t hash);
    static bool GetMainRecord(int32_t index, TMainRecord& record);

    // Writer.
    enum Kind : int32_t {
        KindMain = 0,
        KindScenes = 1,
        KindCharacters = 2,
        KindMovies = 3,
        KindSavegame = 4,
        KindInterfaces = 5,
        KindOther = 6,
        KindHashed = 7,
        KindWholeFile = 8,
    };
    using PathMap = std::unordered_map<wxString, wxString>;

    void InitWriter(int32_t number, const wxString& fileName, bool hashMode, bool wholeFiles);
    void InitWriterKind(int32_t number, int32_t kind, bool hashMode);
    // Relative member paths are read from this folder (the working folder when empty), in the
    // disk's own letter case when the path's spelling is not found; member names keep it.
    void SetSourceFolder(const wxString& folder) { sourceFolder_ = folder; }
    const wxString& GetSourceFolder() const { return sourceFolder_; }
    wxString ResolveSourcePath(const wxString& path) const;
    bool AddFile(const wxString& path, wxString& memberPath, PathMap& pathMap, int32_t flags);
    // The caller keeps the buffer alive until the container is written.
    bool AddData(const TMemoryBuffer* buffer, const wxString& path, wxString& memberPath, int32_t flags);
    wxString GetExtension() const;
    int32_t GetContainerNumber() const { return containerNumber_; }
    void SetContainerNumber(int32_t number) { containerNumber_ = number; }
    // Writes into a temporary file renamed into place, so a failure leaves the old file
    // as it was. False on any failure. writerMap (may hold this writer) makes the header
    // index the members of every writer of the build.
    bool Write(bool withHeader, const wxString& fileName, const wxString& password,
               std::vector<wxString>* log, TBuildProgressSink* handler,
               const std::vector<TComposedFile*>* writerMap);
    bool Write(bool withHeader, const wxString& password);

private:
    bool LoadLocked(int& hook);
    // count: the header's entry count when that is what fails (0: the file cannot be opened).
    bool FailOpen(int& hook, uint32_t count = 0);
    bool ChooseRecord(int32_t index, TComposedEntry& record, bool& own);
    wxString MemberKeyPath(const wxString& path, int32_t index) const;

    std::vector<TComposedEntry> entries_;
    wxString fileName_;
    wxString sourceFolder_;
    int32_t containerNumber_ = -1;
    int32_t kind_ = KindHashed;
    bool hashMode_ = true;
    wxString password_;
    std::atomic<bool> needsLoading_{false};
    std::atomic<bool> openFailed_{false};
    TMutex lock_;
    bool version5_ = false;
};
