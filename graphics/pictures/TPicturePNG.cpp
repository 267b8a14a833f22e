// The PNG codec. Every libpng call of a read or a write runs under the long-jump error trap;
// no C++ object with a destructor is created between setjmp and the libpng calls it guards.
#include "graphics/pictures/TPicturePNG.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "files/PasswordTransform.h"
#include "files/TFile.h"
#include "graphics/pictures/PremultiplyFunctions.h"
#include "graphics/pictures/TPictureMEM.h"
#include "platform/MessageLog.h"
#include "graphics/pictures/PictureFileWriting.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {
// Reading takes two steps: a header call starts libpng and sets up conversion to 8-bit RGB or
// RGBA, then an image call decodes the rows and ends the read. Between them context_ holds the
// source and the position, and libpng keeps its address, so the object must stay where it is. The
// read callbacks check chunk lengths as the bytes pass. Writing goes to a part file, with a
// palette when the picture has few enough colours and no alpha is wanted, and FinishPartFile is
// told how it ended.
constexpr int32_t kRowBatch = 10;
// A chunk of a stream whose length is not known (a packed member) may not claim more.
constexpr int64_t kUnknownLengthChunkLimit = 64 << 20;
// Chunks libpng keeps in memory (palette, colour profile) never need more than this.
constexpr png_alloc_size_t kChunkMemoryLimit = 16 << 20;
// Text chunks are not read: libpng would allocate their declared length before reading them.
constexpr png_byte kSkippedChunks[] = {'t', 'E', 'X', 't', 'z', 'T', 'X', 't', 'i', 'T', 'X', 't'};

// As a separate function it has returned, with any temporaries of the log line destroyed, before
// the caller raises the error whose long jump skips destructors.
void LogChunkPastEnd(uint32_t length, int64_t at) {
    QEL_LOG(LOG_WARNING, u"PNG chunk at byte %lld declares %u bytes, more than the file holds", at, length);
}

// Checks the length of every chunk header in the bytes just read against the bytes the file
// has, before libpng allocates or reads by it. Image data is streamed, not allocated, so a
// cut file still gives its header and the rows it has.
void CheckChunkHeaders(png_structp png, TPicturePNG::ReadContext& context, const png_bytep data, int64_t start) {
    // The position of the next header is known from the previous chunk. Its 8 bytes of length and
    // type must lie whole in this read, which holds because libpng fetches them together.
    while (context.nextChunk >= start && context.nextChunk + 8 <= context.delivered) {
        const png_bytep field = data + (context.nextChunk - start);
        const uint32_t length = uint32_t(field[0]) << 24 | uint32_t(field[1]) << 16 | uint32_t(field[2]) << 8 | field[3];
        // Length, type and checksum take 4 bytes each on top of the data: a header chunk of 13
        // bytes starting at 8 ends at 33.
        const int64_t end = context.nextChunk + 12 + int64_t(length);
        const int64_t limit =
            context.available >= 0 ? context.available : context.nextChunk + 12 + kUnknownLengthChunkLimit;
        const bool imageData = std::memcmp(field + 4, "IDAT", 4) == 0;
        // 0x7FFFFFFF is the largest length the PNG format allows, and that bound applies to image
        // data too. With an unknown stream length, other chunks fail above 64 MB of data.
        if (length > 0x7FFFFFFFu || (end > limit && !imageData)) {
            LogChunkPastEnd(length, context.nextChunk);
            png_error(png, "chunk length past the end of the file");
        }
        context.nextChunk = end;
    }
}

