// Plain files, container windows and the writing of container members in their encodings.
#include "files/TFile.h"

#include <algorithm>
#include <cstring>

#include "files/PasswordTransform.h"
#include "files/SmallCodecs.h"
#include "files/TMemoryBuffer.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

// Where member bytes come from while they are written: a file or a block of memory.
class TFile::Source {
public:
    virtual ~Source() = default;
    // Fills destination as far as the source goes; fewer bytes only at its end.
    virtual uint32_t Read(uint8_t* destination, uint32_t count) = 0;
};

class TFile::FileSource : public TFile::Source {
public:
    explicit FileSource(TFile& file) : file_(file) {}
    // TFile::Read may deliver less than asked, so this asks again until nothing comes. The member
    // writers take a short count as the end of the source, and stopping early would cut the member
    // off.
    uint32_t Read(uint8_t* destination, uint32_t count) override {
        uint32_t done = 0;
        while (done < count) {
            uint32_t got = file_.Read(destination + done, count - done);
            if (got == 0) break;
            done += got;
        }
        return done;
    }

private:
    TFile& file_;
};

class TFile::BufferSource : public TFile::Source {
public:
    explicit BufferSource(const TMemoryBuffer& buffer) : buffer_(buffer) {}
    // offset_ does not pass the buffer's size, so the subtraction cannot wrap as long as the
    // buffer does not shrink meanwhile. At the end n is 0 and nothing is copied.
    uint32_t Read(uint8_t* destination, uint32_t count) override {
        uint64_t n = std::min<uint64_t>(count, buffer_.GetSize() - offset_);
        if (n > 0) std::memcpy(destination, buffer_.GetData() + offset_, n);
        offset_ += n;
        return uint32_t(n);
    }

private:
    const TMemoryBuffer& buffer_;
    uint64_t offset_ = 0;
};

TFile::TFile() = default;

TFile::~TFile() {
    Close();
}

bool TFile::OpenRead(const wxString& path) {
    Close();
    readKey_.reset();
    if (!platform_.Open(path, u"rb")) return false;
    path_ = path;
    // mode_ is 0 when closed, 1 for reading and 2 for writing; ReadRaw and WriteBytes refuse to
    // work in the wrong one.
    mode_ = 1;
    windowStart_ = 0;
    position_ = 0;
    windowLength_ = platform_.Length();
    return true;
}

bool TFile::OpenWindow(const wxString& containerPath, const wxString& password, int64_t offset,
                       int64_t length) {
    Close();
    readKey_.reset();
    if (!platform_.Open(containerPath, u"rb")) return false;
    // A damaged or hostile entry must not reach past the container's end.
    int64_t fileLength = platform_.Length();
    // Comparing length with what is left after offset avoids an overflowing sum: in a file of 100
    // bytes, offset 90 with length 20 is refused because only 10 remain.
    if (offset < 0 || length < 0 || offset > fileLength || length > fileLength - offset) {
        platform_.Close();
        return false;
    }
    path_ = containerPath;
    password_ = password;
    mode_ = 1;
    windowStart_ = offset;
    windowLength_ = length;
    position_ = 0;
    return PlaceAtPosition();
}

bool TFile::OpenWrite(const wxString& path) {
    Close();
    readKey_.reset();
    if (!platform_.Open(path, u"wb")) return false;
    path_ = path;
    mode_ = 2;
    windowStart_ = 0;
    position_ = 0;
    // No window limits writing. A seek from the end therefore fails in this mode, as its target is
    // negative.
    windowLength_ = -1;
    return true;
}

// Closing a file that is not open succeeds. A writer has to look at the result, since buffered
// bytes may reach the disk only now.
bool TFile::Close() {
    bool ok = true;
    if (platform_.IsOpened()) {
        if (mode_ == 2) platform_.Flush();
        ok = platform_.Close();
    }
    mode_ = 0;
    return ok;
}

bool TFile::PlaceAtPosition() {
    return platform_.Seek(windowStart_ + position_, 0);
}

// Has to follow the opening, because the open methods drop the key. With an empty password no key
// is made and Read returns the stored bytes.
void TFile::SetDecipherOnRead(bool on) {
    if (on && !password_.empty())
        readKey_ = std::make_unique<TPasswordKey>(password_);
    else
        readKey_.reset();
}

// Reads stored bytes without deciphering and not beyond the window, so a reader cannot run into
// the next member. With 10 bytes left, a request for 50 is cut to 10. A negative window length
// sets no limit.
uint32_t TFile::ReadRaw(uint8_t* destination, uint32_t count) {
    if (!platform_.IsOpened() || mode_ != 1) return 0;
    if (windowLength_ >= 0) {
        if (position_ >= windowLength_) return 0;
        count = uint32_t(std::min<int64_t>(count, windowLength_ - position_));
    }
    uint32_t got = platform_.Read(destination, count);
    position_ += got;
    return got;
}

