// The Windows export on a real Windows program: a fixture cross-built once per run with mingw-w64
// and windres, patched with the game's resources and read back by pefile (an independent
// reader): the resource tree of the layout, the version block, the sections behind the resources
// moved with the image size and the relocation directory, trailing data kept; refused programs
// stay unchanged; under Wine, when it is installed, the patched program still starts and finds its
// version block and icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/PatchPlayerResources.h"
#include "editor/build/PlayerResourceSection.h"
#include "editor/build/WindowsPlaformExporter.h"
#include "editor/objects/LanguageTexts.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/ClockFunctions.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Cross-builds a small player program, has its resource section replaced and compares what an
// outside reader finds in the file before and after. The program is built once and shared by the
// tests; each works on a copy in memory or in its own folder. ReadPe runs the reader's script on a
// written file and sorts its lines into a PeReport, whose sections give both the address in the
// loaded image and the place in the file. The later tests go through the exporter and the whole
// game build, and the last one starts the result.
struct PeSection {
    std::string name;
    uint32_t address, virtualSize, rawSize, rawPointer;
};

// pe_report.py's lines, by their first word.
struct PeReport {
    std::vector<PeSection> sections;
    // A key can occur more than once: there is a "directory" line for each data directory, which
    // Directory searches by its label.
    std::multimap<std::string, std::string> facts;
    std::vector<std::string> resources, strings;

    std::string Fact(const std::string& key) const {
        const auto found = facts.find(key);
        return found == facts.end() ? std::string() : found->second;
    }
    // The leading zero turns a missing fact into 0, where std::stoull would throw on an empty
    // string; "0512" is still read as the decimal 512.
    uint64_t Number(const std::string& key) const { return std::stoull("0" + Fact(key)); }
    std::pair<uint32_t, uint32_t> Directory(const std::string& name) const {
        for (auto [at, end] = facts.equal_range("directory"); at != end; ++at) {
            std::istringstream words(at->second);
            std::string label;
            uint32_t address = 0, size = 0;
            words >> label >> address >> size;
            if (label == name) return {address, size};
        }
        // The same answer as for a directory that is present but empty, so a caller cannot tell
        // the two apart.
        return {0, 0};
    }
    // The pointer leads into this report's own vector, so it must not outlive the report.
    const PeSection* Section(const std::string& name) const {
        for (const PeSection& section : sections)
            if (section.name == name) return &section;
        return nullptr;
    }
};

PeReport ReadPe(const std::string& program) {
    PeReport report;
    // Error output is read along with the rest, so a failing script leaves its lines among the
    // facts and the checks that follow do not match.
    std::istringstream lines(CommandOutput(std::string(QEL_SYSTEM_PYTHON) + " '" + QEL_BUILD_TEST_DIR +
                                           "/pe_report.py' '" + program + "' 2>&1"));
    for (std::string line; std::getline(lines, line);) {
        // The first word is the key and the rest of the line its value. Without a blank, find
        // gives npos, and the substr below takes the whole line as the key.
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (key == "section") {
            std::istringstream words(rest);
            PeSection section;
            words >> section.name >> section.address >> section.virtualSize >> section.rawSize >> section.rawPointer;
            report.sections.push_back(section);
        } else if (key == "resource") {
            report.resources.push_back(rest);
        } else if (key == "string") {
            report.strings.push_back(rest);
        } else {
            report.facts.emplace(key, rest);
        }
    }
    return report;
}

std::vector<uint8_t> ReadProgram(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteProgram(const std::string& path, const std::vector<uint8_t>& image) {
    WriteBytes(path, std::string(image.begin(), image.end()));
}

// Little endian, the byte order of the program file's headers. There is no range check, so all
// four bytes at this offset must lie inside the image.
uint32_t Get32(const std::vector<uint8_t>& image, size_t at) {
    return uint32_t(image[at]) | uint32_t(image[at + 1]) << 8 | uint32_t(image[at + 2]) << 16 |
           uint32_t(image[at + 3]) << 24;
}

void Set32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        image[at + i] = uint8_t(value >> (8 * i));
}

