// The Android package: a player package compiled by aapt from a manifest and resources of our
// own, exported with the game's identity (read back by aapt), its icons (read back by the
// picture readers), an expansion file, and the real keytool, zipalign and apksigner chain ending
// in "apksigner verify"; failing tools reported, and the keystore password never on a command
// line or in the report or log.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "editor/objects/LanguageTexts.h"
#include "editor/build/AndroidBinaryPatches.h"
#include "editor/build/AndroidIconSet.h"
#include "editor/build/AndroidPlaformExporter.h"
#include "editor/build/AndroidStringPool.h"
#include "editor/build/ExporterSettings.h"
#include "editor/objects/EditorSettings.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"
#include "tests/editor/build/ExporterTestFixture.h"
#include "tests/editor/build/ZipTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Handed to aapt with -I, since the manifest's android: attributes resolve against the framework's
// resources.
constexpr char kFrameworkResources[] = "/usr/share/android-framework-res/framework-res.apk";
constexpr char kPassword[] = "Harbour-Secret-7319";

// The version code, version name and package differ from the ones SetUp sets, so a value read back
// from the exported package can only have come from the export. With extractNativeLibs false,
// Android maps the libraries from the package itself, which needs them stored uncompressed and on
// page boundaries.
const char kManifest[] = R"(<?xml version="1.0" encoding="utf-8"?>
<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.quelvarine.player"
    android:versionCode="7" android:versionName="0.9">
  <uses-sdk android:minSdkVersion="24" android:targetSdkVersion="30"/>
  <application android:label="@string/app_name" android:icon="@drawable/ic_launcher"
      android:extractNativeLibs="false">
    <activity android:name=".PlayerActivity" android:label="@string/app_name" android:screenOrientation="landscape">
      <intent-filter>
        <action android:name="android.intent.action.MAIN"/>
        <category android:name="android.intent.category.LAUNCHER"/>
      </intent-filter>
    </activity>
  </application>
</manifest>
)";

// Two of the strings contain the player's name and one does not, so a single table shows both what
// the export must replace and what it must leave.
const char kStrings[] = "<resources><string name=\"app_name\">Quelvarine Player</string>"
                        "<string name=\"about\">About Quelvarine Player</string>"
                        "<string name=\"other\">Keep me</string></resources>";

// Stops at the first missing path and prints it, because the skip message in SetUp is the same for
// all of them. The framework package can share the loop with the programs, as only existence is
// tested.
bool HaveAndroidTools() {
    for (const char* tool : {"/usr/bin/aapt", "/usr/bin/zipalign", "/usr/bin/apksigner", "/usr/bin/keytool",
                             "/usr/bin/jarsigner", kFrameworkResources})
        if (!fs::exists(tool)) {
            std::printf("skipped: %s is not installed\n", tool);
            return false;
        }
    return true;
}

// Each test starts from a freshly compiled player package and valid settings, but with no signing
// tools named. Export() then writes an unsigned package and returns false; a test that wants a
// signed one calls UseTools() first.
class AndroidExport : public PlatformExporters {
protected:
    void SetUp() override {
        PlatformExporters::SetUp();
        // A skip returns from SetUp here and the test body does not run, but TearDown still does,
        // so TearDown may rely on nothing that is set up below.
        if (!HaveAndroidTools()) GTEST_SKIP() << "the Android tools are not installed";
        // An ASSERT failing inside this helper leaves only the helper. The rest of SetUp still
        // runs, and googletest then leaves out the test body.
        MakePlayerPackage();
        fs::create_directories(folder.Os("project/tmp"));
        // The icon test finds the rendered pictures directly in project/tmp, so they are written
        // beside this path and not below it.
        context.temporaryFolder = folder.Engine("project/tmp/game.qed");
        editorSettings = TIniFile(folder.Engine("qeleditor.ini"));
        // The global settings now point at a member of this fixture, so TearDown has to clear them
        // before the fixture is destroyed.
        SetEditorSettings(&editorSettings);
        editorSettings.Write(kKeystorePasswordSetting, Utf8ToWxString(kPassword));
        // These values must pass ValidateSettings as they stand: the settings test copies them and
        // changes one key at a time, so a refusal can be put down to that key.
        settings.Set("android/package", "com.mystudio.mygame");
        settings.Set("android/versionCode", "12");
        settings.Set("android/versionName", "2.10.3");
        settings.Set("gamename", "Harbour");
    }
    void TearDown() override {
        SetEditorSettings(nullptr);
        PlatformExporters::TearDown();
    }