// Compressed and chunked members are left alone, as ReadContent has to decipher and unpack them.
// The key gets the position within the member, so reading may start anywhere. With only the head
// enciphered, 50 bytes read from kHeadLength - 10 have just their first 10 transformed.
void TFile::DecipherRead(uint8_t* bytes, uint32_t count, int64_t windowPosition) {
    if (!readKey_ || (flags_ & (kCompressed | kChunked))) return;
    if (flags_ & kEnciphered) {
        readKey_->Apply(bytes, count, uint64_t(windowPosition));
    } else if ((flags_ & kHeadEnciphered) && windowPosition < kHeadLength) {
        uint64_t n = std::min<uint64_t>(count, kHeadLength - windowPosition);
        readKey_->Apply(bytes, n, uint64_t(windowPosition));
    }
}

uint32_t TFile::Read(void* destination, uint32_t count) {
    int64_t start = position_;
    uint32_t got = ReadRaw(static_cast<uint8_t*>(destination), count);
    DecipherRead(static_cast<uint8_t*>(destination), got, start);
    return got;
}

// Offsets are unsigned: origin 1 only moves forward, and origin 2 counts back from the window's
// end, so 4 in a window of 100 goes to 96. A target past the window is not refused here; ReadRaw
// then returns 0.
bool TFile::Seek(uint32_t offset, int origin) {
    if (!platform_.IsOpened() || mode_ == 0) return false;
    int64_t target = position_;
    if (origin == 0)
        target = offset;
    else if (origin == 1)
        target = position_ + offset;
    else if (origin == 2)
        target = windowLength_ - int64_t(offset);
    if (target < 0) return false;
    position_ = target;
    return PlaceAtPosition();
}

bool TFile::Eof() {
    bool inWindow = windowLength_ < 0 || position_ < windowLength_;
    return !(inWindow && platform_.IsOpened() && !platform_.Eof());
}

bool TFile::ReadByte(uint8_t& destination) {
    return Read(&destination, 1) == 1;
}

bool TFile::ReadU32(uint32_t& destination) {
    uint8_t bytes[4];
    if (Read(bytes, 4) != 4) return false;
    destination = ReadBigEndianU32(bytes);
    return true;
}

int64_t TFile::ReadInto(TMemoryBuffer& buffer, int64_t maximum) {
    buffer.Clear();
    if (mode_ != 1) return 0;
    int64_t limit = windowLength_ - position_;
    if (maximum > 0 && (windowLength_ < 0 || limit > maximum)) limit = maximum;
    if (limit <= 0) return 0;
    if (!buffer.Reset(uint64_t(limit))) return 0;
    int64_t total = 0;
    while (total < limit) {
        uint32_t ask = uint32_t(std::min<int64_t>(kPieceSize, limit - total));
        uint32_t got = Read(buffer.GetData() + total, ask);
        total += got;
        if (got < ask) break;
    }
    buffer.SetSize(uint64_t(total));
    return total;
}

// Delivers the whole member deciphered and unpacked, whatever was read before. It uses ReadRaw,
// because Read may already decipher and the key would then be applied twice. Enciphering was the
// last step of writing, so it is undone before unpacking.
bool TFile::ReadContent(TMemoryBuffer& out) {
    out.Clear();
    if (mode_ != 1 || windowLength_ < 0) return false;
    position_ = 0;
    if (!PlaceAtPosition()) return false;
    if (flags_ & kChunked) return ReadChunks(out);

    if (!out.Reset(uint64_t(windowLength_))) return false;
    out.SetSize(uint64_t(windowLength_));
    uint64_t done = 0;
    while (done < out.GetSize()) {
        uint32_t ask = uint32_t(std::min<uint64_t>(kPieceSize, out.GetSize() - done));
        uint32_t got = ReadRaw(out.GetData() + done, ask);
        if (got == 0) break;
        done += got;
    }
    if (done != out.GetSize()) {
        out.Clear();
        return false;
    }
    TPasswordKey key(password_);
    if (flags_ & kCompressed) {
        if (flags_ & kEnciphered) key.Apply(out.GetData(), out.GetSize(), 0);
        // A positive entryValue_ is taken as the unpacked size; otherwise the size is not known
        // beforehand and kMaxUnpackedSize bounds it.
        bool ok = entryValue_ > 0 ? out.Deompress(uint64_t(entryValue_))
                                  : out.DecompressWhole(TMemoryBuffer::kMaxUnpackedSize);
        if (!ok) out.Clear();
        return ok;
    }
    if (flags_ & kEnciphered)
        key.Apply(out.GetData(), out.GetSize(), 0);
    else if (flags_ & kHeadEnciphered)
        key.Apply(out.GetData(), std::min<uint64_t>(out.GetSize(), kHeadLength), 0);
    return true;
}