// Rounds up to a multiple: 4097 with 4096 gives 8192, while 4096 stays 4096 and 0 stays 0.
uint32_t AlignTo(uint32_t value, uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// A 64 x 64 picture, red above, blue below.
void MakeTwoColourIcon(const std::string& path) {
    // A binary pixmap with three bytes a pixel. Different colours above and below let a test see
    // swapped channels and rows stored upside down.
    std::string ppm = "P6\n64 64\n255\n";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ppm += y < 32 ? std::string{char(255), 0, 0} : std::string{0, 0, char(255)};
    WriteBytes(path + ".ppm", ppm);
    RunShell("pnmtopng '" + path + ".ppm' > '" + path + "'");
}

std::string WineProgram() {
    for (const char* candidate : {"/usr/lib/wine/wine64", "/usr/bin/wine64", "/usr/bin/wine"})
        if (fs::exists(candidate)) return candidate;
    return {};
}

// What is static is built once and shared by all the tests, which must not change the programs in
// it. Settings, output folder and status target are new for each test.
class WindowsExport : public ::testing::Test {
protected:
    // The fixture program, cross-built once for the whole suite.
    static void SetUpTestSuite() {
        // The folder also serves as the exporter's player folder, so the program has to have the
        // name qelplayer.exe.
        built = std::make_unique<TempFolder>();
        const std::string source = std::string(QEL_BUILD_TEST_DIR) + "/windows/fixture_player";
        const std::string command = "x86_64-w64-mingw32-windres '" + source + ".rc' -O coff -o '" +
                                    built->Os("player.res.o") + "' && x86_64-w64-mingw32-gcc -O1 '" + source +
                                    ".c' '" + built->Os("player.res.o") + "' -lversion -o '" +
                                    built->Os("qelplayer.exe") + "'";
        // The same program stripped and without relocations: its resource section is its last.
        const std::string last = " && x86_64-w64-mingw32-gcc -O1 -s -Wl,--disable-reloc-section '" + source +
                                 ".c' '" + built->Os("player.res.o") + "' -lversion -o '" +
                                 built->Os("last.exe") + "'";
        // The commands are joined by "&&", so the status covers all of them and the output is that
        // of the first one to fail.
        buildStatus = RunShell(command + last, &buildOutput);
        MakeTwoColourIcon(built->Os("icon.png"));
    }
    static void TearDownTestSuite() { built.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing compiler is
        // reported with its output and not as a string of unreadable programs.
        ASSERT_EQ(buildStatus, 0) << "the fixture program does not build (tools/install-deps.sh installs "
                                     "g++-mingw-w64-x86-64 and binutils-mingw-w64-x86-64):\n"
                                  << buildOutput;
        fixture = built->Os("qelplayer.exe");
        settings.Set("windows/versionCode", "1.2.3.4");
        // Letters outside ASCII, so that the way through the version block's 16-bit strings is
        // tested too.
        settings.Set("company", "Ünïcode Studio");
        settings.Set("gamename", "Harbour");
        SetCurrentBuild(nullptr, &target);
    }
    // The target is a member of the test and is destroyed with it, so the current build must not
    // keep pointing at it.
    void TearDown() override { SetCurrentBuild(nullptr, nullptr); }

    // The fixture's game icon, decoded as the export decodes it.
    static std::vector<std::string> GameIcon() {
        TPictureIO picture;
        // An EXPECT, since the ASSERT macros can be used only in functions that return nothing.
        EXPECT_TRUE(picture.LoadFromFile(FromOsPath(built->Os("icon.png")), 2));
        return MakeIconImages(picture);
    }
    // Patches a copy in memory; the program on disk stays as it was built for the other tests.
    std::vector<uint8_t> Patched(const std::vector<std::string>& icon) {
        std::vector<uint8_t> image = ReadProgram(fixture);
        std::string problem;
        EXPECT_TRUE(PatchPlayerResources(image, settings, icon, problem)) << problem;
        return image;
    }

    static std::unique_ptr<TempFolder> built;
    static int buildStatus;
    static std::string buildOutput;
    std::string fixture;
    ExporterSettings settings;
    TempFolder folder;
    RecordingTarget target;
};

std::unique_ptr<TempFolder> WindowsExport::built;
int WindowsExport::buildStatus = -1;
std::string WindowsExport::buildOutput;

TEST_F(WindowsExport, TheNewResourcesReadBackAsTheirLayoutAndVersionBlock) {
    WriteProgram(folder.Os("patched.exe"), Patched(GameIcon()));
    const PeReport report = ReadPe(folder.Os("patched.exe"));
    // Each image with its mask of one bit a pixel, rows padded to four bytes.
    const std::vector<std::string> tree = {"3/1/1033 1128",  "3/2/1033 4264", "3/3/1033 9640",
                                           "3/4/1033 270376", "14/ICON/1033 62",
                                           "16/1/1033 " + std::to_string(MakeVersionBlock(settings, 2000).size()),
                                           "24/1/1033 370"};
    // An icon image is a header of 40 bytes, four bytes a pixel and the mask. For 16 pixels that
    // is 40 + 1024 + 16 * 4 = 1128; for 48 the mask row is 6 bytes padded to 8, so 40 + 9216 + 384
    // = 9640. The group is 6 bytes and 14 for each of four images, 62. The version block is
    // measured with the year 2000, since a year of four digits does not change its length.
    EXPECT_EQ(report.resources, tree);
    EXPECT_EQ(report.Fact("fixed"), std::to_string(0x00010002) + " " + std::to_string(0x00030004) + " " +
                                        std::to_string(0x00010002) + " " + std::to_string(0x00030004));
    const std::vector<std::string> strings = {
        "ProductVersion=1.2.3.4", "CompanyName=Ünïcode Studio", "ProductName=Harbour", "FileVersion=1.2.3.4",
        "LegalCopyright=Copyright (c) " + std::to_string(GetCurrentLocalYear())};
    EXPECT_EQ(report.strings, strings);
    std::string manifest;
    // The reader gives the manifest as hexadecimal digits, since a report has one fact to a line
    // and a manifest may hold line breaks. The cast to unsigned char keeps a byte above 127 at two
    // digits.
    for (const char c : std::string(kPlayerManifest)) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        manifest += hex;
    }
    EXPECT_EQ(report.Fact("manifest"), manifest);
    // Compared with the untouched program, so warnings the reader has about the fixture itself do
    // not fail the test.
    EXPECT_EQ(ReadPe(fixture).Fact("warnings"), report.Fact("warnings")) << report.Fact("warning");
    // The header's checksum is the program's, as the reader computes it.
    const std::string checksum = report.Fact("checksum");
    // The fact holds two numbers, the one in the header and the one the reader worked out. Without
    // a blank between them the comparison below would mean nothing.
    ASSERT_NE(checksum.find(' '), std::string::npos);
    EXPECT_EQ(checksum.substr(0, checksum.find(' ')), checksum.substr(checksum.find(' ') + 1));
    // The new checksum must also differ from the untouched program's, which shows that it was
    // written anew.
    EXPECT_NE(checksum.substr(0, checksum.find(' ')), ReadPe(fixture).Fact("checksum").substr(0, checksum.find(' ')));
    // The icon tools read the group icon whole: four 32-bit images of the four sizes.
    std::string icons;
    // "&&" makes the status cover both tools: the group must be taken out of the program and then
    // be listed as an icon file.
    ASSERT_EQ(RunShell("wrestool -x -t 14 '" + folder.Os("patched.exe") + "' > '" + folder.Os("group.ico") +
                           "' && icotool -l '" + folder.Os("group.ico") + "' 2>&1",
                       &icons),
              0)
        << icons;
    for (const char* size : {"16", "32", "48", "256"})
        EXPECT_NE(icons.find(std::string("--width=") + size + " --height=" + size + " --bit-depth=32"),
                  std::string::npos)
            << icons;
    EXPECT_EQ(icons.find("warn"), std::string::npos) << icons;
    ASSERT_EQ(RunShell("icotool -x -o '" + folder.Os("icons") + "' '" + folder.Os("group.ico") + "' 2>&1", &icons), 0)
        << icons;

    // Without names and version: the strings left are the copyright alone, both versions 0.
    ExporterSettings bare;
    // Two numbers instead of four: the missing ones count as 0 in the fixed version, while the
    // strings keep "1.2" as it was given.
    bare.Set("windows/versionCode", "1.2");
    std::vector<uint8_t> image = ReadProgram(fixture);
    std::string problem;
    ASSERT_TRUE(PatchPlayerResources(image, bare, {}, problem));
    WriteProgram(folder.Os("bare.exe"), image);
    const PeReport plain = ReadPe(folder.Os("bare.exe"));
    // With no images the group icon is still written, as its header of 6 bytes alone, and no icon
    // entries stand before it.
    EXPECT_EQ(plain.resources, (std::vector<std::string>{"14/ICON/1033 6", "16/1/1033 " +
                                std::to_string(MakeVersionBlock(bare, 2000).size()), "24/1/1033 370"}));
    EXPECT_EQ(plain.strings, (std::vector<std::string>{"ProductVersion=1.2", "FileVersion=1.2",
                                                       "LegalCopyright=Copyright (c) " +
                                                           std::to_string(GetCurrentLocalYear())}));
    EXPECT_EQ(plain.Fact("fixed"), std::to_string(0x00010002) + " 0 " + std::to_string(0x00010002) + " 0");
}