// Reads through the stream, so a picture in a container member ends at the member's end.
void ReadFromStream(png_structp png, png_bytep data, size_t length) {
    auto* context = static_cast<TPicturePNG::ReadContext*>(png_get_io_ptr(png));
    if (length > UINT32_MAX || context->stream->Read(data, uint32_t(length)) != length)
        png_error(png, "read error");
    const int64_t start = context->delivered;
    // Advanced before the chunk check, which takes delivered as the end of the bytes in data.
    context->delivered += int64_t(length);
    // Bytes 16 to 23 of the file hold the width and height. They are transformed as soon as a read
    // contains all eight, so libpng parses the real size.
    if (context->scrambled && start <= 16 && context->delivered > 23) {
        // The eight bytes sit at their file offset in a 24-byte buffer whose first 16 bytes are
        // zero, because the transform works on a header from its start. Just those eight are
        // copied back.
        uint8_t header[24] = {};
        std::memcpy(header + 16, data + (16 - start), 8);
        TransformPictureHeader(header, sizeof header, context->key);
        std::memcpy(data + (16 - start), header + 16, 8);
    }
    CheckChunkHeaders(png, *context, data, start);
}

void ReadFromMemory(png_structp png, png_bytep data, size_t length) {
    auto* context = static_cast<TPicturePNG::ReadContext*>(png_get_io_ptr(png));
    // Compares with what is left after the bytes already delivered. The error leaves by a long
    // jump, so the copy below is not reached.
    if (int64_t(length) > context->memorySize - context->delivered) png_error(png, "read past the end");
    std::memcpy(data, context->memory + context->delivered, length);
    const int64_t start = context->delivered;
    context->delivered += int64_t(length);
    CheckChunkHeaders(png, *context, data, start);
}

void WritePngToFile(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<wxFile*>(png_get_io_ptr(png));
    if (file->Write(data, uint32_t(length)) != length) png_error(png, "write error");
}

// Passed to libpng so that it does not use its stock flush, which takes the I/O pointer for a C
// FILE, while here it is a wxFile.
void FlushNothing(png_structp) {}

// The stock handlers print to standard error; errors are reported through the return value.
void WarnNothing(png_structp, png_const_charp) {}
// An error handler must not return to libpng. The jump makes the setjmp of the running read or
// write return 1, and that function then cleans up.
[[noreturn]] void ErrorJump(png_structp png, png_const_charp) { png_longjmp(png, 1); }
} // namespace

TPicturePNG::~TPicturePNG() { Close(); }