    // The player package as aapt compiles it, with the icons of the table and an old signature.
    void MakePlayerPackage() {
        const std::string source = folder.Os("player");
        fs::create_directories(source);
        fs::create_directories(platformFolder);
        WriteBytes(source + "/AndroidManifest.xml", kManifest);
        fs::create_directories(source + "/res/values");
        WriteBytes(source + "/res/values/strings.xml", kStrings);
        // One picture for each entry of the icon table, under the same folder and name, so the
        // export finds every icon it may have to replace.
        for (const AndroidIcon& icon : kAndroidIcons) {
            fs::create_directories(source + "/res/" + icon.folder);
            MakePicture(source + "/res/" + icon.folder + "/" + icon.name + ".png", 4, 4, "png");
        }
        std::string output;
        const std::string package = platformFolder + "/qelplayer_android.zip";
        // After aapt has compiled the package, Python appends what aapt would not produce: an old
        // signature entry that the export must drop, a stored library of 3 * 3001 = 9003 bytes, a
        // stored file of 1200 bytes and a deflated one of 1500. As 9003 is no multiple of 4, the
        // entries after the library do not fall on aligned offsets by its size alone.
        ASSERT_EQ(RunShell("aapt package -f -M '" + source + "/AndroidManifest.xml' -S '" + source + "/res' -I " +
                               kFrameworkResources + " -F '" + package + "' && python3 -c \"import zipfile,sys;"
                               "z=zipfile.ZipFile(sys.argv[1],'a');z.writestr('META-INF/CERT.SF','old');"
                               "z.writestr('lib/arm64-v8a/libqelplayer.so',b'ELF'*3001,zipfile.ZIP_STORED);"
                               "z.writestr('res/raw/level.bin',b'data'*300,zipfile.ZIP_STORED);"
                               "z.writestr('res/raw/notes.txt',b'notes'*300,zipfile.ZIP_DEFLATED);"
                               "z.close()\" '" +
                               package + "'",
                           &output),
                  0)
            << output;
    }

    // The programs of the signing chain; a replacement's text stands in for one of them.
    void UseTools(const std::string& failingTool = "") {
        // May be called again within a test: all four wrappers are rewritten, so a tool that
        // failed in an earlier case works again unless it is named once more.
        const std::string bin = folder.Os("tools");
        fs::create_directories(bin);
        // Each notes that it ran and looks at every process's command line while it runs (a
        // password must show in none of them), then runs the real program.
        for (const char* tool : {"jarsigner", "keytool", "zipalign", "apksigner"}) {
            // The failing body prints a line that the test later looks for in the messages, and
            // exits with 1. The working one uses exec, so the real program's exit status is the
            // wrapper's own, and "$@" passes arguments with spaces on unsplit.
            const std::string body = tool == failingTool ? "echo \"" + failingTool + " broke\"\nexit 1\n"
                                                         : std::string("exec /usr/bin/") + tool + " \"$@\"\n";
            // ps runs before the exec, while the shell still holds the wrapper's full arguments,
            // so the tool's own command line is part of the listing. Both files are appended to
            // and collect the runs of several tools and exports.
            WriteBytes(bin + "/" + tool, "#!/bin/sh\necho " + std::string(tool) + " >> '" + folder.Os("ran.txt") +
                                             "'\nps -eo args >> '" + folder.Os("ps.txt") + "'\n" + body);
            // Without execute permission the export could not start the script.
            fs::permissions(bin + "/" + tool, fs::perms::owner_all);
        }
        // There is no setting for keytool; its wrapper lies in the same folder as the three that
        // are named here.
        editorSettings.Write(kJarSignerSetting, FromOsPath(bin + "/jarsigner"));
        editorSettings.Write(kApkSignerSetting, FromOsPath(bin + "/apksigner"));
        editorSettings.Write(kZipAlignSetting, FromOsPath(bin + "/zipalign"));
    }

