// MemoryJpegDecoder: libjpeg reports errors by longjmp, so the decoding frame holds no object
// with a destructor of its own; the pixel vector is the caller's and is sized before the jump
// can happen inside the row loop.
#include "player/script/MemoryJpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/MessageLog.h"

namespace {

// Decodes JPEG bytes from memory into tightly packed RGBA rows, with the library's fatal errors
// turned into a false return. The error record carries a jump target beside the library's own
// fields, and the error handler jumps back to the decoder, which frees the library state and
// empties the results.
struct MemoryJpegErrors {
    // Must stay the first member: the handler casts the library's pointer to it back to the whole
    // record.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void LeaveMemoryJpeg(j_common_ptr info) {
    // The library expects this handler not to return.
    std::longjmp(reinterpret_cast<MemoryJpegErrors*>(info->err)->jump, 1);
}
void SilenceMemoryJpeg(j_common_ptr) {}

} // namespace

bool DecodeMemoryJpeg(const uint8_t* data, size_t size, int32_t largestSide, std::vector<uint8_t>& rgba,
                      int32_t& width, int32_t& height) {
    rgba.clear();
    width = height = 0;
    if (!data || size == 0 || size > size_t(UINT32_MAX)) return false;
    jpeg_decompress_struct info;
    MemoryJpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    // Set after jpeg_std_error, which fills in the default handlers and would overwrite these.
    errors.base.error_exit = LeaveMemoryJpeg;
    errors.base.output_message = SilenceMemoryJpeg;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        rgba.clear();
        width = height = 0;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > uint32_t(largestSide) ||
        info.image_height > uint32_t(largestSide)) {
        QEL_LOG(LOG_WARNING, u"Picture of %dx%d is larger than the largest texture (%d)",
                int32_t(info.image_width), int32_t(info.image_height), largestSide);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set between reading the header, which chooses a default, and starting decompression, which
    // uses it.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // Four bytes per pixel: 100x50 gives rows of 400 bytes and 20,000 in all.
    const size_t pitch = size_t(info.output_width) * 4;
    rgba.resize(pitch * info.output_height);
    while (info.output_scanline < info.output_height) {
        // The library advances output_scanline, which moves the target row and ends the loop.
        JSAMPROW row = rgba.data() + pitch * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    width = int32_t(info.output_width);
    height = int32_t(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}
