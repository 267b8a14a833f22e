// The Ogg Vorbis source over vorbisfile with callbacks reading the image in memory.
#include "audio/engine/AudioDataSourceOggVorbis.h"

#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cstring>

#include "audio/engine/OggPageCheck.h"
#include "platform/MessageLog.h"

namespace soundengine {

namespace {
// One call into vorbisfile may read the image this many times over (and a little more for a
// tiny image); a damaged stream can make its seek search loop, which then ends as a read error.
constexpr int64_t kReadsPerCall = 16;
// The fixed 4 MiB dominates for small images: one of 10000 bytes gets 160000 + 4194304 bytes for
// each call.
constexpr int64_t kReadSlack = 4 << 20;
} // namespace

// Serves vorbisfile from data, moving position and charging readBudget_ for each byte copied. The
// budget is tested before the copy, so the last permitted read may take it below zero.
size_t AudioDataSourceOggVorbis::MemoryRead(void* destination, size_t size, size_t count, void* opaque) {
    auto* source = static_cast<AudioDataSourceOggVorbis*>(opaque);
    if (!source || size == 0 || source->position >= source->length) return 0;
    if (source->readBudget_ <= 0) {
        if (!source->overread_)
            QEL_LOG(LOG_ERROR, u"Ogg/Vorbis stream read %lld times over in one call, given up", kReadsPerCall);
        // Stays set for the life of the source, so the message is logged once however many calls
        // run out.
        source->overread_ = true;
        // To vorbisfile a return of 0 alone means the end of the data; a nonzero errno makes it a
        // read error.
        errno = EIO;
        return 0;
    }
    const size_t left = static_cast<size_t>(source->length - source->position);
    size_t k = count;
    // Dividing what is left, instead of multiplying count by size, cannot overflow, and it leaves
    // out a partial item at the end.
    if (count > left / size) k = left / size;
    if (k == 0) return 0;
    std::memcpy(destination, source->data + source->position, size * k);
    source->position += static_cast<int64_t>(size * k);
    source->readBudget_ -= static_cast<int64_t>(size * k);
    return size * k;
}

int AudioDataSourceOggVorbis::MemorySeek(void* opaque, int64_t offset, int whence) {
    auto* source = static_cast<AudioDataSourceOggVorbis*>(opaque);
    if (!source) return -1;
    int64_t target = source->position;
    if (whence == SEEK_SET)
        target = offset;
    else if (whence == SEEK_CUR)
        target = source->position + offset;
    else if (whence == SEEK_END)
        target = source->length + offset;
    // A seek before the start fails as a file's would; past the end, reads find nothing.
    if (target < 0) return -1;
    // With a length of 1000, SEEK_END plus 50 stops at 1000 and the next MemoryRead returns 0.
    source->position = target > source->length ? source->length : target;
    return 0;
}

// Releases nothing, since the callbacks only read the image through data.
int AudioDataSourceOggVorbis::MemoryClose(void*) { return 1; }

long AudioDataSourceOggVorbis::MemoryTell(void* opaque) {
    return static_cast<long>(static_cast<AudioDataSourceOggVorbis*>(opaque)->position);
}

AudioDataSourceOggVorbis::~AudioDataSourceOggVorbis() {
    if (!decoder_) return;
    // Frees what vorbisfile hung on the structure; the structure itself came from new in Open and
    // is deleted after that.
    ov_clear(decoder_);
    delete decoder_;
}

bool AudioDataSourceOggVorbis::Open(const uint8_t* image, int64_t imageLength) {
    position = 0;
    data = image;
    const OggPageScan pages = ScanOggPages(image, imageLength);
    if (pages.fault) {
        QEL_LOG(LOG_ERROR, u"Ogg/Vorbis failed: page at byte %lld: %s", pages.faultAt, pages.fault);
        return false;
    }
    // Bytes after the last whole page are not handed to the library.
    length = pages.length;
    sampleWidth = 2;
    // Must follow the assignment of length, from which the budget is computed, and precede the
    // open, which already reads through MemoryRead.
    StartCall();
    decoder_ = new OggVorbis_File();
    std::memset(decoder_, 0, sizeof *decoder_);
    const ov_callbacks callbacks = {MemoryRead, MemorySeek, MemoryClose, MemoryTell};
    if (ov_open_callbacks(this, decoder_, nullptr, 0, callbacks) < 0) {
        QEL_LOG(LOG_ERROR, u"Ogg/Vorbis failed");
        delete decoder_; // a failed open leaves nothing to clear
        decoder_ = nullptr;
        return false;
    }
    const vorbis_info* info = ov_info(decoder_, -1);
    channels = info->channels;
    sampleRate = static_cast<int32_t>(info->rate);
    switch (channels) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 7:
    case 8: bufferFormat = FormatForChannels(channels, 2); break;
    default: bufferFormat = -1; break;
    }
    if (bufferFormat == -1) {
        QEL_LOG(LOG_ERROR, u"File contained more channels than we support (%d).\n", channels);
        // Unlike after a failed open, decoder_ stays set here and the destructor clears it.
        return false;
    }
    return true;
}