    // On a build thread of its own while this one delivers the progress and runs the programs
    // the export asks for, as the progress dialog does.
    bool Export() {
        // Taken anew on each call, so settings changed between two exports of one test take
        // effect.
        context.exporterSettings = settings.GetPairs();
        // Set after the result is stored and polled by the other thread, hence atomic. The plain
        // bool beside it is read only after the join.
        std::atomic<bool> finished{false};
        bool exported = false;
        std::thread worker([&] {
            exported = AndroidPlaformExporter().Export(context);
            finished = true;
        });
        // Joining straight away would hang: the worker waits for programs that only Deliver() on
        // this thread runs.
        while (!finished) {
            target.Deliver();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        worker.join();
        // Picks up what the worker posted between the loop's last delivery and its end; without it
        // the final messages could be missing when a test asks for them.
        target.Deliver();
        return exported;
    }

    // The xmltree dump needs the name of a file inside the package after the package's path, the
    // others do not. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    std::string Aapt(const std::string& what) {
        std::string output;
        EXPECT_EQ(RunShell("aapt dump " + what + " '" + folder.Os("out/Main_android.apk") + "'" +
                               (what == "xmltree" ? " AndroidManifest.xml" : ""),
                           &output),
                  0)
            << output;
        return output;
    }

    TIniFile editorSettings;
    ExporterSettings settings;
};

TEST_F(AndroidExport, ThePackageCarriesTheGamesIdentityInStringsOfEveryLength) {
    // The package names run from 5 characters to 59, against 21 in the player's manifest, so the
    // string pool must both shrink and grow. The names with umlauts and Japanese letters have more
    // bytes than characters, so mixing up the two lengths shows. The last game name itself
    // contains the player's name. For the orientation only the exact text "true" gives 1,
    // portrait; "TRUE" gives 0, landscape, like "false".
    struct Case {
        const char* package;
        const char* versionName;
        const char* game;
        const char* orientation;
        const char* screenOrientation; // as aapt prints the attribute
    } cases[] = {
        {"com.mystudio.mygame", "2.10.3", "Harbour", "false", "(type 0x10)0x0"},
        {"a.b.c", "1.0", "H", "true", "(type 0x10)0x1"},
        {"com.averyveryverylongstudioname.averyveryverylonggamename_2", "10.200.3000",
         "Der Hafen der Träume – 港の夢", "TRUE", "(type 0x10)0x0"},
        {"com.mystudio.mygame", "2.0-ä", "Quelvarine Player 2", "true", "(type 0x10)0x1"},
    };
    for (const Case& c : cases) {
        settings.Set("android/package", c.package);
        settings.Set("android/versionName", c.versionName);
        settings.Set("gamename", c.game);
        settings.Set("android/orientation", c.orientation);
        // Without the tools the package is written unsigned, and the build says so.
        EXPECT_FALSE(Export()) << c.package;
        EXPECT_TRUE(Said("The package is not signed: the editor settings name no jarsigner."));
        const std::string badging = Aapt("badging");
        EXPECT_NE(badging.find(std::string("package: name='") + c.package + "' versionCode='12' versionName='" +
                               c.versionName + "'"),
                  std::string::npos)
            << badging;
        EXPECT_NE(badging.find(std::string("application-label:'") + c.game + "'"), std::string::npos) << badging;
        const std::string tree = Aapt("xmltree");
        EXPECT_NE(tree.find(std::string("android:screenOrientation(0x0101001e)=") + c.screenOrientation),
                  std::string::npos)
            << tree;
        EXPECT_NE(tree.find("android:name(0x01010003)=\".PlayerActivity\""), std::string::npos) << tree;
        // Strings holding the player's name are replaced whole; the others stay.
        std::string strings;
        // Without --values aapt lists the resources' identifiers but not their texts.
        RunShell("aapt dump --values resources '" + folder.Os("out/Main_android.apk") + "'", &strings);
        EXPECT_EQ(strings.find("About Quelvarine"), std::string::npos) << strings;
        EXPECT_NE(strings.find("\"Keep me\""), std::string::npos) << strings;
    }
    // Looks at the package the last case left behind. It is unsigned, so the signature entry
    // planted in the player package must be gone and no other may have taken its place.
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_android.apk"));
    for (const ZipEntry& entry : entries)
        EXPECT_EQ(entry.name.find("META-INF"), std::string::npos) << entry.name;
    for (const char* game : {"assets/Scene000.qs", "assets/Main.qel", "assets/config.ini"}) {
        const ZipEntry* file = FindZipEntry(entries, game);
        ASSERT_NE(file, nullptr) << game;
        EXPECT_EQ(file->method, 0) << game;
    }
}

