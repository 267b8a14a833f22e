// The container set of the running game, member keys, and opening game files by path.
#include "files/GameFileAccess.h"

#include <memory>

#include "files/PathCase.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryFile.h"
#include "files/TempFiles.h"
#include "platform/FileFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

using ContainerArray = std::vector<std::unique_ptr<TComposedFile>>;

// All containers of the running game. companions holds number 1 at position 0; companionCount
// stays -1 until a container list has been opened.
struct ContainerSet {
    TComposedFile main;
    TComposedFile savegame;
    TComposedFile other;
    ContainerArray scenes;
    ContainerArray characters;
    ContainerArray interfaces;
    ContainerArray companions;
    int32_t companionCount = -1; // K
    wxString movieBasePath;
};

ContainerSet& SetAccessField() {
    static ContainerSet set;
    return set;
}

ContainerArray MakeArray(int32_t count) {
    ContainerArray array;
    for (int32_t i = 0; i < count; ++i)
        array.push_back(std::make_unique<TComposedFile>());
    return array;
}

// Replaces the whole kind, so a count of 0 leaves it empty. A single container is opened with -1
// in place of its position, and ArrayElement likewise accepts -1 as the number of a lone element.
void OpenKindArray(ContainerArray& array, const wxString& password, const wxString& name, int32_t count) {
    array.clear();
    if (count <= 0) return;
    array = MakeArray(count);
    if (count == 1) {
        array[0]->Open(name, password, -1);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        array[size_t(i)]->Open(name, password, i);
}

TComposedFile* ArrayElement(const ContainerArray& array, int32_t number) {
    if (number >= 0 && size_t(number) < array.size()) return array[size_t(number)].get();
    if (number == -1 && array.size() == 1) return array[0].get();
    return nullptr;
}

// Numbers count from 1, so 1 gives companions[0]. 0 and numbers beyond the list give the main
// container, never null, and so does every number while companionCount is -1.
TComposedFile* CompanionOrMain(int32_t number) {
    ContainerSet& set = SetAccessField();
    if (number >= 1 && number <= set.companionCount && size_t(number) <= set.companions.size())
        return set.companions[size_t(number - 1)].get();
    return &set.main;
}

bool FirstBytesAreMagic(const wxString& path) {
    wxFile file;
    char magic[4];
    if (!file.Open(path, u"rb") || file.Read(magic, 4) != 4) return false;
    return magic[0] == 'Q' && magic[1] == 'E' && magic[2] == 'L' && (magic[3] == '3' || magic[3] == '5');
}

// The unit n places from the end of text (n >= 1), 0 when there is none.
char16_t FromEnd(const wxString& text, size_t n) {
    return n <= text.size() ? text[text.size() - n] : 0;
}

int32_t ParseNumber(const wxString& text) {
    return int32_t(ParseWideInteger(text.c_str(), nullptr, 10));
}

// A path of 13 or more units that ends in '#' carries a key, which the disk route cuts off
// (12 units when both cuts fit); shorter paths are file names of their own. cut is the
// length to drop, 0 for a path without a key; false when a keyed path has no key to cut.
bool DiskKeyLength(const wxString& path, size_t& cut) {
    cut = 0;
    if (path.size() < 13 || path.back() != u'#') return true;
    if (FromEnd(path, 12) == u'#')
        cut = 12;
    else if (FromEnd(path, 13) == u'#')
        cut = 13;
    return cut > 0;
}

// The path without its key, as the build hashed it.
wxString PathWithoutKey(wxString path) {
    if (!path.empty() && path.back() == u'#') {
        if (FromEnd(path, 13) == u'#') path.resize(path.size() - 13);
        if (FromEnd(path, 12) == u'#') path.resize(path.size() - 12);
    }
    // The hash is taken over '/' paths; a backslash left in would miss the member.
    for (char16_t& c : path)
        if (c == u'\\') c = u'/';
    return path;
}

int32_t FindMemberByHash(const wxString& path) {
    return TComposedFile::FindMainHash(MemberNameHash(PathWithoutKey(path)));
}

// Savegame keys (kind 4) go to their container even when the game runs from plain files. Parsing
// comes first because it fills the key that the kind test reads.
bool UseContainerRoute(const wxString& path, MemberKey& key) {
    return ParseMemberKey(path, key) && (IsContainerMode() || key.kind == 4);
}

// Opens a disk file for reading, trying the disk's own letter case when the path's fails.
bool OpenDiskFile(TFile& file, const wxString& path) {
    if (file.OpenRead(path)) return true;
    wxString found = FindPathIgnoringCase(path);
    return !found.empty() && file.OpenRead(found);
}

wxString MoviePath(int32_t number) {
    wxString file = SetAccessField().movieBasePath;
    // Number 7 gives the extension "qv007".
    SetFileExtension(file, wxString::Format(u"qv%03d", number));
    return file;
}

} // namespace

