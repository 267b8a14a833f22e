// Reading side of TComposedFile: lazy, locked loading and checking of the header, the main
// table of a version 5 game, and members as windows or memory blocks.
#include "files/TComposedFile.h"

#include <algorithm>
#include <utility>

#include "files/GameFileAccess.h"
#include "files/PasswordTransform.h"
#include "files/SmallCodecs.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TMemoryFile.h"
#include "files/TempFiles.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"

namespace {

enum HookToCall { NoHook, MissingHook, AvailableHook };

struct MainTable {
    std::vector<uint32_t> hashes;
    std::vector<TMainRecord> records;
};

MainTable& TheMainTable() {
    static MainTable table;
    return table;
}

ContainerMissingHook& MissingHookSlot() {
    static ContainerMissingHook hook;
    return hook;
}

ContainerAvailableHook& AvailableHookSlot() {
    static ContainerAvailableHook hook;
    return hook;
}

// Version 5 records with these container numbers lie in the container that holds the
// header, so its length bounds them; numbers from 1 up may name a companion file, whose
// window is checked against that file when a member is opened.
bool RecordIsInOwnFile(uint32_t container) {
    return container == 0 || container >= 0x80000000u;
}

} // namespace

uint32_t MemberNameHash(const wxString& memberPath) {
    uint64_t h = 0;
    for (char16_t c : memberPath) {
        h = (h + (c == u'\\' ? u'/' : c)) * 1025;
        h ^= h >> 6;
    }
    uint64_t t = h * 9;
    uint64_t u = t ^ (t >> 11);
    return uint32_t(u * 32769);
}

void SetContainerMissingHook(ContainerMissingHook hook) {
    MissingHookSlot() = std::move(hook);
}
void SetContainerAvailableHook(ContainerAvailableHook hook) {
    AvailableHookSlot() = std::move(hook);
}

TComposedFile::TComposedFile() = default;
TComposedFile::~TComposedFile() = default;

void TComposedFile::ClearMainTable() {
    TheMainTable().hashes.clear();
    TheMainTable().records.clear();
}

bool TComposedFile::MainTableHasHashes() {
    return !TheMainTable().hashes.empty();
}

int32_t TComposedFile::FindMainHash(uint32_t hash) {
    const std::vector<uint32_t>& hashes = TheMainTable().hashes;
    auto found = std::lower_bound(hashes.begin(), hashes.end(), hash);
    if (found == hashes.end() || *found != hash) return -1;
    return int32_t(found - hashes.begin());
}

bool TComposedFile::GetMainRecord(int32_t index, TMainRecord& record) {
    const std::vector<TMainRecord>& records = TheMainTable().records;
    if (index < 0 || size_t(index) >= records.size()) return false;
    record = records[size_t(index)];
    return true;
}

bool TComposedFile::Open(const wxString& name, const wxString& password, int32_t number) {
    fileName_ = name;
    password_ = password;
    entries_.clear();
    openFailed_ = false;
    needsLoading_ = true;
    if (number == -1) return Load();
    if (number >= 0) fileName_ += wxString::Format(u"%03d", number);
    return true;
}

bool TComposedFile::Load() {
    if (!needsLoading_ && !openFailed_) return true;
    int hook = NoHook;
    bool result;
    {
        TMutexLock lock(lock_);
        result = LoadLocked(hook);
    }
    // Outside the lock: a hook may itself open game files.
    if (hook == MissingHook && MissingHookSlot()) MissingHookSlot()(*this, u"not found");
    if (hook == AvailableHook && AvailableHookSlot()) AvailableHookSlot()();
    return result;
}

bool TComposedFile::FailOpen(int& hook, uint32_t count) {
    openFailed_ = true;
    hook = MissingHook;
    if (count == 0)
        QEL_LOG(LOG_ERROR, u"Failed to initialize the composed file '%s'. Could not open.",
                ToShownPath(fileName_));
    else
        QEL_LOG(LOG_ERROR,
                u"Failed to initialize the composed file '%s'. Could not open. Its header names %u files, "
                u"more than the %u a composed file holds.",
                ToShownPath(fileName_), count, kMaxCount);
    needsLoading_ = false;
    return false;
}