TEST_F(WindowsExport, GrowthMovesTheSectionsBehindTheResourcesAndKeepsTrailingData) {
    // A certificate table behind the last section, which is found by its file offset.
    std::vector<uint8_t> image = ReadProgram(fixture);
    const std::string trailer = "certificate-bytes-24....";
    // The number at byte 60 is the offset of the program header. Behind it come 4 bytes of
    // signature and 20 of file header, then the optional header, whose directories start at byte
    // 112 in the 64-bit form.
    const size_t directories = Get32(image, 60) + 24 + 112;
    const uint32_t certificate = uint32_t(image.size());
    image.insert(image.end(), trailer.begin(), trailer.end());
    // Each directory takes 8 bytes and number 4 is the certificate table: its position at 32 and
    // its size at 36. The position is the old end of the file, where the trailer was just added.
    Set32(image, directories + 8 * 4, certificate);
    Set32(image, directories + 8 * 4 + 4, uint32_t(trailer.size()));
    WriteProgram(folder.Os("signed.exe"), image);
    const PeReport before = ReadPe(folder.Os("signed.exe"));
    // The unpatched bytes are kept, since the patcher works on image itself and the sections are
    // compared with them below.
    const std::vector<uint8_t> original = image;

    std::string problem;
    ASSERT_TRUE(PatchPlayerResources(image, settings, GameIcon(), problem)) << problem;
    WriteProgram(folder.Os("patched.exe"), image);
    const PeReport after = ReadPe(folder.Os("patched.exe"));

    ASSERT_EQ(after.sections.size(), before.sections.size());
    ASSERT_NE(before.Section(".rsrc"), nullptr) << "the fixture program has no resource section";
    size_t resources = 0;
    // Needs no bound of its own, because the check above has made sure that the section exists.
    while (before.sections[resources].name != ".rsrc")
        ++resources;
    const PeSection& rsrc = after.sections[resources];
    EXPECT_EQ(rsrc.address, before.sections[resources].address);
    // In the file a section fills whole blocks of 512 bytes, while its virtual size is the exact
    // length of the resources.
    EXPECT_EQ(rsrc.rawSize, AlignTo(rsrc.virtualSize, 512));
    EXPECT_EQ(after.Directory("resources"), std::make_pair(rsrc.address, rsrc.virtualSize));
    // The difference of the two raw sizes is how far everything behind the resources has to move
    // in the file. It is signed, so the arithmetic cannot wrap.
    const int64_t growth = int64_t(rsrc.rawSize) - before.sections[resources].rawSize;
    // More than one page of 4096, so the new resources cannot fit into a single page of addresses
    // and the sections behind really have to move.
    ASSERT_GT(rsrc.virtualSize, 4096u);
    for (size_t i = 0; i < resources; ++i) {
        EXPECT_EQ(after.sections[i].address, before.sections[i].address) << after.sections[i].name;
        EXPECT_EQ(after.sections[i].rawPointer, before.sections[i].rawPointer) << after.sections[i].name;
    }
    // Every section behind follows its predecessor at the next 4096 boundary, its data moved by
    // the growth and unchanged.
    for (size_t i = resources + 1; i < after.sections.size(); ++i) {
        const PeSection& section = after.sections[i];
        // For example, a section at 0x9000 of size 0x1234 takes two pages, so the next one starts
        // at 0xB000.
        EXPECT_EQ(section.address, after.sections[i - 1].address + AlignTo(after.sections[i - 1].virtualSize, 4096))
            << section.name;
        EXPECT_EQ(section.rawPointer, before.sections[i].rawPointer + growth) << section.name;
        EXPECT_TRUE(std::equal(image.begin() + section.rawPointer, image.begin() + section.rawPointer + section.rawSize,
                               original.begin() + before.sections[i].rawPointer))
            << section.name;
    }
    const PeSection& reloc = *after.Section(".reloc");
    EXPECT_GT(reloc.address, before.Section(".reloc")->address);
    EXPECT_EQ(after.Directory("relocations"), std::make_pair(reloc.address, reloc.virtualSize));
    // The last section keeps its size, so the image grows by exactly as much as that section's
    // address has moved.
    EXPECT_EQ(after.Number("image_size"),
              before.Number("image_size") + after.sections.back().address - before.sections.back().address);
    EXPECT_EQ(after.Fact("relocation_blocks"), before.Fact("relocation_blocks"));
    EXPECT_EQ(after.Fact("relocation_blocks").back(), '1');

    // The symbol table and the certificate behind the sections moved with them.
    ASSERT_NE(before.Number("symbols"), 0u);
    EXPECT_EQ(after.Number("symbols"), before.Number("symbols") + growth);
    EXPECT_EQ(after.Directory("certificates"), std::make_pair(uint32_t(certificate + growth), uint32_t(trailer.size())));
    EXPECT_EQ(std::string(image.end() - int64_t(trailer.size()), image.end()), trailer);
    // Everything behind the last section's data, with the certificate at its very end. It must be
    // the same bytes, again at the end of the file.
    const size_t trailing = original.size() - (before.sections.back().rawPointer + before.sections.back().rawSize);
    EXPECT_TRUE(std::equal(image.end() - int64_t(trailing), image.end(), original.end() - int64_t(trailing)));
    EXPECT_EQ(image.size(), original.size() + growth);
}