// This bound leaves room for data that does not compress, which can be stored longer than its
// kPieceSize bytes.
uint32_t TFile::MaxStoredChunkSize() {
    return uint32_t(TMemoryBuffer::MaxCompressedSize(kPieceSize));
}

bool TFile::ReadChunks(TMemoryBuffer& out) {
    TMemoryBuffer chunk;
    auto fail = [&](const char16_t* what) {
        QEL_LOG(LOG_ERROR, u"TFile::ReadContent: member '%s' in '%s' %s at offset %lld", memberName_, path_,
                what, position_);
        out.Clear();
        return false;
    };
    for (;;) {
        uint8_t head[8];
        if (ReadRaw(head, 8) != 8) return fail(u"ends without its end marker");
        uint32_t unpacked = ReadBigEndianU32(head);
        uint32_t stored = ReadBigEndianU32(head + 4);
        if (unpacked == kChunkEndMarker) return true;
        // The sizes come from the file, so they are checked before memory is reserved or bytes are
        // read. position_ is already past the two words, so the difference is what the window
        // still holds.
        if (unpacked > kPieceSize || stored > MaxStoredChunkSize() ||
            int64_t(stored) > windowLength_ - position_ ||
            out.GetSize() + unpacked > TMemoryBuffer::kMaxUnpackedSize)
            return fail(u"has a chunk of impossible size");
        if (!chunk.Reset(stored)) return fail(u"has a chunk that does not fit in memory");
        if (ReadRaw(chunk.GetData(), stored) != stored) return fail(u"is cut short");
        chunk.SetSize(stored);
        if (flags_ & kEnciphered) chunk.Decrypt(password_);
        if (!chunk.Deompress(unpacked)) return fail(u"has a damaged chunk");
        out.Append(chunk.GetData(), chunk.GetSize());
    }
}

// Splits the data so that each count fits the 32-bit write; 2.5 GiB goes out as 1, 1 and 0.5 GiB.
// With uncounted set position_ stays, for filling in bytes that were reserved and counted earlier.
bool TFile::WriteBytes(const void* bytes, uint64_t count, bool uncounted) {
    if (mode_ != 2) return false;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint64_t done = 0;
    while (done < count) {
        uint32_t ask = uint32_t(std::min<uint64_t>(1u << 30, count - done));
        uint32_t written = platform_.Write(p + done, ask);
        done += written;
        if (!uncounted) position_ += written;
        if (written != ask) return false;
    }
    return true;
}

bool TFile::WriteBuffer(const TMemoryBuffer& buffer, bool uncounted) {
    return WriteBytes(buffer.GetData(), buffer.GetSize(), uncounted);
}

bool TFile::WriteBufferMember(const TMemoryBuffer& buffer, const wxString& password, int32_t flags,
                              int64_t& storedSize, const wxString& memberPath) {
    BufferSource source(buffer);
    return WriteMember(source, password, flags & ~kWithCompanion, storedSize, memberPath);
}

bool TFile::WriteFileMember(const wxString& sourcePath, const wxString& password, int32_t flags,
                            int64_t& storedSize, const wxString& memberPath) {
    TFile file;
    if (!file.OpenRead(sourcePath)) return false;
    FileSource source(file);
    int64_t start = position_;
    if (!WriteMember(source, password, flags, storedSize, memberPath.empty() ? sourcePath : memberPath))
        return false;
    // The companion goes unenciphered after a zero byte, which is written even if no companion
    // opens. A plain member of 100 bytes with a companion of 30 is stored as 131, so storedSize is
    // measured again from the start.
    if ((flags & kWithCompanion) && !(flags & kChunked)) {
        const uint8_t zero = 0;
        if (!WriteBytes(&zero, 1)) return false;
        TFile companion;
        if (companion.OpenRead(sourcePath + u".tsv")) {
            FileSource companionSource(companion);
            if (!WritePieces(companionSource, TPasswordKey(u""), 0, {})) return false;
        }
        storedSize = position_ - start;
    }
    return true;
}

// kChunked wins when kCompressed is set too. The stored size is the distance position_ moved, so
// it includes chunk heads and the end marker.
bool TFile::WriteMember(Source& source, const wxString& password, int32_t flags, int64_t& storedSize,
                        const wxString& memberPath) {
    int64_t start = position_;
    TPasswordKey key(password);
    bool ok;
    if (flags & kChunked)
        ok = WriteChunks(source, key, flags, memberPath);
    else if (flags & kCompressed)
        ok = WriteWhole(source, key, flags, memberPath);
    else
        ok = WritePieces(source, key, flags, memberPath);
    storedSize = position_ - start;
    return ok;
}