TEST_F(AndroidExport, FilesOutsideTheKnownFormsAreKeptAsTheyAre) {
    const std::string package = platformFolder + "/qelplayer_android.zip";
    std::string manifest, table;
    // The damaged inputs below are made from what aapt really compiled, so each differs from a
    // valid file in one place only.
    for (const ZipEntry& entry : ListZip(package)) {
        if (entry.name == "AndroidManifest.xml") manifest = entry.content;
        if (entry.name == "resources.arsc") table = entry.content;
    }
    ASSERT_FALSE(manifest.empty());
    ASSERT_FALSE(table.empty());
    // Takes the bytes by value, so each case damages a fresh copy. The value is written in
    // little-endian order, as the format stores it: 0x7FFFFFF0 at 12 becomes F0 FF FF 7F in bytes
    // 12 to 15.
    const auto with = [](std::string bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (8 * i));
        return bytes;
    };
    // A compiled manifest has an 8-byte header, then the string pool with its size at 12, string
    // count at 16 and style count at 20. The pool's own header takes 28 bytes, so the first string
    // offset is at 8 + 28 = 36. The chunk after the pool starts at 8 plus the pool's size, with
    // its own size 4 bytes further on. The resource table's header is 12 bytes long, which moves
    // its first string offset to 12 + 28 = 40.
    struct Case {
        const char* label;
        bool isManifest;
        std::string bytes;
    } cases[] = {
        {"manifest cut inside its pool", true, manifest.substr(0, 60)},
        {"manifest pool larger than the file", true, with(manifest, 12, 0x7FFFFFF0)},
        {"manifest string offset far away", true, with(manifest, 8 + 28, 0x10000000)},
        {"manifest string count huge", true, with(manifest, 16, 0x40000000)},
        {"manifest with styles", true, with(manifest, 20, 1)},
        {"manifest chunk past the end", true, with(manifest, 8 + ReadLittle32(manifest, 12) + 4, 0xFFFFFF00)},
        {"table cut", false, table.substr(0, 20)},
        {"table string offset far away", false, with(table, 12 + 28, 0x10000000)},
        {"empty", true, ""},
    };
    for (const Case& c : cases) {
        // Starts with other text, so a patch function that returns without writing its output
        // fails, the empty input included.
        std::string output = "not set";
        // Otherwise the message of the case before would satisfy the check below.
        target.events.clear();
        (c.isManifest ? PatchAndroidManifest : PatchResourceTable)(output, c.bytes.data(), c.bytes.size(), settings);
        EXPECT_EQ(output, c.bytes) << c.label;
        EXPECT_TRUE(Said("of the player package is not in a known form")) << c.label;
    }
}