TEST_F(WindowsExport, AResourceSectionThatIsTheLastSectionGrowsTheImage) {
    const PeReport before = ReadPe(built->Os("last.exe"));
    ASSERT_FALSE(before.sections.empty());
    // The next checks hold only for this layout, and the linker decides the order of the sections,
    // so the fixture is checked first.
    ASSERT_EQ(before.sections.back().name, ".rsrc") << "the fixture's resource section is not its last";
    std::vector<uint8_t> image = ReadProgram(built->Os("last.exe"));
    const size_t length = image.size();
    std::string problem;
    ASSERT_TRUE(PatchPlayerResources(image, settings, GameIcon(), problem)) << problem;
    WriteProgram(folder.Os("last.exe"), image);
    const PeReport report = ReadPe(folder.Os("last.exe"));
    ASSERT_EQ(report.sections.size(), before.sections.size());
    const PeSection& resources = report.sections.back();
    EXPECT_EQ(resources.name, ".rsrc");
    EXPECT_EQ(resources.rawPointer, before.sections.back().rawPointer);
    // Nothing lies behind the section in this stripped program, so the file ends where the
    // section's data ends.
    EXPECT_EQ(image.size(), size_t(resources.rawPointer) + resources.rawSize);
    EXPECT_GT(image.size(), length);
    // With no section behind it, the resource section itself sets the image size: its end, rounded
    // up to whole pages.
    EXPECT_EQ(report.Number("image_size"), AlignTo(resources.address + resources.virtualSize, 4096));
    EXPECT_EQ(report.Directory("resources").second, resources.virtualSize);
    EXPECT_EQ(report.Directory("relocations"), before.Directory("relocations"));
    // Four icon images, the group icon, the version block and the manifest.
    EXPECT_EQ(report.resources.size(), 7u);
    EXPECT_EQ(report.Fact("warnings"), "0") << report.Fact("warning");
}