TComposedFile& GetMainContainer() {
    return SetAccessField().main;
}
TComposedFile& GetSavegameContainer() {
    return SetAccessField().savegame;
}

bool IsComposedFile(const wxString& path) {
    return FirstBytesAreMagic(path);
}

// Has to run before the companion and kind containers are opened, because those calls return at
// once unless container mode is set. The first bytes of the file decide the mode, whatever Open
// then returns.
bool OpenGameContainer(const wxString& path, const wxString& password) {
    TComposedFile::ClearMainTable();
    SetContainerMode(FirstBytesAreMagic(path));
    return SetAccessField().main.Open(path, password, -1);
}

void OpenCompanionContainers(const wxString& password, const std::vector<std::string>& names) {
    if (!IsContainerMode()) return;
    ContainerSet& set = SetAccessField();
    set.companions.clear();
    // The last name is no companion: three names give a count of 2, with names[0] and names[1] as
    // numbers 1 and 2. An empty list gives -1.
    set.companionCount = int32_t(names.size()) - 1;
    if (names.empty()) return;
    set.companions = MakeArray(set.companionCount);
    for (int32_t i = 0; i < set.companionCount; ++i)
        set.companions[size_t(i)]->Open(ToNativePath(Utf8ToWxString(names[size_t(i)])), password, -2);
}

// The scene, character and interface arrays are replaced even when their count is 0, while other
// and movieBasePath then keep their earlier values.
void OpenKindContainers(const wxString& password, const wxString& otherName, int32_t otherCount,
                        const wxString& sceneName, int32_t sceneCount, const wxString& characterName,
                        int32_t characterCount, const wxString& interfaceName, int32_t interfaceCount,
                        int32_t movieCount, const wxString& movieBasePath) {
    if (!IsContainerMode()) return;
    ContainerSet& set = SetAccessField();
    if (otherCount > 0) set.other.Open(otherName, password, -1);
    OpenKindArray(set.scenes, password, sceneName, sceneCount);
    OpenKindArray(set.characters, password, characterName, characterCount);
    OpenKindArray(set.interfaces, password, interfaceName, interfaceCount);
    if (movieCount >= 1) set.movieBasePath = movieBasePath;
}

bool OpenSavegameContainer(const wxString& path, const wxString& password) {
    return SetAccessField().savegame.Open(path, password, -1);
}

// Pointers that ContainerForKey gave out for kinds 1, 2 and 5 dangle after this; the main,
// savegame, other and companion containers stay.
void FreeContainerArrays() {
    ContainerSet& set = SetAccessField();
    set.scenes.clear();
    set.characters.clear();
    set.interfaces.clear();
}