bool TPicturePNG::StartRead(int32_t& width, int32_t& height) {
    read_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorJump, WarnNothing);
    if (read_) info_ = png_create_info_struct(read_);
    // Close also copes with a read structure whose info structure could not be made.
    if (!read_ || !info_) {
        Close();
        return false;
    }
    // This trap is valid only until the function returns, so ReadRows sets its own before it calls
    // libpng for rows.
    if (setjmp(png_jmpbuf(read_))) {
        Close();
        return false;
    }
    png_set_read_fn(read_, &context_, context_.memory ? ReadFromMemory : ReadFromStream);
    // No signature bytes were consumed beforehand, so libpng reads and checks the signature itself
    // from the start of the data.
    png_set_sig_bytes(read_, 0);
    png_set_keep_unknown_chunks(read_, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, int(sizeof kSkippedChunks / 4));
    png_set_chunk_malloc_max(read_, kChunkMemoryLimit);
    png_read_info(read_, info_);
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(read_, info_, &width_, &height_, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    bitDepth_ = bitDepth;
    colorType_ = colorType;
    interlace_ = interlace;
    // Channels of 16 bits are scaled to 8. Smaller samples are unpacked to one per byte, which
    // leaves their values as they are.
    if (bitDepth == 16)
        png_set_scale_16(read_);
    else if (bitDepth < 8)
        png_set_packing(read_);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(read_);
    // Unpacking alone would leave a white 1-bit pixel at 1; this stretches it to 255.
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(read_);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(read_);
    // Transparency stored apart from the pixels becomes a real alpha channel, so such a picture
    // decodes to 4 bytes per pixel.
    if (png_get_valid(read_, info_, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(read_);
    passes_ = interlace == PNG_INTERLACE_ADAM7 ? png_set_interlace_handling(read_) : 1;
    // Has to follow the conversions and precede the channel count here and the row size in
    // ReadRows, as both then describe converted rows.
    png_read_update_info(read_, info_);
    decodedBytes_ = png_get_channels(read_, info_) == 4 ? 4 : 3;
    width = int32_t(width_);
    height = int32_t(height_);
    return true;
}

bool TPicturePNG::ReadHeader(TFile& stream, int32_t& width, int32_t& height) {
    // Ends a read left over from an earlier header, whose structures would otherwise be lost.
    Close();
    if (!stream.Seek(0, 0)) return false;
    context_ = ReadContext();
    context_.stream = &stream;
    context_.scrambled = stream.IsHeaderEnciphered();
    // The transform key is the member name for a picture in a container, and the path otherwise.
    context_.key = stream.GetMemberName().empty() ? stream.GetPathRef() : stream.GetMemberName();
    context_.available = stream.GetLength();
    return StartRead(width, height);
}

bool TPicturePNG::ReadHeaderFromMemory(const uint8_t* data, int32_t size, int32_t& width, int32_t& height) {
    Close();
    if (!data || size <= 0) return false;
    context_ = ReadContext();
    // Only the pointer is kept, so the caller's data must stay alive until ReadImageFromMemory has
    // finished.
    context_.memory = data;
    context_.memorySize = size;
    context_.available = size;
    return StartRead(width, height);
}

bool TPicturePNG::ReadImage(TFile& stream, TPictureMEM& picture) {
    // Decoding goes on where the header stopped, so it needs the same stream, not repositioned in
    // between.
    if (context_.stream != &stream) return false;
    return ReadRows(picture, true);
}

bool TPicturePNG::ReadImageFromMemory(TPictureMEM& picture) { return ReadRows(picture, false); }

bool TPicturePNG::ReadRows(TPictureMEM& picture, bool fromStream) {
    // Once past this test every way out closes the read, so another image needs its header read
    // again.
    if (!read_) return false;
    // The picture must hold the header's size; anything else is the caller's mistake.
    if (!picture.GetPixels() || picture.GetPixelWidth() != int32_t(width_) ||
        picture.GetPixelHeight() != int32_t(height_)) {
        Close();
        return false;
    }
    const size_t rowBytes = png_get_rowbytes(read_, info_);
    // The conversion loop steps through width times decodedBytes_ bytes of a row, so a shorter row
    // is refused.
    if (rowBytes < size_t(width_) * size_t(decodedBytes_)) {
        Close();
        return false;
    }
    // RGBA rows from a stream are decoded straight into the picture's rows (which keep
    // their content across the passes of an interlaced file) and premultiplied at the end.
    const bool direct = fromStream && decodedBytes_ == 4 && picture.GetBytesPerPixel() == 4 &&
                        rowBytes == size_t(width_) * 4;
    // Created before setjmp and filled with null, so that after an early error the cleanup can
    // tell which rows were allocated.
    std::vector<png_bytep> rows(height_, nullptr);
    // Volatile because it changes after setjmp; an ordinary local would have an indeterminate
    // value after a long jump.
    volatile bool ok = false;
    volatile uint32_t reached = 0; // rows libpng may have written, kept after an error
    // An error jumps back here with a nonzero result, skips the block and goes on to the same
    // cleanup as a complete read.
    if (setjmp(png_jmpbuf(read_)) == 0) {
        // There is a buffer for each image row, not just for one batch, because an interlaced file
        // builds its rows up over several passes.
        for (uint32_t y = 0; y < height_; ++y)
            rows[y] = direct ? picture.GetRow(int32_t(y)) : static_cast<png_bytep>(png_malloc(read_, rowBytes));
        for (int32_t pass = 0; pass < passes_; ++pass) {
            for (uint32_t first = 0; first < height_; first += kRowBatch) {
                // A height of 25 is read as 10, 10 and 5 rows.
                const uint32_t count = std::min<uint32_t>(kRowBatch, height_ - first);
                // Raised before the call, so rows that a failing call wrote in part are counted
                // too. Later passes start again at row 0 and do not lower it.
                if (first + count > reached) reached = first + count;
                // The rows go in as display rows, which makes libpng fill the gaps of early
                // interlace passes with the pixels known so far.
                png_read_rows(read_, nullptr, &rows[first], count);
                for (uint32_t y = first; !direct && y < first + count; ++y) {
                    const uint8_t* in = rows[y];
                    uint8_t* out = picture.GetRow(int32_t(y));
                    for (uint32_t x = 0; x < width_; ++x, in += decodedBytes_) {
                        const uint8_t alpha = decodedBytes_ == 4 ? in[3] : 255;
                        // From memory, fully transparent pixels lose their colour and become zero;
                        // from a stream they keep the colour in the file.
                        if (!fromStream && alpha == 0)
                            out = picture.WritePixel(out, 0, 0, 0, 0);
                        else
                            out = picture.WritePixel(out, in[0], in[1], in[2], alpha);
                    }
                }
            }
        }
        // Reads on to the end chunk. Damage found there makes the result false even though all
        // rows are already in the picture.
        png_read_end(read_, nullptr);
        ok = true;
    }
    // Also after damaged data: the rows read so far draw like complete ones.
    if (direct && picture.GetPremultiply())
        for (uint32_t y = 0; y < reached; ++y)
            PremultiplyPixels(rows[y], width_);
    // Direct rows point into the picture and must not be freed. The others came from png_malloc
    // and have to go back while read_ still exists.
    if (!direct)
        for (png_bytep row : rows)
            if (row) png_free(read_, row);
    Close();
    return ok;
}

bool TPicturePNG::Close() {
    // Makes repeated calls harmless: the destructor, the header calls and the error paths may all
    // call Close.
    if (!read_) return true;
    png_destroy_read_struct(&read_, info_ ? &info_ : nullptr, nullptr);
    read_ = nullptr;
    info_ = nullptr;
    return true;
}

namespace {
// What a write allocates; it lives on the heap so that a long jump out of libpng leaves
// nothing in an indeterminate automatic variable.
struct WriteState {
    std::vector<png_color> palette;
    // Owns the row memory; rows holds the plain pointers into it that libpng takes.
    std::vector<std::vector<uint8_t>> buffers;
    std::vector<png_bytep> rows;
    int32_t entries = 0;
    bool ok = false;

    // Searches just the entries in use, as the palette has its full 256 slots from the start.
    int32_t Find(uint8_t r, uint8_t g, uint8_t b) const {
        for (int32_t i = 0; i < entries; ++i)
            if (palette[size_t(i)].red == r && palette[size_t(i)].green == g && palette[size_t(i)].blue == b)
                return i;
        return -1;
    }
    void Rows(size_t count, size_t bytes) {
        buffers.assign(count, std::vector<uint8_t>(bytes));
        rows.resize(count);
        // The pointers are taken after the buffers have their final size, since assigning could
        // move them.
        for (size_t i = 0; i < count; ++i) rows[i] = buffers[i].data();
    }
};

// Collects the colours of a picture without alpha; false once there are 256 or more.
bool CollectPalette(TPictureMEM& picture, int32_t width, int32_t height, int32_t bytesPerPixel, WriteState& state) {
    state.palette.resize(256);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x, in += bytesPerPixel) {
            uint8_t r, g, b, a;
            picture.ReadPixel(in, r, g, b, a);
            if (state.Find(r, g, b) >= 0) continue;
            // The 257th distinct colour ends the scan at once.
            if (state.entries == 256) return false;
            state.palette[size_t(state.entries++)] = {r, g, b};
        }
    }
    // With 200 colours the picture gets a palette. With exactly 256 the scan runs to the end and
    // the answer is still false.
    return state.entries <= 255;
}

void WriteTexts(png_structp png, png_infop info) {
    static char titleKey[] = "Title", title[] = "Quelvarine";
    static char authorKey[] = "Author", author[] = "Quelvarine Team";
    static char descriptionKey[] = "Description", description[] = "https://quelvarine.example";
    // Zeroed so that the length and language fields left unset below are 0 and null.
    png_text texts[3] = {};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = titleKey;
    texts[0].text = title;
    texts[1].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[1].key = authorKey;
    texts[1].text = author;
    texts[2].compression = PNG_TEXT_COMPRESSION_zTXt;
    texts[2].key = descriptionKey;
    texts[2].text = description;
    // libpng copies the texts into info, and they are written along with the other header chunks
    // by png_write_info.
    png_set_text(png, info, texts, 3);
}
} // namespace