// Sets the budget afresh instead of adding to it, so what one call leaves unused does not pass to
// the next. All ov_read passes of one Read share a single budget.
void AudioDataSourceOggVorbis::StartCall() { readBudget_ = kReadsPerCall * length + kReadSlack; }

int32_t AudioDataSourceOggVorbis::Read(uint8_t* buffer, int32_t count) {
    if (!decoder_) return 0;
    StartCall();
    int32_t done = 0;
    while (done < count) {
        int section = 0;
        // Asks for little-endian, 2-byte, signed samples. The result is already in bytes and is
        // often less than requested, hence the loop.
        const long r = ov_read(decoder_, reinterpret_cast<char*>(buffer + done), count - done, 0, 2, 1, &section);
        if (r < 0) return static_cast<int32_t>(r);
        if (r == 0) break;
        done += static_cast<int32_t>(r);
    }
    return done;
}

int64_t AudioDataSourceOggVorbis::GetDuration() {
    if (!decoder_) return 1;
    // Multiplying before dividing keeps the milliseconds: 66150 samples at 44100 Hz give 1500.
    return ov_pcm_total(decoder_, 0) * 1000 / sampleRate;
}

int64_t AudioDataSourceOggVorbis::GetPosition() {
    if (!decoder_) return 0;
    return ov_pcm_tell(decoder_) * 1000 / sampleRate;
}

int32_t AudioDataSourceOggVorbis::Seek(int64_t milliseconds) {
    if (!decoder_) return 0;
    StartCall();
    // The reverse of GetPosition: 1500 ms at 44100 Hz is sample 66150.
    ov_pcm_seek(decoder_, sampleRate * milliseconds / 1000);
    return 0;
}

std::string AudioDataSourceOggVorbis::Describe() {
    if (!decoder_) return {};
    const vorbis_info* info = ov_info(decoder_, 0);
    // A stream that declares no nominal rate shows its upper and lower bounds instead. The divisor
    // is 1024, so 128000 prints as 125.
    const wxString bitrate =
        info->bitrate_nominal > 0
            ? wxString::Format(u"%dkb/s", static_cast<int32_t>(info->bitrate_nominal / 1024))
            : wxString::Format(u"VBR: %dkb/s-%dkb/s", static_cast<int32_t>(info->bitrate_upper / 1024),
                               static_cast<int32_t>(info->bitrate_lower / 1024));
    wxString text = wxString::Format(u"OGG Vorbis V%d %dHz %d Channels %.2fs Bitrate: ", info->version,
                                     sampleRate, channels, static_cast<double>(GetDuration()) / 1000.0);
    text += bitrate;
    return text.ToUtf8();
}

} // namespace soundengine
