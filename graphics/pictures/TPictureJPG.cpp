// The JPEG reader. libjpeg reports errors by longjmp, so the decoding function holds no
// object with a destructor; its buffers come from libjpeg's own pools.
#include "graphics/pictures/TPictureJPG.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "files/TFile.h"
#include "graphics/pictures/TPictureMEM.h"

namespace {
// Decodes a JPEG from an engine file by giving libjpeg its own source and error handlers.
// TPictureJPG's two methods both end in DecodeJpeg, which starts from the beginning of the file
// each time and stops after the header when no picture is passed. During decoding libjpeg pulls
// data through FillInputBuffer in blocks of up to 4096 bytes, and a fatal error jumps back to the
// setjmp in DecodeJpeg, which returns false.
constexpr uint32_t kSourceBufferSize = 4096;

struct ErrorManager {
    // Must stay the first member: ErrorExit gets a pointer to this base and casts it to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Feeds libjpeg from the engine's file at its current position.
struct FileSource {
    // First for the same reason: the callbacks cast info->src back to FileSource.
    jpeg_source_mgr base;
    TFile* file;
    JOCTET* buffer;
    bool endOfStream;
};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<FileSource*>(info->src);
    const uint32_t got = source->file->Read(source->buffer, kSourceBufferSize);
    // A short read is normal at the end of the file; anywhere else it is a read error, and ERREXIT
    // does not return.
    if (got < kSourceBufferSize && !source->file->Eof()) ERREXIT(info, JERR_FILE_READ);
    if (got == 0) {
        // Out of data: end the image with an end marker so that the rows so far survive.
        source->endOfStream = true;
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        source->base.next_input_byte = source->buffer;
        source->base.bytes_in_buffer = 2;
        return TRUE;
    }
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = got;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    jpeg_source_mgr* source = info->src;
    // A skip may span several buffers. With 1000 bytes left and count 5000, the first round leaves
    // 4000 to skip; after a full refill of 4096 the loop ends and 96 bytes remain.
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        FillInputBuffer(info);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= size_t(count);
    }
}

void TermSource(j_decompress_ptr) {}

void ErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OutputMessage(j_common_ptr) {}

void InstallSource(jpeg_decompress_struct& info, TFile& file) {
    // Permanent pool memory lasts until jpeg_destroy_decompress, so it is released on the error
    // path too, where no destructor would run.
    auto* source = static_cast<FileSource*>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, sizeof(FileSource)));
    source->buffer = static_cast<JOCTET*>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, kSourceBufferSize));
    source->file = &file;
    source->endOfStream = false;
    source->base.init_source = InitSource;
    source->base.fill_input_buffer = FillInputBuffer;
    source->base.skip_input_data = SkipInputData;
    source->base.resync_to_restart = jpeg_resync_to_restart;
    source->base.term_source = TermSource;
    // An empty buffer makes libjpeg call FillInputBuffer for its first byte.
    source->base.bytes_in_buffer = 0;
    source->base.next_input_byte = nullptr;
    info.src = &source->base;
}

// CMYK as written with an Adobe marker is stored inverted.
void CmykToRgb(const JSAMPLE* cmyk, bool inverted, uint8_t& red, uint8_t& green, uint8_t& blue) {
    int32_t c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    // Brings plain CMYK into the inverted form, where 255 means no ink, so that one formula serves
    // both.
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    // Adding 127 rounds to the nearest value. Plain c = 55 and k = 55 become 200 and 200: (40000 +
    // 127) / 255 gives 157, where bare truncation would give 156.
    red = uint8_t((c * k + 127) / 255);
    green = uint8_t((m * k + 127) / 255);
    blue = uint8_t((y * k + 127) / 255);
}

// Reads the header and, with a picture, the image. Without a picture the size is reported.
bool DecodeJpeg(TFile& file, TPictureMEM* picture, int32_t& width, int32_t& height) {
    jpeg_decompress_struct info;
    ErrorManager error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = ErrorExit;
    error.base.output_message = OutputMessage;
    // Fatal errors from the libjpeg calls below and from FillInputBuffer arrive here with a
    // non-zero value.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // The header pass has already moved the file position, so the image pass has to rewind.
    if (!file.Seek(0, 0)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    InstallSource(info, file);
    jpeg_read_header(&info, TRUE);
    width = int32_t(info.image_width);
    height = int32_t(info.image_height);
    if (!picture) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Has to be set between reading the header and starting decompression. libjpeg turns YCCK into
    // CMYK itself; both output spaces have four bytes per pixel, which the row loop's step relies
    // on.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The pixels were allocated from an earlier header pass. Writing rows of another size would
    // run past them.
    if (picture->GetPixelWidth() != int32_t(info.output_width) ||
        picture->GetPixelHeight() != int32_t(info.output_height) || !picture->GetPixels()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A progressive image has every coefficient once decoding starts, however cut off.
    const bool sequential = !jpeg_has_multiple_scans(&info);
    const bool inverted = info.saw_Adobe_marker;
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * uint32_t(info.output_components), 1);
    auto* source = reinterpret_cast<FileSource*>(info.src);
    while (info.output_scanline < info.output_height) {
        const int32_t y = int32_t(info.output_scanline);
        jpeg_read_scanlines(&info, row, 1);
        // The row just read may come from the made-up end marker, so it is dropped. Rows already
        // written stay, and the function still returns true.
        if (sequential && source->endOfStream) break;
        uint8_t* out = picture->GetRow(y);
        const JSAMPLE* in = row[0];
        for (uint32_t x = 0; x < info.output_width; ++x, in += 4) {
            uint8_t red = in[0], green = in[1], blue = in[2];
            if (cmyk) CmykToRgb(in, inverted, red, green, blue);
            out = picture->WritePixel(out, red, green, blue, 255);
        }
    }
    // Finishing instead would raise an error when rows are left unread after the break, and the
    // kept rows would be reported as a failure.
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

bool TPictureJPG::ReadHeader(TFile& stream, int32_t& width, int32_t& height) {
    return DecodeJpeg(stream, nullptr, width, height);
}

bool TPictureJPG::ReadImage(TFile& stream, TPictureMEM& picture) {
    int32_t width = 0, height = 0;
    return DecodeJpeg(stream, &picture, width, height);
}
