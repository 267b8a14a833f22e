// Small pictures and files for the picture tests.
#include "tests/graphics/pictures/PictureTestSupport.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/platform/CommandOutput.h"

// Supplies the picture tests with pixel buffers, scratch folders, file access and a way to run
// commands. The buffers are plain RGBA vectors with packed rows, which WritePngFile stores through
// libpng directly, so test inputs do not depend on the picture writers under test. Folders made on
// the way are remembered in one static list and deleted when the program ends.
std::vector<uint8_t> Opaque(int32_t width, int32_t height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = uint8_t(i / 4 % 251);
        pixels[i + 1] = 100;
        pixels[i + 2] = 50;
        pixels[i + 3] = 255;
    }
    return pixels;
}

std::vector<uint8_t> Transparent(int32_t width, int32_t height) {
    return std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0);
}

// Changes alpha alone and leaves colour as it is. rowLength counts pixels, not bytes: with a row
// of 8, the pixel at x 2, y 1 has its alpha at (8 + 2) * 4 + 3 = 43. Nothing is clipped, so the
// rectangle must lie inside the buffer.
void FillOpaque(std::vector<uint8_t>& pixels, int32_t rowLength, int32_t x, int32_t y, int32_t w, int32_t h) {
    for (int32_t row = y; row < y + h; ++row)
        for (int32_t col = x; col < x + w; ++col) pixels[(size_t(row) * rowLength + col) * 4 + 3] = 255;
}

namespace {
// Every folder made by TestFolder goes when the test program ends.
struct Folders {
    std::vector<std::string> paths;
    ~Folders() {
        for (const std::string& path : paths) std::filesystem::remove_all(path);
    }
};
Folders folders;
} // namespace

std::vector<uint8_t> Solid(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int32_t i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

std::string TestFolder() {
    // mkdtemp writes the final name into this array, so it must be writable; a string literal
    // would not do.
    char pattern[] = "/tmp/qel-pictures-XXXXXX";
    const char* made = mkdtemp(pattern);
    // The shared folder is returned without being added to the list, otherwise the cleanup would
    // delete all of /tmp.
    if (!made) return std::string("/tmp");
    folders.paths.push_back(made);
    return made;
}

bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgba, int32_t width, int32_t height,
                  bool interlaced) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it has to be set before the first
    // call that writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_bytep> rows(static_cast<size_t>(height), nullptr);
    for (int32_t y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(rgba.data()) + size_t(y) * width * 4;
    // Takes all rows at once because libpng then runs the Adam7 passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

std::vector<uint8_t> ReadPictureBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int RunCommand(const std::string& command, std::string* output) {
    const CommandResult run = RunAndCapture(command);
    // Appends, so text already in the caller's string stays. A command that could not be run or
    // was ended by a signal gives -1.
    if (output) output->append(run.output);
    return run.status != -1 && WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
}