bool TPicturePNG::Write(const wxString& path, TPictureMEM& picture, int32_t width, int32_t height,
                        int32_t bytesPerPixel, bool withAlpha) {
    wxFile file;
    if (!OpenPartFile(file, path)) {
        QEL_LOG(LOG_WARNING, u"Could not create png-file %s", ToShownPath(path));
        return false;
    }
    // Bad arguments do not return here: png stays null, ok stays false, and the part file already
    // opened still reaches FinishPartFile.
    const bool sane = picture.GetPixels() && width > 0 && height > 0 && width <= picture.GetPixelWidth() &&
                      height <= picture.GetPixelHeight() && bytesPerPixel >= 3 &&
                      bytesPerPixel <= picture.GetBytesPerPixel();
    // Made before setjmp and never pointed elsewhere, so it can still be read after a long jump.
    const auto state = std::make_unique<WriteState>();
    png_structp png = sane ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorJump, WarnNothing) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &file, WritePngToFile, FlushNothing);
        WriteTexts(png, info);
        // A provisional palette header. Nothing is written before png_write_info, so the other
        // branch can still replace it.
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!withAlpha && CollectPalette(picture, width, height, bytesPerPixel, *state)) {
            // The palette path prepares the whole image, one index byte per pixel, because
            // png_write_image takes all rows at once.
            state->Rows(size_t(height), size_t(width));
            for (int32_t y = 0; y < height; ++y) {
                const uint8_t* in = picture.GetRow(y);
                for (int32_t x = 0; x < width; ++x, in += bytesPerPixel) {
                    uint8_t r, g, b, a;
                    picture.ReadPixel(in, r, g, b, a);
                    // The colour is sure to be found, as CollectPalette has gone over the same
                    // pixels.
                    state->rows[size_t(y)][x] = uint8_t(state->Find(r, g, b));
                }
            }
            png_set_PLTE(png, info, state->palette.data(), state->entries);
            png_write_info(png, info);
            png_write_image(png, state->rows.data());
        } else {
            const int32_t outBytes = withAlpha ? 4 : 3;
            png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                         withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            // One batch of rows is enough here: libpng has used them up when png_write_rows
            // returns, and the next batch overwrites them.
            state->Rows(kRowBatch, size_t(width) * size_t(outBytes));
            for (int32_t first = 0; first < height; first += kRowBatch) {
                const int32_t count = std::min(kRowBatch, height - first);
                for (int32_t i = 0; i < count; ++i) {
                    const uint8_t* in = picture.GetRow(first + i);
                    uint8_t* out = state->rows[size_t(i)];
                    for (int32_t x = 0; x < width; ++x, in += bytesPerPixel, out += outBytes) {
                        uint8_t alpha = 255;
                        // ReadPixel puts red first whatever the picture's own order. Colours go
                        // out as stored, without undoing any premultiplication.
                        picture.ReadPixel(in, out[0], out[1], out[2], alpha);
                        if (withAlpha) out[3] = bytesPerPixel == 4 ? alpha : 255;
                    }
                }
                png_write_rows(png, state->rows.data(), png_uint_32(count));
            }
        }
        png_write_end(png, info);
        // Set after the last libpng call, so an error anywhere before it, a short write included,
        // leaves ok false.
        state->ok = true;
    }
    if (!state->ok) QEL_LOG(LOG_WARNING, u"Error writing png-file %s", ToShownPath(path));
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // Comes after libpng's structures are destroyed, as they hold a pointer to the file.
    return FinishPartFile(file, path, state->ok);
}
