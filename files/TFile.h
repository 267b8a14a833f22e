// TFile: a file on disk opened for reading, a file created for writing, or a window onto
// one member's byte range inside a packed container file. A window carries the member's
// flags and the container's password so that readers can undo the member's encodings;
// a file opened for writing counts its bytes, which the container writer takes as offsets.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxFile.h"
#include "platform/wxString.h"

class TMemoryBuffer;
class TPasswordKey;

class TFile {
public:
    // Member flags of a container entry.
    enum : int32_t {
        kCompressed = 0x01,
        kEnciphered = 0x02,
        kHeadEnciphered = 0x04,
        kPictureHeaderEnciphered = 0x08,
        kChunked = 0x10,
        kSizeNotKnown = 0x20,
        kWithCompanion = 0x40,
    };
    // Pieces in which members are copied, and the uncompressed length of a chunk.
    static constexpr uint32_t kPieceSize = 8u << 20;
    // Bytes of a member with kHeadEnciphered that pass through the password transform.
    static constexpr uint32_t kHeadLength = 300;
    static constexpr uint32_t kChunkEndMarker = 0xFFEEFFEEu;
    // The most a stored chunk may hold: what a whole piece that does not compress becomes.
    // Every reader of chunked members refuses larger chunks.
    static uint32_t MaxStoredChunkSize();

    TFile();
    virtual ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool OpenRead(const wxString& path);
    // Fails when the range does not lie inside the container file.
    bool OpenWindow(const wxString& containerPath, const wxString& password, int64_t offset, int64_t length);
    bool OpenWrite(const wxString& path);
    // Opens a game file by its game path, from the running game's containers or from disk.
    bool Open(const wxString& path);
    // False when buffered data could not be handed to the system.
    bool Close();
    bool IsOpened() const { return platform_.IsOpened(); }

    uint32_t Read(void* destination, uint32_t count);
    bool Seek(uint32_t offset, int origin);
    bool Eof();
    int64_t GetPosition() const { return mode_ != 0 ? position_ : 0; }
    int64_t GetLength() const { return windowLength_; }
    bool ReadByte(uint8_t& destination);
    bool ReadU32(uint32_t& destination);
    // Empties the buffer and reads up to the window's end (at most maximum, 0 = no limit).
    int64_t ReadInto(TMemoryBuffer& buffer, int64_t maximum);
    // The whole member from the window's start with its encodings undone (flags 1, 2, 4,
    // 16); the picture header and the companion file are the reader's. Every size read
    // from the data is checked before anything is allocated for it.
    bool ReadContent(TMemoryBuffer& out);
    // From now on Read and ReadInto undo flags 2 and 4 of a member that is not compressed,
    // so that stream readers see the plain bytes.
    void SetDecipherOnRead(bool on);

    // False when fewer bytes than the buffer holds were written.
    bool WriteBuffer(const TMemoryBuffer& buffer, bool uncounted);
    bool WriteBytes(const void* bytes, uint64_t count, bool uncounted = false);
    // Write a container member in the encoding its flags select; storedSize becomes the
    // number of bytes written. memberPath keys the picture-header transform (flag 8).
    bool WriteBufferMember(const TMemoryBuffer& buffer, const wxString& password, int32_t flags,
                           int64_t& storedSize, const wxString& memberPath = {});
    bool WriteFileMember(const wxString& sourcePath, const wxString& password, int32_t flags,
                         int64_t& storedSize, const wxString& memberPath = {});
    // Copies the window, from its start, into a new file.
    bool CopyTo(const wxString& destinationPath);

    void SetFlags(int32_t flags) { flags_ = flags; }
    int32_t GetFlags() const { return flags_; }
    void SetEntryValue(int32_t value) { entryValue_ = value; }
    int64_t GetEntryValue() const { return entryValue_; }
    void SetMemberName(const wxString& gamePath);
    const wxString& GetMemberName() const { return memberName_; }
    const wxString& GetPathRef() const { return path_; }
    wxFile& GetPlatformFile() { return platform_; }
    bool IsCompressed() const { return flags_ & kCompressed; }
    bool IsEnciphered() const { return flags_ & kEnciphered; }
    bool IsHeaderEnciphered() const { return flags_ & kPictureHeaderEnciphered; }
    bool IsChunked() const { return flags_ & kChunked; }

protected:
    int32_t mode_ = 0; // 0 closed, 1 reading, 2 writing

private:
    class Source;
    class FileSource;
    class BufferSource;

    uint32_t ReadRaw(uint8_t* destination, uint32_t count);
    void DecipherRead(uint8_t* bytes, uint32_t count, int64_t windowPosition);
    bool ReadChunks(TMemoryBuffer& out);
    bool WriteMember(Source& source, const wxString& password, int32_t flags, int64_t& storedSize,
                     const wxString& memberPath);
    bool WriteChunks(Source& source, const TPasswordKey& key, int32_t flags, const wxString& memberPath);
    bool WriteWhole(Source& source, const TPasswordKey& key, int32_t flags, const wxString& memberPath);
    bool WritePieces(Source& source, const TPasswordKey& key, int32_t flags, const wxString& memberPath);
    bool PlaceAtPosition();

    wxFile platform_;
    wxString path_;
    wxString memberName_;
    int32_t flags_ = 0;
    int64_t windowStart_ = 0;
    int64_t position_ = 0;
    int64_t windowLength_ = -1;
    int64_t entryValue_ = 0;
    wxString password_;
    std::unique_ptr<TPasswordKey> readKey_;
};