TEST_F(WindowsExport, AResourceSectionOfTheSameSizeIsWrittenIntoTheSameBuffer) {
    std::vector<uint8_t> image = Patched(GameIcon());
    const std::vector<uint8_t> first = image;
    // Taken before the second patch. The same address afterwards shows that the vector was not
    // given new memory, so a section of unchanged size is replaced in place.
    const uint8_t* buffer = image.data();
    std::string problem;
    ASSERT_TRUE(PatchPlayerResources(image, settings, GameIcon(), problem));
    EXPECT_EQ(image.data(), buffer);
    EXPECT_EQ(image, first);
}

TEST_F(WindowsExport, ProgramsOutsideTheHandledFormsStayUnchanged) {
    const std::vector<uint8_t> program = ReadProgram(fixture);
    const size_t header = Get32(program, 60);
    // The section table follows the optional header, whose length is the 16-bit number at byte 20
    // behind the signature's start.
    const size_t sectionTable = header + 24 + (program[header + 20] | program[header + 21] << 8);
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    cases.push_back({"truncated", std::vector<uint8_t>(program.begin(), program.begin() + int64_t(program.size() / 2))});
    cases.push_back({"text", std::vector<uint8_t>(100, 'x')});
    cases.push_back({"signature outside", program});
    // So close to the top of the 32-bit range that adding 0x100 to it in 32 bits would wrap to 0
    // and seem to lie inside the file.
    Set32(cases.back().second, 60, 0xFFFFFF00u);
    cases.push_back({"section table outside", program});
    // The number of sections becomes 0x7FFF, or 32767. At 40 bytes each the table would need
    // 1,310,680 bytes.
    cases.back().second[header + 6] = 0xFF;
    cases.back().second[header + 7] = 0x7F;
    cases.push_back({"sections apart", program});
    const size_t count = program[header + 6] | program[header + 7] << 8;
    // Byte 20 of a section's entry is its place in the file. The last section is sent far away, so
    // its data no longer follows the section before it.
    Set32(cases.back().second, sectionTable + 40 * (count - 1) + 20, 0x7FFFFFF0u);
    cases.push_back({"header size", program});
    // An optional header of 16 bytes ends long before the directories at byte 112.
    cases.back().second[header + 20] = 0x10;
    cases.back().second[header + 21] = 0;
    for (auto& [label, image] : cases) {
        // Compared byte for byte after the refusal, so the patcher has to finish its checks before
        // it writes anything.
        const std::vector<uint8_t> given = image;
        std::string problem;
        EXPECT_FALSE(PatchPlayerResources(image, settings, {}, problem)) << label;
        EXPECT_FALSE(problem.empty()) << label;
        EXPECT_EQ(image, given) << label;
    }
}

