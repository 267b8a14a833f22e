// Speech files assigned to texts: ids taken from the names, the target-path rules, and an
// import on disk that copies, keeps, refuses and counts, then marks the project modified.
#include "editor/dialogs/SpeechFileImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The number must touch the chosen end of the name without its extension. "comment03.ogg" read at
// the end gives 3, the leading zero dropped, and "a7.aac" shows that no separator is needed.
// "117_comment.mp3" read at the end finds no digit there and is skipped. The extension decides
// whether it is an audio file, in either case of letters, so "readme.txt" and "noextension7" are
// passed over.
TEST(SpeechFileImport, TheIdStandsAtTheChosenEndOfAnAudioFilesName) {
    struct Case {
        const char16_t* name;
        bool atBeginning;
        int32_t id; // -1: skipped
    } cases[] = {
        {u"comment_117.mp3", false, 117}, {u"117_comment.mp3", true, 117}, {u"comment03.ogg", false, 3},
        {u"Speech_12.MP3", false, 12},    {u"12.wav", true, 12},           {u"x_5.opus", false, 5},
        {u"a7.aac", false, 7},            {u"8b.m4a", true, 8},            {u"readme.txt", false, -1},
        {u"intro.mp3", false, -1},        {u"117_comment.mp3", false, -1}, {u"comment_117.mp3", true, -1},
        {u"noextension7", false, -1},
    };
    for (const Case& c : cases) {
        int32_t id = -1;
        const bool taken = SpeechFileId(c.name, c.atBeginning, id);
        EXPECT_EQ(taken, c.id >= 0) << wxString(c.name).ToUtf8();
        // The id is compared only for a file that was taken; its value after a refusal is left
        // open.
        if (taken) {
            EXPECT_EQ(id, c.id) << wxString(c.name).ToUtf8();
        }
    }
}

TEST(SpeechFileImport, TheTargetPathFollowsTheFolderNameAndRenamingRules) {
    using O = SpeechImportOptions;
    // A target is built from a folder, a name and an extension, each chosen separately. With
    // UseDirectoryOf, the name of the reference and "deutsch" replaced by "english", 12.wav
    // becomes speech\english\door.wav: folder and name come from speech/deutsch/door.ogg, but the
    // extension stays that of the imported file, since its bytes are what gets copied.
    struct Case {
        // Chooses the folder: the source's own, the target directory, or that of the reference
        // recording. The replacement is applied to whichever was chosen.
        int32_t directory;
        bool useFileNameOf;
        // Prefix and suffix enclose the name before the extension, also when the name comes from
        // the reference: x, door and y give xdoory.wav.
        const char16_t *replace, *with, *prefix, *suffix, *file, *expected;
    } cases[] = {
        {O::KeepDirectory, false, u"", u"", u"", u"", u"comment_117.mp3", u"recorded\\comment_117.mp3"},
        {O::KeepDirectory, false, u"recorded", u"voices", u"", u"", u"comment_117.mp3", u"voices\\comment_117.mp3"},
        {O::KeepDirectory, false, u"", u"", u"en_", u"_v2", u"comment_117.mp3", u"recorded\\en_comment_117_v2.mp3"},
        {O::ToDirectory, false, u"", u"", u"", u"", u"comment_117.mp3", u"speech\\english\\comment_117.mp3"},
        {O::ToDirectory, false, u"english", u"french", u"", u"", u"a1.ogg", u"speech\\french\\a1.ogg"},
        {O::UseDirectoryOf, false, u"", u"", u"", u"", u"12.wav", u"speech\\deutsch\\12.wav"},
        {O::UseDirectoryOf, false, u"deutsch", u"english", u"", u"", u"comment03.mp3", u"speech\\english\\comment03.mp3"},
        {O::UseDirectoryOf, true, u"deutsch", u"english", u"", u"", u"12.wav", u"speech\\english\\door.wav"},
        {O::KeepDirectory, true, u"", u"", u"", u"", u"12.wav", u"recorded\\door.wav"},
        {O::ToDirectory, true, u"", u"", u"x", u"y", u"12.wav", u"speech\\english\\xdoory.wav"},
        // Only whole folder names are replaced, case and all.
        {O::UseDirectoryOf, true, u"Deutsch", u"english", u"", u"", u"12.wav", u"speech\\deutsch\\door.wav"},
        {O::UseDirectoryOf, true, u"deut", u"english", u"", u"", u"12.wav", u"speech\\deutsch\\door.wav"},
    };
    for (const Case& c : cases) {
        SpeechImportOptions options;
        options.directory = c.directory;
        options.useFileNameOf = c.useFileNameOf;
        // Written with forward slashes and one at the end; the expected paths show that it comes
        // out with backslashes and no doubled separator.
        options.targetDirectory = u"speech/english/";
        options.replaceDirectory = c.replace;
        options.replaceWith = c.with;
        options.prefix = c.prefix;
        options.suffix = c.suffix;
        EXPECT_EQ(SpeechTargetPath(options, u"recorded", c.file, u"speech/deutsch/door.ogg").ToUtf8(),
                  wxString(c.expected).ToUtf8())
            << wxString(c.file).ToUtf8() << " " << c.directory << c.useFileNameOf;
    }
    SpeechImportOptions here;
    // A source of "." adds no folder in front of the name. The empty reference does no harm,
    // because the default options take neither folder nor name from it.
    EXPECT_EQ(SpeechTargetPath(here, u".", u"a1.mp3", u"").ToUtf8(), "a1.mp3");
}

