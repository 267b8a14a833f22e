// Writing side of TComposedFile: members from disk and memory, keyed member paths, and the
// version 5 file with its enciphered header.
#include "files/TComposedFile.h"

#include <algorithm>

#include "files/PathCase.h"
#include "files/TBuildProgressSink.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "platform/FileFunctions.h"
#include "platform/FileReplacement.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

// Works on a copy, because the result serves as the stored member name and as the key of pathMap.
// Letter case is kept, so 'A\b' becomes 'A/b' and stays distinct from 'a/b'.
wxString Normalised(const wxString& path) {
    wxString copy = path;
    for (char16_t& c : copy)
        if (c == u'\\') c = u'/';
    return copy;
}

char16_t KeyLetter(int32_t kind) {
    switch (kind) {
    case TComposedFile::KindScenes:
        return u's';
    case TComposedFile::KindCharacters:
        return u'c';
    case TComposedFile::KindMovies:
        return u'm';
    case TComposedFile::KindSavegame:
        return u'g';
    case TComposedFile::KindInterfaces:
        return u'i';
    case TComposedFile::KindOther:
        return u'o';
    default:
        return u'v';
    }
}

// One header record while the header is built: which writer's entry it stands for.
struct HeaderRecord {
    uint32_t hash;
    // Tells which container holds the member. The entry pointer goes into this writer's entries_,
    // so no writer may gain or lose entries while records exist.
    const TComposedFile* writer;
    const TComposedEntry* entry;
};

} // namespace

// Both kinds chosen here make AddFile and AddData hand back the plain member name instead of a
// keyed path.
void TComposedFile::InitWriter(int32_t number, const wxString& fileName, bool hashMode, bool wholeFiles) {
    entries_.clear();
    fileName_ = fileName;
    containerNumber_ = number;
    hashMode_ = hashMode;
    kind_ = wholeFiles ? KindWholeFile : KindHashed;
}

void TComposedFile::InitWriterKind(int32_t number, int32_t kind, bool hashMode) {
    entries_.clear();
    containerNumber_ = number;
    kind_ = kind;
    hashMode_ = hashMode;
}

// Puts kind, container and index into the path. With KindScenes, container 2 and index 7,
// 'a/b.png' becomes 'a/b.png#s#002#00007#', while 'a/b', having no dot, becomes
// 'a/b.#s#002#00007#'.
wxString TComposedFile::MemberKeyPath(const wxString& path, int32_t index) const {
    wxString key =
        wxString::Format(u"#%s#%03d#%05d#", wxString(1, KeyLetter(kind_)), containerNumber_, index);
    return path.find(u'.') == wxString::npos ? path + u"." + key : path + key;
}

// An absolute path ignores the source folder. The exact spelling is tried first, so it wins over a
// match that differs in case. When neither is found the joined path comes back anyway, and the
// caller has to test it, as AddFile does.
wxString TComposedFile::ResolveSourcePath(const wxString& path) const {
    wxString source =
        ToNativePath(sourceFolder_.empty() || IsAbsolutePath(path) ? path : sourceFolder_ + u"\\" + path);
    if (FileExists(source)) return source;
    const wxString found = FindPathIgnoringCase(source);
    return found.empty() ? source : found;
}

// Adds a disk file once per pathMap: a known path gets its earlier memberPath and no new entry,
// and the later flags are ignored. The content is read only in Write, so the file must still be
// there then. On failure memberPath and the map stay unchanged.
bool TComposedFile::AddFile(const wxString& path, wxString& memberPath, PathMap& pathMap, int32_t flags) {
    const wxString normalised = Normalised(path);
    auto known = pathMap.find(normalised);
    if (known != pathMap.end()) {
        memberPath = known->second;
        return true;
    }
    const wxString source = path.empty() ? wxString() : ResolveSourcePath(path);
    // kSizeNotKnown lets a file be added before it exists. An empty path fails without a warning.
    if (path.empty() || ExtractFileBaseName(ToNativePath(path)).empty() ||
        (!FileExists(source) && !(flags & TFile::kSizeNotKnown))) {
        if (!path.empty())
            QEL_LOG(LOG_WARNING, u"Failed to load file '%s'. File was not added.", ToShownPath(path));
        return false;
    }
    const int32_t index = int32_t(entries_.size());
    entries_.push_back({normalised, nullptr, 0, 0, 0, flags, source});
    memberPath = kind_ == KindHashed || kind_ == KindWholeFile ? normalised : MemberKeyPath(path, index);
    pathMap[normalised] = memberPath;
    return true;
}

