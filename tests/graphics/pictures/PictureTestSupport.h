// Small pictures and files for the picture tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// RGBA pixels, rows packed.
std::vector<uint8_t> Opaque(int32_t width, int32_t height);
std::vector<uint8_t> Transparent(int32_t width, int32_t height);
void FillOpaque(std::vector<uint8_t>& pixels, int32_t rowLength, int32_t x, int32_t y, int32_t w, int32_t h);
// Every pixel opaque in the one colour.
std::vector<uint8_t> Solid(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b);

// A fresh folder for the test's files.
std::string TestFolder();
// Writes a PNG with libpng: 8-bit RGBA, optionally Adam7-interlaced.
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgba, int32_t width, int32_t height,
                  bool interlaced);
std::vector<uint8_t> ReadPictureBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Runs a command; its exit status and standard output.
int RunCommand(const std::string& command, std::string* output = nullptr);