// Reads the key from the end of the path's extension, or finds the member by hash. Three routes
// are tried in order: a numbered key while the main table has no hashes, a letter key, and the
// hash lookup, which replaces what a letter key gave except for kind 4. On false the key may hold
// half of a parse and must not be used.
bool ParseMemberKey(const wxString& path, MemberKey& key) {
    const bool mainTable = TComposedFile::MainTableHasHashes();
    const wxString ext = ExtractExtension(path);
    const bool keyShaped = ext.size() > 12 && ext.back() == u'#';
    // A '#' 12 units from the end means a three-digit number, 13 from the end a four-digit one:
    // "#002x000015#" gives number 2, index 15 and kind 7. A '#' 11 from the end marks the letter
    // form, which has to pass on to the next branch.
    if (keyShaped && !mainTable &&
        (FromEnd(ext, 12) == u'#' || (FromEnd(ext, 13) == u'#' && FromEnd(ext, 11) != u'#'))) {
        const wxString index = ext.substr(ext.size() - 7, 6);
        key.number = FromEnd(ext, 12) == u'#' ? ParseNumber(ext.substr(ext.size() - 11, 3))
                                              : ParseNumber(ext.substr(ext.size() - 12, 4));
        // An 'm' in front means there is no member index: kind 8 leaves index as it was, and
        // ResolveMovieFile answers with the companion's own file.
        if (index[0] == u'm') {
            key.kind = 8;
        } else {
            key.kind = 7;
            key.index = ParseNumber(index);
        }
        return true;
    }
    // In "#s#003#00012#" the 's' is at position 1 of the letters, which gives kind 1, number 3 and
    // index 12. An unknown letter fails at once, without a hash lookup.
    if (keyShaped && FromEnd(ext, 13) == u'#') {
        static const char16_t letters[] = u"vscmgio";
        const char16_t letter = FromEnd(ext, 12);
        int kind = -1;
        for (int i = 0; letters[i]; ++i)
            if (letters[i] == letter) kind = i;
        if (kind < 0) return false;
        key.kind = uint8_t(kind);
        key.index = ParseNumber(ext.substr(ext.size() - 6, 5));
        key.number = ParseNumber(ext.substr(ext.size() - 10, 3));
        // Savegame members are not looked up in the main table, so their key stands as parsed.
        if (!mainTable || kind == 4) return true;
    }
    if (!mainTable) return false;
    const int32_t found = FindMemberByHash(path);
    TMainRecord record;
    if (found < 0 || !TComposedFile::GetMainRecord(found, record)) return false;
    // Here index is the position in the main table and number the container from the record; kind
    // 7 makes ContainerForKey turn container 0 into the main one.
    key.index = found;
    key.number = int32_t(record.container);
    key.kind = 7;
    return true;
}

TComposedFile* ContainerForKey(const MemberKey& key) {
    ContainerSet& set = SetAccessField();
    switch (key.kind) {
    case 0:
        return &set.main;
    case 1:
        return ArrayElement(set.scenes, key.number);
    case 2:
        return ArrayElement(set.characters, key.number);
    case 5:
        return ArrayElement(set.interfaces, key.number);
    case 4:
        return &set.savegame;
    case 6:
        return &set.other;
    case 7:
    case 8:
        return CompanionOrMain(key.number);
    // Kind 3 lands here: movies are files of their own, reached through MoviePath.
    default:
        return nullptr;
    }
}

namespace {

// Reads a keyed path from the container that holds it, logging which step failed.
template <class ReadMember>
bool ReadFromContainer(const wxString& path, const MemberKey& key, ReadMember read) {
    TComposedFile* container = ContainerForKey(key);
    if (!container) {
        QEL_LOG(LOG_ERROR, u"Could not find container for file '%s'", ToShownPath(path));
        return false;
    }
    if (read(*container)) return true;
    QEL_LOG(LOG_ERROR, u"Could not open file '%s' in container '%s'", ToShownPath(path),
            ToShownPath(container->GetFileName()));
    return false;
}

} // namespace

// A path that takes the container route ends there: when the container fails, there is no second
// try on disk. Otherwise the path, less its key, is opened as a disk file.
bool TFile::Open(const wxString& path) {
    MemberKey key;
    if (UseContainerRoute(path, key))
        return ReadFromContainer(path, key, [&](TComposedFile& container) {
            return container.OpenMember(*this, path, key.index);
        });
    if (path.empty()) return false;
    SetMemberName(path);
    size_t cut;
    bool opened = DiskKeyLength(path, cut);
    if (opened)
        opened = OpenDiskFile(*this, cut > 0 ? ToNativePath(path.substr(0, path.size() - cut)) : path);
    if (!opened) QEL_LOG(LOG_ERROR, u"%s could not be opened", ToShownPath(path));
    return opened;
}