bool TComposedFile::LoadLocked(int& hook) {
    if (!needsLoading_ && !openFailed_) return true;
    auto succeed = [&] {
        if (openFailed_) hook = AvailableHook;
        openFailed_ = false;
        needsLoading_ = false;
        return true;
    };
    auto invalid = [&] {
        QEL_LOG(LOG_ERROR, u"Failed to initialize the composed file '%s'. Invalid header.",
                ToShownPath(fileName_));
        needsLoading_ = false;
        return false;
    };

    TFile file;
    if (!file.OpenRead(fileName_)) return FailOpen(hook);
    const int64_t fileLength = file.GetLength();
    uint8_t prefix[8];
    if (file.Read(prefix, 8) != 8) {
        QEL_LOG(LOG_ERROR, u"The file %s is not a composed file.", ToShownPath(fileName_));
        return false;
    }
    if (prefix[0] != 'Q' || prefix[1] != 'E' || prefix[2] != 'L' || (prefix[3] != '3' && prefix[3] != '5')) {
        if (MainTableHasHashes()) {
            version5_ = true;
            entries_.clear();
            return succeed();
        }
        QEL_LOG(LOG_ERROR, u"The file %s is not a composed file.", ToShownPath(fileName_));
        needsLoading_ = false;
        return false;
    }
    version5_ = prefix[3] == '5';
    uint32_t count = ReadBigEndianU32(prefix + 4);
    if (count != kNoHeader) count &= 0x7FFFFFFFu;
    if (count > kMaxCount) {
        if (count != kNoHeader) return FailOpen(hook, count);
        entries_.clear();
        return succeed();
    }

    entries_.clear();
    const int64_t entrySize = version5_ ? 20 : 16;
    const int64_t blockSize = entrySize * count + 6;
    TMemoryBuffer block;
    // The block must lie in the file before memory is set aside for it.
    bool complete = blockSize <= fileLength - 8 && block.Reset(uint64_t(blockSize)) &&
                    file.Read(block.GetData(), uint32_t(blockSize)) == uint32_t(blockSize);
    if (!complete) {
        wxString magic;
        magic.AssignUtf8(reinterpret_cast<const char*>(prefix), 4);
        QEL_LOG(LOG_ERROR,
                u"Failed to initialize the composed file '%s'. Invalid header. Should be QEL3, but was %s",
                ToShownPath(fileName_), magic);
        needsLoading_ = false;
        return false;
    }
    block.SetSize(uint64_t(blockSize));
    block.Decrypt(password_);
    const uint8_t* p = block.GetData();
    if (p[0] != 'H' || p[1] != 'D' || p[2] != 'R') return invalid();
    const uint8_t* end = p + 3 + entrySize * count;
    if (end[0] != 'E' || end[1] != 'N' || end[2] != 'D') return invalid();

    auto word = [&](int64_t at) { return ReadBigEndianU32(p + at); };
    const int64_t dataStart = 8 + blockSize;
    // Only the game's main container fills the shared table, so an empty main container
    // cannot hand the table to whichever container loads next.
    const bool shared =
        version5_ && IsContainerMode() && !MainTableHasHashes() && this == &GetMainContainer();
    std::vector<uint32_t> hashes;
    std::vector<TMainRecord> records;
    std::vector<TComposedEntry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        TComposedEntry entry;
        if (version5_) {
            uint32_t hash = word(3 + 4 * int64_t(i));
            // The shared table is searched by halves; own tables are used by index.
            if (shared && i > 0 && hash < hashes.back()) return invalid();
            hashes.push_back(hash);
            int64_t at = 3 + 4 * int64_t(count) + 16 * int64_t(i);
            TMainRecord record{word(at), word(at + 4), word(at + 8), word(at + 12)};
            if (RecordIsInOwnFile(record.container) &&
                int64_t(record.offset) + record.storedSize > fileLength)
                return invalid();
            records.push_back(record);
            entry = {{}, nullptr, record.offset, record.storedSize, 0, int32_t(record.flags), {}};
        } else {
            int64_t at = 3 + 16 * int64_t(i);
            entry = {{}, nullptr, dataStart + word(at), word(at + 4), word(at + 8), int32_t(word(at + 12)), {}};
            if (entry.offset + entry.storedSize > fileLength) return invalid();
        }
        entries.push_back(entry);
    }
    if (shared) {
        TheMainTable().hashes = std::move(hashes);
        TheMainTable().records = std::move(records);
    } else {
        entries_ = std::move(entries);
    }
    file.Close();
    QEL_LOG(LOG_DEBUG, u"The composed file '%s' contains %ld files.", ToShownPath(fileName_), int32_t(count));
    return succeed();
}

const TComposedEntry& TComposedFile::GetEntry(int32_t index) {
    if (needsLoading_ || openFailed_) Load();
    return entries_[size_t(index)];
}

bool TComposedFile::ChooseRecord(int32_t index, TComposedEntry& record, bool& own) {
    own = !(version5_ && entries_.empty());
    if (!own) {
        TMainRecord main;
        if (!GetMainRecord(index, main)) return false;
        record = {{}, nullptr, main.offset, main.storedSize, 0, int32_t(main.flags), {}};
        return true;
    }
    if (index < 0 || size_t(index) >= entries_.size()) return false;
    record = entries_[size_t(index)];
    return true;
}

bool TComposedFile::OpenMember(TFile& file, const wxString& memberPath, int32_t index) {
    if (needsLoading_ || openFailed_) Load();
    TComposedEntry record;
    bool own;
    if (!ChooseRecord(index, record, own)) return false;
    QEL_LOG(LOG_DEBUG, u"Loading file '%s' from composed file '%s'.", ToShownPath(memberPath),
            ToShownPath(fileName_));
    bool opened = file.OpenWindow(fileName_, password_, record.offset, record.storedSize);
    file.SetFlags(record.flags);
    file.SetEntryValue(own ? int32_t(record.unpackedSize) : 0);
    file.SetMemberName(memberPath);
    return opened;
}

bool TComposedFile::ReadMember(TMemoryFile& memoryFile, const wxString& memberPath, int32_t index) {
    if (needsLoading_ || openFailed_) Load();
    TComposedEntry record;
    bool own;
    if (!ChooseRecord(index, record, own)) return false;
    TFile file;
    if (!file.OpenWindow(fileName_, password_, record.offset, record.storedSize)) return false;
    if (record.storedSize > INT32_MAX || !memoryFile.Reserve(int32_t(record.storedSize))) {
        QEL_LOG(LOG_ERROR, u"Memory for memory file %s with length %d could not be reserved", memberPath,
                int32_t(record.storedSize));
        return false;
    }
    int64_t done = 0;
    while (done < record.storedSize) {
        uint32_t got = file.Read(memoryFile.GetData() + done, uint32_t(record.storedSize - done));
        if (got == 0) break;
        done += got;
    }
    if (done < record.storedSize) {
        memoryFile.Free();
        return false;
    }
    return true;
}

bool TComposedFile::ExtractMember(int32_t index, wxString& tempPath, const wxString& base,
                                  const wxString& extension) {
    TFile file;
    if (!OpenMember(file, base + extension, index)) return false;
    tempPath = MakeTempFilePath(base, extension);
    return !tempPath.empty() && file.CopyTo(tempPath);
}