TEST_F(AndroidExport, EveryIconOfTheTableIsRenderedFromTheGamesIcon) {
    // Deliberately not square: each icon must still come out with equal width and height.
    MakePicture(folder.Os("icon.png"), 300, 200, "png");
    context.iconFile = folder.Engine("icon.png");
    EXPECT_FALSE(Export());
    EXPECT_TRUE(Said("Creating Icons"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_android.apk"));
    for (const AndroidIcon& icon : kAndroidIcons) {
        const std::string name = std::string("res/") + icon.folder + "/" + icon.name + ".png";
        const ZipEntry* entry = FindZipEntry(entries, name);
        ASSERT_NE(entry, nullptr) << name;
        // The picture reader loads from a path, so each entry is written out first, over the
        // previous one.
        WriteBytes(folder.Os("read.png"), entry->content);
        TPictureIO picture;
        ASSERT_TRUE(picture.LoadFromFile(folder.Engine("read.png"), 2)) << name;
        EXPECT_EQ(picture.GetPixelWidth(), icon.pixels) << name;
        EXPECT_EQ(picture.GetPixelHeight(), icon.pixels) << name;
        // The rendered pictures are named by size alone, so icons of equal size share one file.
        EXPECT_TRUE(fs::exists(folder.Os("project/tmp/" + std::to_string(icon.pixels) + ".png")));
    }
    // Without an icon the package's own stay.
    context.iconFile.clear();
    // The pictures of the first export still lie in project/tmp when this one starts, and they
    // must not find their way into the package.
    EXPECT_FALSE(Export());
    // The pointers lead into temporary lists, which live until the comparison is done.
    EXPECT_EQ(FindZipEntry(ListZip(folder.Os("out/Main_android.apk")), "res/drawable-hdpi-v11/ic_launcher.png")->content,
              FindZipEntry(ListZip(platformFolder + "/qelplayer_android.zip"), "res/drawable-hdpi-v11/ic_launcher.png")->content);
}

TEST_F(AndroidExport, TheRealToolsAlignAndSignAndThePasswordStaysHidden) {
    UseTools();
    // Has to exist before the export, or the messages logged during it would not be captured.
    LogFileCapture log;
    ASSERT_TRUE(Export());
    for (const char* status : {"Creating Apk", "Aligning", "Signing"})
        EXPECT_TRUE(Said(status)) << status;
    const std::string package = folder.Os("out/Main_android.apk");
    std::string output;
    EXPECT_EQ(RunShell("apksigner verify -v '" + package + "'", &output), 0) << output;
    // A v2 signature covers the whole file, so aligning after signing would break it. That the
    // same package passes both this check and zipalign's shows that the order was kept.
    EXPECT_NE(output.find("Verified using v2 scheme (APK Signature Scheme v2): true"), std::string::npos) << output;
    EXPECT_EQ(RunShell("zipalign -c 4 '" + package + "'", &output), 0) << output;
    EXPECT_TRUE(fs::exists(platformFolder + "/qelplayer_android.zip.keystore"));
    // The intermediate file of the aligning step must not remain in the output folder.
    EXPECT_FALSE(fs::exists(folder.Os("out/Main_android_aligned.apk")));
    const std::string processes = ReadBytes(folder.Os("ps.txt"));
    // These finds prove that the listing caught the commands which need the password; only then
    // does its absence further down mean anything.
    EXPECT_NE(processes.find("apksigner sign"), std::string::npos) << processes;
    EXPECT_NE(processes.find("-genkey"), std::string::npos) << processes;
    EXPECT_NE(ReadBytes(folder.Os("ran.txt")).find("keytool"), std::string::npos);
    EXPECT_EQ(processes.find(kPassword), std::string::npos) << processes;
    // Closed first, so that the whole report is on disk when it is read.
    context.CloseReport();
    EXPECT_EQ(ReadBytes(folder.Os("out/report.txt")).find(kPassword), std::string::npos);
    EXPECT_FALSE(log.Contains(kPassword));
    // Narrowing each wide character is enough here, because the text searched for is plain ASCII.
    for (const std::wstring& status : target.Statuses())
        EXPECT_EQ(std::string(status.begin(), status.end()).find(kPassword), std::string::npos);

    // The keystore is made once: the next export signs with it, no keytool runs (the machine's
    // other processes may run one of their own, so the wrappers' own record is asked).
    fs::remove(folder.Os("ran.txt"));
    // The keystore of the first export is still there and the record of runs starts empty, so any
    // keytool entry would come from this export.
    ASSERT_TRUE(Export());
    EXPECT_EQ(ReadBytes(folder.Os("ran.txt")).find("keytool"), std::string::npos);
    EXPECT_EQ(RunShell("apksigner verify '" + package + "'", &output), 0) << output;
}

// The package maps its native libraries, assets and pictures straight from the file: what the
// player package stores uncompressed stays stored, and the libraries lie on page boundaries.
TEST_F(AndroidExport, StoredEntriesStayStoredAndTheLibrariesLieOnPages) {
    // The player package's own listing, for comparison; the trailing underscore is there because
    // the plain word is a C++ keyword.
    std::string template_;
    ASSERT_EQ(RunShell("zipinfo '" + platformFolder + "/qelplayer_android.zip'", &template_), 0) << template_;
    UseTools();
    ASSERT_TRUE(Export());
    const std::string package = folder.Os("out/Main_android.apk");
    std::string listing;
    ASSERT_EQ(RunShell("zipinfo '" + package + "'", &listing), 0) << listing;
    // A zipinfo line ends with the method before the date, then the name.
    const auto method = [&](const std::string& text, const std::string& name) {
        // Finds the line by its ending and splits it at blanks. A line such as "-rw-r--r-- 3.0 unx
        // 9003 b- stor DATE TIME name" gives nine words, and index 9 - 4 = 5 is "stor". This holds
        // only for names without blanks. An entry that is not listed gives "missing", which no
        // expected method matches.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() <= name.size() || line.compare(line.size() - name.size(), name.size(), name) != 0)
                continue;
            std::istringstream words(line);
            std::vector<std::string> parts;
            for (std::string word; words >> word;) parts.push_back(word);
            return parts.size() >= 4 ? parts[parts.size() - 4] : std::string();
        }
        return std::string("missing");
    };
    for (const char* name : {"lib/arm64-v8a/libqelplayer.so", "res/raw/level.bin",
                             "res/drawable-hdpi-v11/ic_launcher.png", "assets/Main.qel"}) {
        EXPECT_EQ(method(listing, name), "stor") << name << "\n" << listing;
        // The game file is added by the export and has no counterpart in the player package. For
        // the others, this confirms that they were stored to begin with.
        if (std::string(name) != "assets/Main.qel") {
            EXPECT_EQ(method(template_, name), "stor") << name;
        }
    }
    // The opposite case: an entry that was deflated stays deflated, so the export does not simply
    // store everything.
    EXPECT_EQ(method(listing, "res/raw/notes.txt"), "defN") << listing;
    std::string output;
    // With -p, shared libraries are checked against page boundaries and the other stored entries
    // against 4 bytes. The verbose listing lets the next check ask for the library by name.
    EXPECT_EQ(RunShell("zipalign -c -p -v 4 '" + package + "'", &output), 0) << output;
    EXPECT_NE(output.find("lib/arm64-v8a/libqelplayer.so (OK)"), std::string::npos) << output;
    EXPECT_EQ(RunShell("aapt dump badging '" + package + "'", &output), 0) << output;
    EXPECT_NE(output.find("package: name='com.mystudio.mygame' versionCode='12' versionName='2.10.3'"),
              std::string::npos)
        << output;
    EXPECT_EQ(RunShell("apksigner verify '" + package + "'", &output), 0) << output;
}

TEST_F(AndroidExport, AFailingToolIsReportedAndTheBuildDoesNotCountAsDone) {
    // Only the failure of zipalign still leaves a signed package, so only there does Export()
    // return true; an unaligned package can be verified all the same.
    struct Case {
        const char* tool;
        bool signedAfterAll;
        const char* said;
    } cases[] = {
        {"zipalign", true, "The package is not aligned."},
        {"apksigner", false, "The package is not signed."},
        {"keytool", false, "The package is not signed: the keystore could not be made."},
    };
    for (const Case& c : cases) {
        UseTools(c.tool);
        // With a keystore left from an earlier case keytool would not run, and its failure could
        // not be seen.
        fs::remove(platformFolder + "/qelplayer_android.zip.keystore");
        target.events.clear();
        EXPECT_EQ(Export(), c.signedAfterAll) << c.tool;
        EXPECT_TRUE(Said(std::string(c.tool) + " failed with exit status 1.")) << c.tool;
        EXPECT_TRUE(Said(std::string(c.tool) + " broke")) << c.tool;
        EXPECT_TRUE(Said(c.said)) << c.tool;
        std::string output;
        EXPECT_EQ(RunShell("apksigner verify '" + folder.Os("out/Main_android.apk") + "'", &output) == 0,
                  c.signedAfterAll)
            << c.tool << output;
    }
    // One report covers all three exports, so the failure of the middle case must still be in it.
    context.CloseReport();
    EXPECT_NE(ReadBytes(folder.Os("out/report.txt")).find("apksigner failed with exit status 1."), std::string::npos);
}

TEST_F(AndroidExport, TheExpansionFileHoldsTheGameAndThePackageOnlyItsDescription) {
    settings.Set("android/obb", "true");
    settings.Set("android/obbLicense", "TElDRU5TRQ==");
    settings.Set("android/obbVersion", "3");
    // False only because no signing tools are named; the package and the expansion file are
    // written nonetheless.
    EXPECT_FALSE(Export());
    EXPECT_TRUE(Said("Creating Obb"));
    // The name is made of the package and the expansion version set above, with the version code
    // 12 playing no part.
    const std::string expansion = folder.Os("out/com.mystudio.mygame.3.obb");
    const std::vector<ZipEntry> files = ListZip(expansion);
    EXPECT_EQ(ZipEntryNames(files),
              (std::vector<std::string>{"assets/Scene000.qs", "assets/Main.qel", "assets/config.ini"}));
    for (const ZipEntry& file : files)
        EXPECT_EQ(file.method, 0) << file.name;
    // Compared byte for byte, line ends included. The size is that of the finished expansion file,
    // so the description can only be written once that file is complete.
    const std::string description = "LicenseBase64=TElDRU5TRQ==\r\nExpansionFileVersion=3\r\nExpansionFileSize=" +
                                    std::to_string(fs::file_size(expansion)) + "\r\n";
    EXPECT_EQ(ReadBytes(folder.Os("out/expansions.ini")), description);
    std::vector<std::string> assets;
    for (const ZipEntry& entry : ListZip(folder.Os("out/Main_android.apk")))
        if (entry.name.rfind("assets/", 0) == 0) assets.push_back(entry.name);
    // The description is the one asset left, so the game's files are not shipped a second time
    // inside the package.
    EXPECT_EQ(assets, std::vector<std::string>{"assets/expansions.ini"});
}

TEST_F(AndroidExport, TheSettingsAreCheckedBeforeABuild) {
    UseTools(); // named: no file dialog opens
    // A package name needs exactly three parts: two or four are refused, as are capitals and
    // hyphens. A version code may not be zero or begin with one, though "10" is fine. The "TRUE"
    // for the expansion file passes without a licence because only the exact "true" switches on
    // the checks made further down.
    struct Case {
        const char* key;
        const char* value;
        const char* message; // empty: accepted
    } cases[] = {
        {"android/package", "com.mystudio.mygame", ""},     {"android/package", "com.mystudio", "#ExportAndroidPackageInvalid"},
        {"android/package", "com.mystudio.mygame.extra", "#ExportAndroidPackageInvalid"},
        {"android/package", "Com.mystudio.mygame", "#ExportAndroidPackageInvalid"},
        {"android/package", "com.mystudio.my-game", "#ExportAndroidPackageInvalid"},
        {"android/versionCode", "0", "#ExportAndroidVersionCodeInvalid"}, {"android/versionCode", "01", "#ExportAndroidVersionCodeInvalid"},
        {"android/versionCode", "10", ""},                  {"android/versionName", "1.0", ""},
        {"android/versionName", "1", "#ExportAndroidVersionNameInvalid"}, {"android/versionName", "10.0", "#ExportAndroidVersionNameInvalid"},
        {"android/versionName", "1.0a", "#ExportAndroidVersionNameInvalid"}, {"android/obb", "TRUE", ""},
    };
    for (const Case& c : cases) {
        ExporterSettings values = settings;
        values.Set(c.key, c.value);
        // An accepted value must leave the message alone, which an empty start value could not
        // show.
        std::string message = "untouched";
        // The expected result follows from the message: an empty one begins with the terminating
        // zero, so the negation gives true.
        EXPECT_EQ(AndroidPlaformExporter().ValidateSettings(values, message), !*c.message) << c.key << c.value;
        EXPECT_EQ(message, *c.message ? GetLanguageText(c.message) : "untouched") << c.key << c.value;
    }
    ExporterSettings obb = settings;
    obb.Set("android/obb", "true");
    // This version is valid, so the missing licence is the only thing to object to. Below, the
    // licence is filled in and the version becomes "0", which isolates the other check.
    obb.Set("android/obbVersion", "2");
    std::string message;
    EXPECT_FALSE(AndroidPlaformExporter().ValidateSettings(obb, message));
    EXPECT_EQ(message, GetLanguageText("#ExportObbLicenseMissing"));
    obb.Set("android/obbLicense", "key");
    obb.Set("android/obbVersion", "0");
    EXPECT_FALSE(AndroidPlaformExporter().ValidateSettings(obb, message));
    EXPECT_EQ(message, GetLanguageText("#ExportObbVersionInvalid"));
}

} // namespace