// A small project on disk with two texts and two languages. The file names are made from the ids
// the game hands out, so they match whatever numbers those are.
class SpeechImportOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests pass paths relative to the project, such as "recorded", so the temporary
        // folder becomes the working directory. The old one is kept for TearDown.
        previous = fs::current_path();
        fs::current_path(folder.Os());
        english = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        german = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        for (TQelObjRef& text : texts)
            text = game.CreateObject(TableId::Texts, game.GetGameObject(), XmlId::GameTexts, false);
        // The first text has a German recording and an English text; the second nothing.
        TTextRef(texts[0]).GetOrAddLanguageEntry(german.GetId().id).sound = TUtf8String("speech/deutsch/door.ogg");
        TTextRef(texts[0]).GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String("The door");
        fs::create_directories(folder.Os("recorded/sub"));
        fs::create_directories(folder.Os("speech/deutsch"));
        WriteBytes(folder.Os("speech/deutsch/door.ogg"), "german door");
        WriteBytes(folder.Os("recorded/line_" + Id(0) + ".mp3"), "first");
        WriteBytes(folder.Os("recorded/sub/deeper_" + Id(1) + ".WAV"), "second");
        WriteBytes(folder.Os("recorded/readme.txt"), "skipped");
        WriteBytes(folder.Os("recorded/intro.mp3"), "skipped");
        // Has a well-formed id that belongs to no text, so it counts as failed, whereas the two
        // files above are skipped without being counted.
        WriteBytes(folder.Os("recorded/missing_99999.mp3"), "no such text");
        options.referenceLanguage = german.GetId().id;
        options.targetLanguage = english.GetId().id;
        options.referenceLanguageName = u"Deutsch";
        // Clears the flag after the setup's own changes, so that the tests can tell what the
        // import does to it.
        game.SetModified(false);
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time that object goes.
    void TearDown() override { fs::current_path(previous); }

    std::string Id(int i) { return std::to_string(texts[i].GetId().id); }
    // An absent entry reads as an empty string, which lets the tests compare with "" for nothing
    // stored.
    std::string Sound(int i, const TQelObjRef& language) {
        return TTextRef(texts[i]).GetLanguageEntry(language.GetId().id).sound.ToWxString().ToUtf8();
    }

    TempFolder folder;
    fs::path previous;
    TQuelvarineGame game;
    // Declared after the game, so these references are destroyed before it.
    TQelObjRef english, german, texts[2];
    SpeechImportOptions options;
};