// The buffer must not be null, since its size is read at once. No map is consulted, so the same
// path added twice makes two entries. kWithCompanion is dropped because a memory block has no file
// beside it.
bool TComposedFile::AddData(const TMemoryBuffer* buffer, const wxString& path, wxString& memberPath,
                            int32_t flags) {
    const wxString normalised = Normalised(path);
    const int32_t index = int32_t(entries_.size());
    entries_.push_back(
        {normalised, buffer, 0, int64_t(buffer->GetSize()), 0, flags & ~TFile::kWithCompanion, {}});
    memberPath =
        kind_ == KindHashed || kind_ == KindWholeFile ? normalised : MemberKeyPath(normalised, index);
    return true;
}

// An empty result, as for KindSavegame, KindHashed and KindWholeFile, makes Write keep the
// extension of the given name. KindScenes with container 2 gives 'qs002'; a negative number adds
// no digits.
wxString TComposedFile::GetExtension() const {
    const wxString number = containerNumber_ >= 0 ? wxString::Format(u"%03d", containerNumber_) : wxString();
    switch (kind_) {
    case KindMain:
        return u"qel";
    case KindScenes:
        return u"qs" + number;
    case KindCharacters:
        return u"qc" + number;
    case KindMovies:
        return u"qv" + number;
    case KindInterfaces:
        return u"qi" + number;
    case KindOther:
        return u"qo";
    default:
        return {};
    }
}

bool TComposedFile::Write(bool withHeader, const wxString& password) {
    return Write(withHeader, fileName_, password, nullptr, nullptr, nullptr);
}