bool TMemoryFile::Load(TMemoryFile& memoryFile, const wxString& path) {
    MemberKey key;
    if (UseContainerRoute(path, key))
        return ReadFromContainer(path, key, [&](TComposedFile& container) {
            return container.ReadMember(memoryFile, path, key.index);
        });
    if (path.empty()) return false;
    size_t cut;
    TFile file;
    // DiskKeyLength must run first, since it sets the cut that substr uses.
    if (!DiskKeyLength(path, cut) || !OpenDiskFile(file, path.substr(0, path.size() - cut))) {
        QEL_LOG(LOG_ERROR, u"Could not open file '%s'", ToShownPath(path));
        return false;
    }
    const int64_t length = file.GetLength();
    // Reserve is given a 32-bit length, so files above 2147483647 bytes are refused before that
    // cast.
    if (length > INT32_MAX || !memoryFile.Reserve(int32_t(length))) {
        QEL_LOG(LOG_ERROR, u"Memory for memory file '%s' with length %d could not be reserved", path,
                int32_t(length));
        return false;
    }
    int64_t done = 0;
    while (done < length) {
        uint32_t got = file.Read(memoryFile.GetData() + done, uint32_t(length - done));
        if (got == 0) break;
        done += got;
    }
    // A file that ends early fails as a whole: the buffer is freed, so no partly filled data is
    // left behind.
    if (done < length) {
        memoryFile.Free();
        return false;
    }
    return true;
}

// In container mode a '#' anywhere in the path is enough for true; the member itself is not looked
// up then, so opening it can still fail.
bool GameFileExists(const wxString& path) {
    if (IsContainerMode()) {
        MemberKey key;
        return ParseMemberKey(path, key) || path.find(u'#') != wxString::npos;
    }
    return FileExists(path) || !FindPathIgnoringCase(path).empty();
}

bool GetMemberFlags(const wxString& path, int32_t& flags) {
    MemberKey key;
    if (!ParseMemberKey(path, key)) return false;
    TComposedFile* container = ContainerForKey(key);
    if (!container) return false;
    // The entries must be loaded before they are counted. An index outside them is taken as a
    // position in the main table, and flags is written just when the result is true.
    container->Load();
    if (key.index >= 0 && key.index < container->GetCount()) {
        flags = container->GetEntry(key.index).flags;
        return true;
    }
    TMainRecord record;
    if (!TComposedFile::GetMainRecord(key.index, record)) return false;
    flags = int32_t(record.flags);
    return true;
}

bool ResolveMovieFile(const wxString& path, wxString& file) {
    if (TComposedFile::MainTableHasHashes()) {
        const int32_t found = FindMemberByHash(path);
        TMainRecord record;
        if (found < 0 || !TComposedFile::GetMainRecord(found, record)) return false;
        file = CompanionOrMain(int32_t(record.container))->GetFileName();
        // Just a movie at the very start of its container can be opened as that file. At any other
        // offset the result is false, although file is already set.
        return record.offset == 0;
    }
    MemberKey key;
    if (!ParseMemberKey(path, key)) return false;
    const ContainerSet& set = SetAccessField();
    if (key.kind == 8 && key.number >= 1 && key.number <= set.companionCount) {
        file = set.companions[size_t(key.number - 1)]->GetFileName();
        return true;
    }
    if (key.kind == 3 && key.number >= 0) {
        file = MoviePath(key.number);
        return true;
    }
    return false;
}

// Works for letter keys of kind 3, and so not while the main table has hashes: ParseMemberKey then
// yields kinds 4 and 7 alone.
bool TransformMovieFile(const wxString& path, TFile& file, const wxString& password) {
    MemberKey key;
    if (!ParseMemberKey(path, key) || key.kind != 3 || key.number < 0) return false;
    const wxString moviePath = MoviePath(key.number);
    FileStat stat;
    GetFileStat(moviePath, stat);
    if (!file.OpenWindow(moviePath, password, 0, stat.size)) return false;
    file.SetFlags(TFile::kHeadEnciphered);
    file.SetDecipherOnRead(true);
    return true;
}

bool TransformMovieFileByKey(const wxString& path, const wxString& password) {
    TFile file;
    return TransformMovieFile(path, file, password);
}

bool ExtractMemberToTempFile(const wxString& path, const wxString& fileName, wxString& tempPath) {
    MemberKey key;
    if (!ParseMemberKey(path, key)) return false;
    TComposedFile* container = ContainerForKey(key);
    if (!container) return false;
    const wxString extension = ExtractExtension(fileName);
    // The extension gets its dot back, "ogg" becoming ".ogg"; an empty one stays empty, so no lone
    // dot is added.
    return container->ExtractMember(key.index, tempPath, ExtractFileBaseName(ToNativePath(fileName)),
                                    extension.empty() ? extension : u"." + extension);
}