TEST_F(SpeechImportOnDisk, FilesAreCopiedIntoTheTargetFolderAndTheirPathsStored) {
    options.directory = SpeechImportOptions::ToDirectory;
    options.targetDirectory = u"speech\\english";
    // Without this the file in the subfolder is not found; the next test leaves it off and imports
    // only one.
    options.searchSubfolders = true;
    const SpeechImportResult result = ImportSpeechFiles(game, options, u"recorded");
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.failed, 1); // the text 99999 does not exist
    EXPECT_EQ(Sound(0, english), "speech\\english\\line_" + Id(0) + ".mp3");
    EXPECT_EQ(Sound(1, english), "speech\\english\\deeper_" + Id(1) + ".WAV");
    EXPECT_EQ(ReadBytes(folder.Os("speech/english/line_" + Id(0) + ".mp3")), "first");
    EXPECT_EQ(ReadBytes(folder.Os("speech/english/deeper_" + Id(1) + ".WAV")), "second");
    // The text kept its English words; the second text got an English entry.
    EXPECT_EQ(TTextRef(texts[0]).GetLanguageEntry(english.GetId().id).text.ToWxString().ToUtf8(), "The door");
    // The German entry keeps its forward slashes: an import rewrites only the target language's
    // path.
    EXPECT_EQ(Sound(0, german), "speech/deutsch/door.ogg");
    EXPECT_FALSE(fs::exists(folder.Os("speech/english/readme.txt")));

    // Closing without saving must ask: the import marks the project modified.
    EXPECT_FALSE(game.IsModified());
    // The import itself leaves the flag clear, so a caller has to follow it with this step.
    AnnounceSpeechImport(game, result);
    EXPECT_TRUE(game.IsModified());
}

TEST_F(SpeechImportOnDisk, KeptFilesStayWhereTheyAreAndOutsideSourcesAreRefused) {
    // The default options keep the files in place and do not look into subfolders, so one path is
    // stored and nothing is copied.
    SpeechImportResult result = ImportSpeechFiles(game, options, u"recorded");
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(Sound(0, english), "recorded\\line_" + Id(0) + ".mp3");
    EXPECT_FALSE(fs::exists(folder.Os("speech/english")));

    // Three ways out of the project: a sibling folder, the parent itself and an absolute path.
    for (const char16_t* outside : {u"..\\elsewhere", u"..", u"/tmp"}) {
        result = ImportSpeechFiles(game, options, outside);
        EXPECT_TRUE(result.refusedSource) << wxString(outside).ToUtf8();
        // A refused source is reported by its own flag, not as a number of failed files.
        EXPECT_EQ(result.imported + result.failed, 0);
    }
}

TEST_F(SpeechImportOnDisk, TheReferenceLanguagesFileGivesNameAndFolderAndIsNeverOverwritten) {
    WriteBytes(folder.Os("recorded/sub/" + Id(0) + ".wav"), "english door");
    // Only names that start with the id now count, so the file "deeper_" in the same folder is
    // skipped and does not disturb the numbers below.
    options.idAtBeginning = true;
    options.useFileNameOf = true;
    options.directory = SpeechImportOptions::UseDirectoryOf;
    options.replaceDirectory = u"deutsch";
    options.replaceWith = u"english";
    SpeechImportResult result = ImportSpeechFiles(game, options, u"recorded\\sub");
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(Sound(0, english), "speech\\english\\door.wav");
    EXPECT_EQ(ReadBytes(folder.Os("speech/english/door.wav")), "english door");

    // Without a change the target would be the German file itself: refused, the file intact.
    WriteBytes(folder.Os("recorded/sub/" + Id(0) + ".ogg"), "would overwrite");
    // With no replacement the folder stays speech\deutsch. The .ogg would then land on door.ogg,
    // the reference itself, while the .wav becomes door.wav beside it and is still copied.
    options.replaceDirectory.clear();
    result = ImportSpeechFiles(game, options, u"recorded\\sub");
    EXPECT_EQ(result.imported, 1); // the .wav again, into the German folder as door.wav
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(ReadBytes(folder.Os("speech/deutsch/door.ogg")), "german door");

    // A text without a reference recording fails when the reference is needed.
    WriteBytes(folder.Os("recorded/sub/" + Id(1) + ".ogg"), "no reference");
    result = ImportSpeechFiles(game, options, u"recorded\\sub");
    // The .ogg of the first text is refused again, and the second text adds its own failure.
    EXPECT_GE(result.failed, 2);
    EXPECT_EQ(Sound(1, english), "");
}