// Checks the header records, reserves room for the header, writes the members to learn their real
// sizes and offsets, then goes back and fills the header in. With a writerMap the other writers
// must have been written before this one, because the header takes their stored sizes and flags
// from their entries.
bool TComposedFile::Write(bool withHeader, const wxString& fileName, const wxString& password,
                          std::vector<wxString>* log, TBuildProgressSink* handler,
                          const std::vector<TComposedFile*>* writerMap) {
    wxString path = ToNativePath(fileName);
    CreateParentDirectory(path);
    const wxString extension = GetExtension();
    if (!extension.empty()) SetFileExtension(path, extension);
    if (log) {
        log->push_back(wxString::Format(u"Container '%s'", ToShownPath(path)));
        log->push_back(wxString(79, u'-'));
    }
    auto addLog = [&](const wxString& line) {
        if (log) log->push_back(line);
    };

    // Every writer whose members this header indexes; this one first.
    std::vector<const TComposedFile*> writers{this};
    if (writerMap)
        for (const TComposedFile* writer : *writerMap)
            if (writer != this) writers.push_back(writer);
    // Without hash mode the file gets neither header nor prefix, and its first member starts at
    // offset 0.
    const bool header = withHeader && hashMode_;
    std::vector<HeaderRecord> records;
    if (header) {
        for (const TComposedFile* writer : writers)
            for (const TComposedEntry& entry : writer->entries_)
                records.push_back({MemberNameHash(entry.memberName), writer, &entry});
        // Savegame members are found by their index in the order of adding, all others by
        // a binary search of the hashes.
        if (kind_ != KindSavegame)
            std::stable_sort(records.begin(), records.end(),
                             [](const HeaderRecord& a, const HeaderRecord& b) { return a.hash < b.hash; });
        // The sorted copy brings equal hashes together, as 5, 9, 5 becomes 5, 5, 9, while records
        // keeps the order of adding that a savegame needs.
        std::vector<HeaderRecord> byHash = records;
        std::stable_sort(byHash.begin(), byHash.end(),
                         [](const HeaderRecord& a, const HeaderRecord& b) { return a.hash < b.hash; });
        for (size_t i = 1; i < byHash.size(); ++i) {
            if (byHash[i].hash != byHash[i - 1].hash) continue;
            const wxString& first = byHash[i - 1].entry->memberName;
            const wxString& second = byHash[i].entry->memberName;
            if (first == second) {
                addLog(second + u" has duplicated hash\n");
                continue;
            }
            // Only one of the two could ever be found: refuse to build such a game.
            QEL_LOG(LOG_ERROR,
                    u"Failed to write composed file '%s': members '%s' and '%s' have the same hash.",
                    ToShownPath(path), first, second);
            addLog(wxString::Format(u"Members '%s' and '%s' have the same hash; rename one of them.", first,
                                    second));
            return false;
        }
        if (records.size() > kMaxCount) {
            QEL_LOG(LOG_ERROR, u"Failed to write composed file '%s': %lld members are too many.",
                    ToShownPath(path), int64_t(records.size()));
            return false;
        }
    }

    const wxString partPath = path + u".part";
    ClearTemporaryName(partPath);
    TFile out;
    if (!out.OpenWrite(partPath)) return false;
    auto abandon = [&] {
        out.Close();
        RemoveFile(partPath);
        return false;
    };
    const uint32_t count = uint32_t(records.size());
    TMemoryBuffer prefix;
    if (header) {
        prefix.AppendString("QEL5").PushU32(count);
        TMemoryBuffer placeholder;
        // A record takes 20 bytes, 4 for the hash and 16 for its four words, and the HDR and END
        // marks add 6. Three members reserve 66 bytes, so after the 8 bytes in front the first
        // member starts at 74. A longer block would later overwrite it.
        placeholder.Reset(20 * uint64_t(count) + 6);
        placeholder.SetSize(20 * uint64_t(count) + 6);
        std::fill_n(placeholder.GetData(), placeholder.GetSize(), uint8_t(0));
        prefix.Append(placeholder.GetData(), placeholder.GetSize());
    } else if (hashMode_) {
        prefix.AppendString("QEL5").PushU32(kNoHeader);
    }
    if (!out.WriteBuffer(prefix, false)) return abandon();

    for (size_t i = 0; i < entries_.size(); ++i) {
        TComposedEntry& entry = entries_[i];
        // From here on the file has to exist: WriteFileMember fails if it cannot open it, and that
        // abandons the whole container.
        entry.flags &= ~TFile::kSizeNotKnown;
        addLog(ToShownPath(entry.memberName));
        const int64_t offset = out.GetPosition();
        int64_t stored = 0;
        bool written;
        if (entry.buffer) {
            entry.unpackedSize = int64_t(entry.buffer->GetSize());
            written = out.WriteBufferMember(*entry.buffer, password, entry.flags, stored, entry.memberName);
        } else {
            FileStat stat;
            const wxString& source = entry.sourcePath.empty() ? entry.memberName : entry.sourcePath;
            GetFileStat(source, stat);
            entry.unpackedSize = stat.size;
            written = out.WriteFileMember(source, password, entry.flags, stored, entry.memberName);
        }
        if (!written) {
            QEL_LOG(LOG_ERROR,
                    entry.buffer ? u"Failed to paste data for '%s' into composed file '%s'."
                                 : u"Failed to paste file '%s' into composed file '%s'.",
                    entry.memberName, path);
            return abandon();
        }
        // The header stores offset and size in 32 bits. An offset of 4294967000 with 400 stored
        // bytes ends at 4294967400, past 4294967295, and is refused.
        if (offset + stored > int64_t(UINT32_MAX)) {
            QEL_LOG(LOG_ERROR, u"Failed to write composed file '%s': it would grow beyond 4 GiB.",
                    ToShownPath(path));
            return abandon();
        }
        entry.offset = offset;
        entry.storedSize = stored;
        if (handler) {
            TBuildProgress progress;
            progress.kind = TBuildProgress::FileWritten;
            progress.memberIndex = int32_t(i);
            handler->PostBuildProgress(progress);
        }
    }

    if (header) {
        // Offsets of the other writers' members, from where their data starts.
        std::vector<std::vector<int64_t>> offsets(writers.size());
        // Writer 0 is this one, whose real offsets were just recorded. For the others they are
        // added up from 8 in hash mode, the length of a prefix without header, so members of 100
        // and 50 bytes lie at 8 and 108. This holds for containers written without a header.
        for (size_t w = 0; w < writers.size(); ++w) {
            int64_t next = writers[w]->hashMode_ ? 8 : 0;
            for (const TComposedEntry& entry : writers[w]->entries_) {
                offsets[w].push_back(w == 0 ? entry.offset : next);
                next += entry.storedSize;
            }
        }
        TMemoryBuffer block;
        block.AppendString("HDR");
        // The hashes come first as one run and the four words of each member follow in the same
        // order, so the position of a hash is also that of its record.
        for (const HeaderRecord& record : records)
            block.PushU32(record.hash);
        for (const HeaderRecord& record : records) {
            size_t w = size_t(std::find(writers.begin(), writers.end(), record.writer) - writers.begin());
            const TComposedEntry& entry = *record.entry;
            block.PushU32(uint32_t(record.writer->containerNumber_))
                .PushU32(uint32_t(offsets[w][size_t(record.entry - record.writer->entries_.data())]))
                .PushU32(uint32_t(entry.storedSize))
                .PushU32(uint32_t(entry.flags & ~TFile::kSizeNotKnown));
        }
        block.AppendString("END");
        block.Encrypt(password);
        // Seeking to 8 keeps the mark and the count in front, which stay unenciphered.
        if (!out.Seek(8, 0) || !out.WriteBuffer(block, true)) return abandon();
    }
    if (!out.Close()) return abandon();
    // The rename waits for a successful Close, so a part file that could not be completed does not
    // replace the old container.
    if (!RenameFile(partPath, path)) {
        RemoveFile(partPath);
        return false;
    }
    addLog(wxString(80, u'-'));
    return true;
}