TEST_F(WindowsExport, IconImagesAreBlueGreenRedAlphaFromTheBottomRow) {
    TPictureIO picture;
    ASSERT_TRUE(picture.LoadFromFile(FromOsPath(built->Os("icon.png")), 2));
    const std::string image = MakeIconImage(picture, 16);
    // The colours, then the mask: one bit a pixel, each row padded to four bytes, all clear.
    ASSERT_EQ(image.size(), 40u + 4 * 16 * 16 + 16 * 4);
    // Byte 20 of the header is the size of the image data, colours and mask together: 1024 + 64 =
    // 1088.
    EXPECT_EQ(Get32(std::vector<uint8_t>(image.begin(), image.begin() + 24), 20), 4u * 16 * 16 + 16 * 4);
    EXPECT_EQ(image.substr(40 + 4 * 16 * 16), std::string(16 * 4, '\0'));
    // Byte 8 is the height. It is stored as 32 for an icon of 16 rows, because the rows of the
    // mask are counted as well.
    EXPECT_EQ(Get32(std::vector<uint8_t>(image.begin(), image.begin() + 12), 8), 32u);
    // The first stored row is the picture's bottom one: blue; the last is its top: red.
    EXPECT_EQ(image.substr(40, 4), std::string({char(255), 0, 0, char(255)}));
    // The last pixel of the colours lies just before the mask.
    EXPECT_EQ(image.substr(40 + 4 * 16 * 16 - 4, 4), std::string({0, 0, char(255), char(255)}));
    EXPECT_EQ(MakeGroupIcon({image}).size(), 6u + 14);
}

TEST_F(WindowsExport, TheVersionCodeIsFourNumbersAndTheFixedVersionPacksThem) {
    WindowsPlaformExporter exporter(built->Engine());
    for (const char* valid : {"1.0.0.1", "01.2.30.4"}) {
        ExporterSettings code;
        code.Set("windows/versionCode", valid);
        std::string message;
        EXPECT_TRUE(exporter.ValidateSettings(code, message)) << valid;
    }
    // Too few numbers, too many, a letter, nothing at all, and a byte outside ASCII, which is
    // negative where char is signed and must not pass for a digit.
    for (const char* invalid : {"1.0.0", "1.0.0.1.5", "1.0.a.1", "", "1.0.0.\xff"}) {
        ExporterSettings code;
        code.Set("windows/versionCode", invalid);
        std::string message;
        EXPECT_FALSE(exporter.ValidateSettings(code, message)) << invalid;
        EXPECT_EQ(message, GetLanguageText("#ExportVersionCodeInvalid"));
    }
    // The parser takes more than the validation allows. In "7.65537.1.2.9" the number 65537 keeps
    // its low 16 bits, 1, and the fifth number is ignored. In "..3" the two empty parts count as
    // 0, so the 3 lands in the upper half of the low word, 0x00030000.
    struct Case {
        const char* text;
        uint32_t high, low;
    } cases[] = {{"1.2.3.4", 0x00010002, 0x00030004}, {"1.2", 0x00010002, 0},
                 {"7.65537.1.2.9", 0x00070001, 0x00010002}, {"..3", 0, 0x00030000},
                 // Parts past one byte keep all of their 16 bits.
                 {"256.300.65535.4660", 0x0100012C, 0xFFFF1234}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseVersionCode(c.text).high, c.high) << c.text;
        EXPECT_EQ(ParseVersionCode(c.text).low, c.low) << c.text;
    }
}