// A stranger's project names a recording outside its folder: the files of its texts are not
// copied next to it, out there, nor is the path stored.
TEST_F(SpeechImportOnDisk, AReferenceRecordingOutsideTheProjectGivesNoFolderToCopyInto) {
    TempFolder outside;
    // With this name a relative path can climb out of the project to the second folder; the other
    // reference in the loop names that folder absolutely.
    const std::string leaf = fs::path(outside.Os()).filename().string();
    WriteBytes(folder.Os("recorded/sub/" + Id(0) + ".wav"), "english door");
    options.idAtBeginning = true;
    options.directory = SpeechImportOptions::UseDirectoryOf;
    for (const std::string& reference : {"../" + leaf + "/voice/door.ogg", outside.Os("door.ogg")}) {
        TTextRef(texts[0]).GetOrAddLanguageEntry(german.GetId().id).sound = TUtf8String(reference.c_str());
        const SpeechImportResult result = ImportSpeechFiles(game, options, u"recorded\\sub");
        EXPECT_EQ(result.imported, 0) << reference;
        EXPECT_EQ(result.failed, 1) << reference;
        EXPECT_EQ(Sound(0, english), "") << reference;
    }
    // Empty also means that no "voice" folder was created on the way to the refusal.
    EXPECT_TRUE(fs::is_empty(outside.Os()));
}

// A stranger's project may hold a folder that is a symbolic link out of it: whether that folder
// is the target, the kept folder or the reference recording's, nothing is written out there.
TEST_F(SpeechImportOnDisk, AFolderThatLinksOutOfTheProjectReceivesNoFile) {
    TempFolder outside;
    fs::create_directories(outside.Os("deutsch"));
    WriteBytes(outside.Os("deutsch/door.ogg"), "german door");
    // The source file for the kept-folder case, which is reached through the link as voices\line_
    // and the id.
    WriteBytes(outside.Os("line_" + Id(0) + ".mp3"), "kept");
    fs::create_directory_symlink(outside.Os(), folder.Os("voices"));
    // Collects folders as well as files, so a folder created out there would show too. Sorting is
    // needed because the order of directory iteration is not specified.
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(outside.Os()))
            names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    using O = SpeechImportOptions;
    // In "recorded" two files carry an id at the end, the first text's line and the one for 99999;
    // both fail, the second for want of a text. Behind "voices" there is just the one line, hence
    // 1. Subfolders are not searched here, so the deeper file adds nothing.
    struct Case {
        int32_t directory;
        // The prefix matters for the kept folder: without a new name the file would stay where it
        // is and nothing would need to be written. With "en_" a copy beside it would be needed,
        // and that is what must be refused.
        const char16_t *source, *prefix, *reference;
        int32_t failed;
    } cases[] = {
        {O::ToDirectory, u"recorded", u"", u"speech/deutsch/door.ogg", 2},
        {O::KeepDirectory, u"voices", u"en_", u"speech/deutsch/door.ogg", 1},
        {O::UseDirectoryOf, u"recorded", u"en_", u"voices/deutsch/door.ogg", 2},
    };
    for (const Case& c : cases) {
        options.directory = c.directory;
        // Set in every round but used only by ToDirectory; its "english" does not exist yet and
        // would have to be created behind the link.
        options.targetDirectory = u"voices\\english";
        options.prefix = c.prefix;
        TTextRef(texts[0]).GetOrAddLanguageEntry(german.GetId().id).sound = TUtf8String(c.reference);
        const SpeechImportResult result = ImportSpeechFiles(game, options, c.source);
        EXPECT_EQ(result.imported, 0) << c.directory;
        EXPECT_EQ(result.failed, c.failed) << c.directory;
        // The path must stay out of the text as well, not only the file out of the folder.
        EXPECT_EQ(Sound(0, english), "") << c.directory;
    }
    EXPECT_EQ(listing(), before);
}

} // namespace
