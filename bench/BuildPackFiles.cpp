// The build benchmark's files take a while to make, so they are made once into a folder named
// after the hash of this file and its header (QEL_BUILD_PACK_FILES_KEY): changing the generator
// or the counts makes them again.
#include "bench/BuildPackFiles.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace {

const char* const kFolderPrefix = "qel-buildbench-files-";

void Shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// A picture with gradients and noise, written as PNG by netpbm.
void WritePicture(const std::string& path, int width, int height, uint32_t seed) {
    std::mt19937 noise{seed};
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    ppm.reserve(ppm.size() + size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = int(noise() % 16);
            ppm += char((x * 255 / width + n) & 255);
            ppm += char((y * 255 / height + n) & 255);
            ppm += char((seed * 37 + n) & 255);
        }
    std::ofstream(path + ".ppm", std::ios::binary) << ppm;
    Shell("pnmtopng '" + path + ".ppm' > '" + path + "' 2>/dev/null && rm '" + path + ".ppm'");
}

// The scenes' pictures on every core: the encoder's processes take most of the time.
void WritePictures(const std::string& folder) {
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int s; (s = next++) < kBuildPackScenes;) {
            WritePicture(folder + "/" + BuildPackBackground(s), 1920, 1080, uint32_t(s));
            for (int i = 0; i < kBuildPackSmallPerScene; ++i)
                WritePicture(folder + "/" + BuildPackSmallPicture(s, i), 96, 96, uint32_t(s * 16 + i));
        }
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& thread : threads)
        thread = std::thread(work);
    for (std::thread& thread : threads)
        thread.join();
}

void WriteFiles(const std::string& folder) {
    std::filesystem::create_directories(folder + "/pictures");
    std::filesystem::create_directories(folder + "/sounds");
    WritePictures(folder);
    std::mt19937 bytes{7};
    for (int k = 0; k < kBuildPackSounds; ++k) {
        std::string data(200000, '\0');
        for (char& c : data)
            c = char(bytes() % 64);
        std::ofstream(folder + "/" + BuildPackSound(k), std::ios::binary) << data;
    }
}

} // namespace

std::string BuildPackBackground(int scene) {
    return "pictures/scene" + std::to_string(scene) + ".png";
}

std::string BuildPackSmallPicture(int scene, int index) {
    return "pictures/item" + std::to_string(scene) + "_" + std::to_string(index) + ".png";
}

std::string BuildPackSound(int index) {
    return "sounds/sound" + std::to_string(index) + ".wav";
}

const std::string& BuildPackFilesFolder() {
    static const std::string folder = [] {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        const std::string name = kFolderPrefix + std::string(QEL_BUILD_PACK_FILES_KEY);
        // The mark is written last: a run stopped while making the files makes them again.
        const std::filesystem::path mark = temp / name / "complete";
        if (!std::filesystem::exists(mark)) {
            for (const auto& entry : std::filesystem::directory_iterator(temp))
                if (entry.path().filename().string().starts_with(kFolderPrefix))
                    std::filesystem::remove_all(entry.path());
            WriteFiles((temp / name).string());
            std::ofstream(mark.string()) << "";
        }
        return (temp / name).string();
    }();
    return folder;
}