TEST_F(WindowsExport, TheExportWritesTheProgramBesideTheGameAndSaysWhenThePlayerIsMissing) {
    // A library beside the player, which the export has to bring along. The folder holds no
    // avcodec-62.dll, and its absence must not stop the export.
    WriteBytes(built->Os("openal.dll"), "library");
    WindowsPlaformExporter exporter(built->Engine());
    struct Case {
        const char* changeIcon;
        const char* changeManifest;
        bool withIcon;
        bool patched;
    } cases[] = {{"true", "false", false, false},
                 {"false", "true", true, true},
                 {"true", "true", true, true},
                 {nullptr, nullptr, true, false}};
    // A wish for an icon without an icon file leaves the program as it is, and so do settings that
    // are not there. The manifest setting together with an icon file is enough to have the
    // resources replaced.
    for (const Case& c : cases) {
        // Emptied for each case, so that a file from the case before cannot pass for this one's
        // output.
        fs::remove_all(folder.Os("out"));
        fs::create_directories(folder.Os("out"));
        BuildContext context;
        context.outputFile = folder.Engine("out/Main.qel");
        if (c.withIcon) context.iconFile = FromOsPath(built->Os("icon.png"));
        ExporterSettings chosen = settings;
        if (c.changeIcon) chosen.Set("windows/changeIcon", c.changeIcon);
        if (c.changeManifest) chosen.Set("windows/changeManifest", c.changeManifest);
        context.exporterSettings = chosen.GetPairs();
        ASSERT_TRUE(exporter.Export(context));
        EXPECT_EQ(ReadBytes(folder.Os("out/openal.dll")), "library");
        EXPECT_FALSE(fs::exists(folder.Os("out/avcodec-62.dll")));
        const PeReport report = ReadPe(folder.Os("out/Main.exe"));
        EXPECT_EQ(ReadBytes(folder.Os("out/Main.exe")) == ReadBytes(fixture), !c.patched);
        // The fixture comes with a single resource of its own, its version block or another; the
        // patched program has the full seven. The count thus tells which of the two was written.
        EXPECT_EQ(report.resources.size(), c.patched ? 7u : 1u);
    }

    // An output without an extension gets ".exe"; a player that is missing is said.
    BuildContext context;
    context.outputFile = folder.Engine("out/mygame");
    ASSERT_TRUE(exporter.Export(context));
    EXPECT_TRUE(fs::exists(folder.Os("out/mygame.exe")));
    ASSERT_TRUE(context.reportFile.Open(folder.Engine("report.txt"), u"wb"));
    WindowsPlaformExporter nowhere(folder.Engine("no-player"));
    EXPECT_FALSE(nowhere.Export(context));
    // The report is closed before it is read, so that all that was written to it has reached the
    // file.
    context.CloseReport();
    // The statuses are handed over here; before this call the target need not have them yet.
    target.Deliver();
    const std::string missing = "The player program " + folder.Os("no-player/qelplayer.exe") + " is missing";
    EXPECT_NE(ReadBytes(folder.Os("report.txt")).find(missing), std::string::npos);
    bool said = false;
    for (const std::wstring& status : target.Statuses())
        said = said || std::string(status.begin(), status.end()).find(missing) != std::string::npos;
    EXPECT_TRUE(said);
}