// Chunk heads stay unenciphered, and the key starts at 0 again for each chunk, so a chunk can be
// deciphered by itself. An empty source gives just the end marker, and a source of exactly
// kPieceSize bytes ends with a read of 0.
bool TFile::WriteChunks(Source& source, const TPasswordKey& key, int32_t flags, const wxString& memberPath) {
    TMemoryBuffer chunk;
    for (bool first = true;; first = false) {
        if (!chunk.Reset(kPieceSize)) return false;
        uint32_t got = source.Read(chunk.GetData(), kPieceSize);
        if (got == 0) break;
        chunk.SetSize(got);
        // The transform works on the picture's own bytes, so it has to come before compressing,
        // and only the first chunk holds the header.
        if (first && (flags & kPictureHeaderEnciphered))
            TransformPictureHeader(chunk.GetData(), got, memberPath);
        if (!chunk.Compress()) return false;
        if (flags & kEnciphered) key.Apply(chunk.GetData(), chunk.GetSize(), 0);
        TMemoryBuffer head;
        head.PushU32(got).PushU32(uint32_t(chunk.GetSize()));
        if (!WriteBuffer(head, false) || !WriteBuffer(chunk, false)) return false;
        if (got < kPieceSize) break;
    }
    TMemoryBuffer end;
    end.PushU32(kChunkEndMarker).PushU32(0);
    return WriteBuffer(end, false);
}

// Holds the complete member in memory, since it is compressed as one block. Compression comes
// before enciphering, because enciphered bytes hardly shrink and ReadContent undoes the steps in
// reverse.
bool TFile::WriteWhole(Source& source, const TPasswordKey& key, int32_t flags, const wxString& memberPath) {
    TMemoryBuffer whole;
    for (;;) {
        if (!whole.Grow(whole.GetSize() + kPieceSize)) return false;
        uint32_t got = source.Read(whole.GetData() + whole.GetSize(), kPieceSize);
        whole.SetSize(whole.GetSize() + got);
        if (got < kPieceSize) break;
    }
    if (flags & kPictureHeaderEnciphered)
        TransformPictureHeader(whole.GetData(), whole.GetSize(), memberPath);
    if (!whole.Compress()) return false;
    if (flags & kEnciphered) key.Apply(whole.GetData(), whole.GetSize(), 0);
    return WriteBuffer(whole, false);
}

// The running offset goes to the key, so the pieces form one enciphered stream that DecipherRead
// can enter at any position. For kHeadEnciphered the length is cut at kHeadLength, and later
// pieces are written unenciphered.
bool TFile::WritePieces(Source& source, const TPasswordKey& key, int32_t flags, const wxString& memberPath) {
    TMemoryBuffer piece;
    if (!piece.Reset(kPieceSize)) return false;
    for (uint64_t offset = 0;;) {
        uint32_t got = source.Read(piece.GetData(), kPieceSize);
        piece.SetSize(got);
        if (offset == 0 && (flags & kPictureHeaderEnciphered))
            TransformPictureHeader(piece.GetData(), got, memberPath);
        if (flags & kEnciphered)
            key.Apply(piece.GetData(), got, offset);
        else if ((flags & kHeadEnciphered) && offset < kHeadLength)
            key.Apply(piece.GetData(), std::min<uint64_t>(got, kHeadLength - offset), offset);
        if (!WriteBuffer(piece, false)) return false;
        offset += got;
        if (got < kPieceSize) return true;
    }
}

// Copies the stored bytes as they are, still enciphered or compressed, from the start of the
// window, and moves the read position. A source that ends early makes the count differ from
// windowLength_ and gives false.
bool TFile::CopyTo(const wxString& destinationPath) {
    if (mode_ != 1) return false;
    TFile destination;
    if (!destination.OpenWrite(destinationPath)) return false;
    position_ = 0;
    if (!PlaceAtPosition()) return false;
    TMemoryBuffer piece;
    if (!piece.Reset(kPieceSize)) return false;
    int64_t copied = 0;
    for (;;) {
        uint32_t got = ReadRaw(piece.GetData(), kPieceSize);
        piece.SetSize(got);
        if (!destination.WriteBuffer(piece, false)) return false;
        copied += got;
        if (got < kPieceSize) break;
    }
    return copied == windowLength_ && destination.Close();
}

// ReadChunks puts this name into its error messages.
void TFile::SetMemberName(const wxString& gamePath) {
    memberName_ = ToNativePath(gamePath);
}
