/*
 * Has libpng's simplified API read the header, sizes the caller's buffer for four bytes per pixel,
 * then decodes into it.
 */
#include "bench/BarePngDecode.h"

#include <png.h>

bool DecodePngWithLibpng(const std::string& path, std::vector<uint8_t>& pixels) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}