// The editor started in another folder than the project's: the icon is read where the project
// lies, as the game's other files are; an icon that cannot be read fails the build.
TEST_F(WindowsExport, AGameBuiltFromAnotherFolderCarriesItsIconOrFails) {
    fs::create_directories(folder.Os("project/pictures"));
    fs::copy_file(built->Os("icon.png"), folder.Os("project/pictures/gameicon.png"));
    {
        TQuelvarineGame game;
        SetDefaultRules(game);
        game.GetGameObject().SetPath(XmlId::GameIconFile, u"pictures\\gameicon.png", 0);
        // The current folder is noted before the game is saved and put back afterwards, so the
        // test does not depend on whether saving changes it.
        const fs::path cwd = fs::current_path();
        ASSERT_TRUE(game.Save(folder.Engine("project/Game.qed"), nullptr));
        fs::current_path(cwd);
    }
    fs::create_directories(folder.Os("elsewhere"));
    const fs::path cwd = fs::current_path();
    fs::current_path(folder.Os("elsewhere"));
    const auto build = [&](const std::string& output) {
        TQuelvarineGame game;
        EXPECT_EQ(LoadGame(game, folder.Engine("project/Game.qed"), u"", 2, false, nullptr, nullptr), 1);
        // Loading may move to the project's folder, so the test goes back to the other one. The
        // build then starts where a path relative to the current folder would miss the icon.
        fs::current_path(folder.Os("elsewhere"));
        BuildContext context;
        WindowsPlaformExporter exporter(built->Engine());
        ExporterSettings chosen = settings;
        chosen.Set("windows/changeIcon", "true");
        chosen.Set("windows/changeManifest", "true");
        const bool ok = BuildPackedGame(context, game, folder.Engine(output), exporter, u"", chosen,
                                           wxPoint(-1, -1), false, false, &target);
        target.Deliver();
        return ok;
    };
    EXPECT_TRUE(build("out/Game.qel"));
    const PeReport report = ReadPe(folder.Os("out/Game.exe"));
    EXPECT_EQ(report.resources.size(), 7u);
    EXPECT_NE(std::find(report.resources.begin(), report.resources.end(), "14/ICON/1033 62"), report.resources.end());
    std::string icons;
    // In a pipe the status is that of the last command, so it is icotool that must read a whole
    // icon from its input.
    EXPECT_EQ(RunShell("wrestool -x -t 14 '" + folder.Os("out/Game.exe") + "' | icotool -l - 2>&1", &icons), 0);
    EXPECT_NE(icons.find("--width=256 --height=256"), std::string::npos) << icons;

    // The same path now holds bytes that are no picture, so the icon is found but cannot be
    // decoded.
    WriteBytes(folder.Os("project/pictures/gameicon.png"), "no picture");
    EXPECT_FALSE(build("broken/Game.qel"));
    // Put back before the checks, since the current folder belongs to the whole process and this
    // one is removed with the test's folder.
    fs::current_path(cwd);
    const std::string said = GetLanguageTextWith("#ExportIconUnreadable%s", folder.Os("project/pictures/gameicon.png"));
    EXPECT_NE(ReadBytes(folder.Os("broken/report.txt")).find(said), std::string::npos) << said;
    // The build has to stop before the program is written, so nobody is left with a game that
    // lacks its icon.
    EXPECT_FALSE(fs::exists(folder.Os("broken/Game.exe")));
    EXPECT_EQ(target.Statuses().back(), L"#ProgressFailed");
}

TEST_F(WindowsExport, AProgramThePatcherRefusesIsCopiedUnchangedWithAStatusLine) {
    fs::create_directories(folder.Os("player"));
    WriteBytes(folder.Os("player/qelplayer.exe"), "not a program");
    BuildContext context;
    context.outputFile = folder.Engine("Main.qel");
    // Asks for the resources to be replaced, so the patcher is really called on these bytes. Its
    // refusal must leave the export a success with a plain copy.
    context.exporterSettings = {{"windows/changeManifest", "true"}};
    ASSERT_TRUE(WindowsPlaformExporter(folder.Engine("player")).Export(context));
    EXPECT_EQ(ReadBytes(folder.Os("Main.exe")), "not a program");
    // The refusal is no error, so the status line is what tells the user about it, and it can be
    // read only after delivery.
    target.Deliver();
    bool said = false;
    for (const std::wstring& status : target.Statuses())
        said = said || status.find(L"keeps its own resources") != std::wstring::npos;
    EXPECT_TRUE(said);
}

TEST_F(WindowsExport, ThePatchedProgramStartsUnderWine) {
    const std::string wine = WineProgram();
    // Skipped, not passed, so a run without Wine says that the program was never started.
    if (wine.empty()) GTEST_SKIP() << "Wine is not installed: the patched program is not started";
    WriteProgram(folder.Os("patched.exe"), Patched(GameIcon()));
    // A prefix of its own, whose server is ended after the run.
    const std::string server = fs::path(wine).parent_path().string() + "/wineserver";
    std::string output;
    // The program's exit status is kept in r before the server is ended, as that command would
    // otherwise replace it. The empty override switches off the mscoree and mshtml libraries, so a
    // new prefix does not stop to offer installing them.
    const int status = RunShell("export WINEPREFIX='" + folder.Os("prefix") +
                                    "' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='; '" + wine + "' '" +
                                    folder.Os("patched.exe") + "' 2>/dev/null; r=$?; '" + server +
                                    "' -k 2>/dev/null; exit $r",
                                &output);
    EXPECT_EQ(status, 0) << output;
    // The fixture program prints what it found: the game's name from the version block, then the
    // icon.
    EXPECT_NE(output.find("Harbour icon"), std::string::npos) << output;
}

} // namespace
