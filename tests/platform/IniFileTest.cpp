// Settings files: value typing, keys and sections, escapes, the saved form, and saves that
// must leave the old file alone when they cannot be written whole.
#include "platform/TIniFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/KilledAtStep.h"
#include "tests/platform/TempFolder.h"

namespace {

TIniFile FromText(const std::string& text, bool textOnly = false) {
    return TIniFile(text.data(), text.size(), textOnly);
}

// Each value once through the file reader and once through the in-memory reader.
TEST(IniFileTest, TypesValuesByTheirText) {
    struct Case {
        const char* value;
        int32_t type;
        const char16_t* text; // what Read answers
    };
    const Case cases[] = {
        {"1", TIniFileEntry::Bool, u"1"},
        {"0", TIniFileEntry::Bool, u"0"},
        {"10", TIniFileEntry::Int, u"10"},
        {"-5", TIniFileEntry::String, u"-5"},
        {"+5", TIniFileEntry::String, u"+5"},
        {"007", TIniFileEntry::String, u"007"},
        {"00.5", TIniFileEntry::String, u"00.5"},
        {"0.5", TIniFileEntry::Float, u"0.5"},
        {"12.25.9", TIniFileEntry::Float, u"12.25"}, // converted up to the second '.'
        {"1e5", TIniFileEntry::String, u"1e5"},
        {" 3", TIniFileEntry::String, u" 3"},
        {"", TIniFileEntry::String, u""},
        {"C:\\\\games\\\\x", TIniFileEntry::String, u"C:\\games\\x"},
        {"\\\\\\\\server\\\\share", TIniFileEntry::String, u"\\\\server\\share"},
        {"a\\\\\\b", TIniFileEntry::String, u"a\\\\b"}, // pairs from the left, no overlap
        {"b=c", TIniFileEntry::String, u"b=c"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string text = std::string("[S]\nk=") + c.value + "\n";
        WriteBytes(folder.Os("t.ini"), text);
        const TIniFile fromFile(folder.Engine("t.ini"));
        const TIniFile fromMemory = FromText(text);
        for (const TIniFile* ini : {&fromFile, &fromMemory}) {
            EXPECT_EQ(ini->GetType(u"S/k"), c.type) << c.value;
            wxString read;
            EXPECT_TRUE(ini->Read(u"S/k", read));
            if (c.type != TIniFileEntry::Float)
                EXPECT_EQ(read, c.text) << c.value;
            else
                EXPECT_TRUE(read.starts_with(c.text)) << c.value;
        }
    }
}

TEST(IniFileTest, TypedQueries) {
    const TIniFile ini = FromText("[S]\none=1\nten=10\nneg=-5\nhalf=0.5\nk=text\nk=7\n");
    int32_t i = -1;
    double d = -1;
    bool b = false;
    EXPECT_TRUE(ini.ReadInt(u"S/one", i));
    EXPECT_EQ(i, 1);
    EXPECT_TRUE(ini.ReadBool(u"S/one", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(ini.ReadFloat(u"S/one", d));
    EXPECT_TRUE(ini.ReadInt(u"S/ten", i));
    EXPECT_EQ(i, 10);
    EXPECT_FALSE(ini.ReadBool(u"S/ten", b));
    i = 99;
    EXPECT_FALSE(ini.ReadInt(u"S/neg", i));
    EXPECT_EQ(i, 99); // untouched
    EXPECT_TRUE(ini.ReadFloat(u"S/half", d));
    EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_TRUE(ini.ReadInt(u"S/k", i)); // the typed read passes over the text entry
    EXPECT_EQ(i, 7);
    wxString text;
    EXPECT_TRUE(ini.Read(u"S/k", text)); // plain Read takes the first entry
    EXPECT_EQ(text, u"text");
    EXPECT_EQ(ini.GetType(u"S/missing"), 0);
    EXPECT_FALSE(ini.Read(u"S/missing", text, u"fallback"));
    EXPECT_EQ(text, u"fallback");
    text = u"kept";
    EXPECT_FALSE(ini.Read(u"s/k", text)); // keys are case-sensitive
    EXPECT_EQ(text, u"kept");
}

TEST(IniFileTest, KeysAndSections) {
    const TIniFile ini =
        FromText("top=1\r\n; comment\r\n[Main]\r\nname = value\r\n[]\r\n[a/b]\r\nc=2\r\njunk\r\n");
    std::vector<wxString> keys;
    for (const TIniFileEntry& e : ini.GetEntries())
        keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<wxString>{u"top", u"Main/name ", u"a/b/c"}));
    wxString value;
    EXPECT_TRUE(ini.Read(u"Main/name ", value));
    EXPECT_EQ(value, u" value");
}

TEST(IniFileTest, TextOnlyKeepsEveryValueAsText) {
    const TIniFile ini = FromText("[S]\nflag=1\nn=10\n", true);
    bool b;
    int32_t i;
    EXPECT_FALSE(ini.ReadBool(u"S/flag", b));
    EXPECT_FALSE(ini.ReadInt(u"S/n", i));
    EXPECT_EQ(ini.GetType(u"S/flag"), TIniFileEntry::String);
}

TEST(IniFileTest, NumbersBeyond32Bits) {
    int32_t i = 0;
    EXPECT_TRUE(FromText("[S]\nn=99999999999\n").ReadInt(u"S/n", i)); // in memory: the digit loop wraps
    EXPECT_EQ(i, std::numeric_limits<int32_t>::min());
    TempFolder folder;
    WriteBytes(folder.Os("t.ini"), "[S]\nn=99999999999\nmax=2147483647\n");
    const TIniFile ini(folder.Engine("t.ini"));
    EXPECT_EQ(ini.GetType(u"S/n"), TIniFileEntry::String); // from a file it stays as written
    EXPECT_TRUE(ini.ReadInt(u"S/max", i));
    EXPECT_EQ(i, 2147483647);
}

class IniFileSaveTest : public ::testing::Test {
protected:
    std::string Saved() { return ReadBytes(folder_.Os("s.ini")); }
    TempFolder folder_;
};

TEST_F(IniFileSaveTest, SavesSortedSectionsWithCrLf) {
    WriteBytes(folder_.Os("s.ini"), "[B]\nx=hello\n; comment\n\n[A]\ny=10\n[B]\nz=0.25\nx=second\ntop=1\n");
    TIniFile ini(folder_.Engine("s.ini"));
    ASSERT_TRUE(ini.Save());
    // Duplicate keys keep their order, so the first one still answers after a reload.
    EXPECT_EQ(Saved(), "[A]\r\ny=10\r\n[B]\r\ntop=1\r\nx=hello\r\nx=second\r\nz=0.25\r\n");
}

TEST_F(IniFileSaveTest, EntriesOutsideSectionsStayOutside) {
    TIniFile ini(folder_.Engine("s.ini"));
    ini.Write(u"Zed/k", u"v");
    ini.WriteInt(u"loose", 3);
    EXPECT_EQ(Saved(), "loose=3\r\n[Zed]\r\nk=v\r\n");
    const TIniFile reread(folder_.Engine("s.ini"));
    EXPECT_EQ(reread.GetType(u"loose"), TIniFileEntry::Int);
    EXPECT_EQ(reread.GetType(u"Zed/k"), TIniFileEntry::String);
}

TEST_F(IniFileSaveTest, WritesRetypeAndRoundTrip) {
    WriteBytes(folder_.Os("s.ini"), "[S]\nn=10\n");
    TIniFile ini(folder_.Engine("s.ini"));
    ini.WriteFloat(u"S/n", 10.0);
    EXPECT_EQ(Saved(), "[S]\r\nn=10.0\r\n");
    EXPECT_EQ(TIniFile(folder_.Engine("s.ini")).GetType(u"S/n"), TIniFileEntry::Float);

    ini.WriteBool(u"S/b", true);
    ini.Write(u"S/lead", u"\\x");
    ini.Write(u"S/inner", u"a\\b");
    ini.Write(u"S/unc", u"\\\\srv\\s");
    ini.Write(u"S/lines", u"one\ntwo\r\n[Evil]");
    EXPECT_EQ(Saved(), "[S]\r\nb=1\r\ninner=a\\\\b\r\nlead=\\\\\\x\r\nlines=one two  "
                       "[Evil]\r\nn=10.0\r\nunc=\\\\\\srv\\\\s\r\n");

    const TIniFile reread(folder_.Engine("s.ini"));
    wxString text;
    reread.Read(u"S/lead", text);
    EXPECT_EQ(text, u"\\\\x"); // a leading backslash comes back as a network path's two
    reread.Read(u"S/inner", text);
    EXPECT_EQ(text, u"a\\b");
    reread.Read(u"S/unc", text);
    EXPECT_EQ(text, u"\\\\srv\\s");
    EXPECT_EQ(reread.GetEntries().size(), 6u); // line breaks did not make new entries
}

TEST_F(IniFileSaveTest, KeepsThePreviousVersionAsBackup) {
    WriteBytes(folder_.Os("s.ini"), "[S]\nv=old\n");
    TIniFile ini(folder_.Engine("s.ini"));
    ini.Write(u"S/v", u"new");
    EXPECT_EQ(Saved(), "[S]\r\nv=new\r\n");
    EXPECT_EQ(ReadBytes(folder_.Os("s.ini.bak")), "[S]\nv=old\n");
    ini.Write(u"S/v", u"newer");
    EXPECT_EQ(ReadBytes(folder_.Os("s.ini.bak")), "[S]\r\nv=new\r\n");
    EXPECT_EQ(std::filesystem::hard_link_count(folder_.Os("s.ini.bak")), 1u); // a copy of its own
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("s.ini.tmp")));

    TIniFile fromMemory = FromText("[S]\nv=1\n");
    EXPECT_FALSE(fromMemory.Save()); // no file name: nothing written anywhere
}

// A file made private stays so through every later save, backup included; any other keeps the
// access it had.
TEST_F(IniFileSaveTest, ASaveKeepsTheFilesAccessAndAPrivateFileStaysPrivate) {
    namespace fs = std::filesystem;
    const auto mode = [&](const char* name) {
        return fs::status(folder_.Os(name)).permissions() & fs::perms::mask;
    };
    WriteBytes(folder_.Os("s.ini"), "[S]\nv=old\n");
    fs::permissions(folder_.Os("s.ini"), fs::perms(0640));
    TIniFile ini(folder_.Engine("s.ini"));
    ini.Write(u"S/v", u"new");
    EXPECT_EQ(mode("s.ini"), fs::perms(0640));
    ini.MakePrivate();
    EXPECT_EQ(mode("s.ini"), fs::perms(0600));
    EXPECT_EQ(mode("s.ini.bak"), fs::perms(0600)) << "the backup holds what the file held";
    for (const char16_t* value : {u"secret", u"another secret"}) {
        ini.Write(u"S/v", value);
        EXPECT_EQ(mode("s.ini"), fs::perms(0600));
        EXPECT_EQ(mode("s.ini.bak"), fs::perms(0600));
    }
}

TEST_F(IniFileSaveTest, FailedSaveLeavesTheOldFiles) {
    WriteBytes(folder_.Os("s.ini"), "[S]\nv=old\n");
    WriteBytes(folder_.Os("s.ini.bak"), "backup");
    TIniFile ini(folder_.Engine("s.ini"));
    {
        FileSizeLimit limit(8); // the temporary file cannot be written whole
        ini.Write(u"S/v", std::u16string(100, u'x'));
    }
    EXPECT_EQ(Saved(), "[S]\nv=old\n");
    EXPECT_EQ(ReadBytes(folder_.Os("s.ini.bak")), "backup");
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("s.ini.tmp")));

    std::filesystem::create_directory(folder_.Os("s.ini.tmp")); // cannot even be created
    LogFileCapture log;
    EXPECT_FALSE(ini.Save());
    EXPECT_TRUE(log.Contains("TIniFile::Save: cannot write " + folder_.Os("s.ini.tmp")));
    EXPECT_EQ(Saved(), "[S]\nv=old\n");
    EXPECT_EQ(ReadBytes(folder_.Os("s.ini.bak")), "backup");
}

// What a program that died between its steps left: the next start takes back the file it
// lost, the new version when its temporary file is whole, else the previous one.
TEST_F(IniFileSaveTest, AFileLostInADeathIsTakenBackFromItsTemporaryOrItsBackup) {
    const struct {
        const char* temporary; // nullptr: none there
        const char* backup;
        const char* expected; // the value of S/v afterwards; "" for none
    } cases[] = {
        {"[S]\r\nv=new\r\n", "[S]\r\nv=old\r\n", "new"}, // between the two renames
        {"[S]\r\nv=ne", "[S]\r\nv=old\r\n", "old"},         // cut while it was written
        {"", "[S]\r\nv=old\r\n", "old"},
        {nullptr, "[S]\r\nv=old\r\n", "old"},
        {"[S]\r\nv=new\r\n", nullptr, "new"},
        {"[S]\r\nv=ne", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.temporary ? c.temporary : "-") + " / " + (c.backup ? c.backup : "-"));
        for (const char* name : {"s.ini", "s.ini.tmp", "s.ini.bak"})
            std::filesystem::remove(folder_.Os(name));
        if (c.temporary) WriteBytes(folder_.Os("s.ini.tmp"), c.temporary);
        if (c.backup) WriteBytes(folder_.Os("s.ini.bak"), c.backup);
        const TIniFile ini(folder_.Engine("s.ini"));
        wxString value;
        ini.Read(u"S/v", value, u"");
        EXPECT_EQ(value, Utf8ToWxString(c.expected));
        EXPECT_EQ(std::filesystem::exists(folder_.Os("s.ini")), *c.expected != 0);
        if (c.backup) {
            EXPECT_EQ(ReadBytes(folder_.Os("s.ini.bak")), c.backup);
        }
    }
    // A file that is there is read as it is, whatever lies beside it.
    WriteBytes(folder_.Os("s.ini"), "[S]\nv=here\n");
    WriteBytes(folder_.Os("s.ini.tmp"), "[S]\nv=new\n");
    wxString value;
    TIniFile(folder_.Engine("s.ini")).Read(u"S/v", value);
    EXPECT_EQ(value, u"here");
}

// The settings of a program killed at any step of a save are all there at its next start.
TEST_F(IniFileSaveTest, EveryKeySurvivesASaveKilledAtEachStep) {
    std::string text = "[Keys]\r\n";
    for (int i = 0; i < 40; ++i)
        text += "k" + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
    for (const FileReplaceStep step : kEveryReplaceStep) {
        SCOPED_TRACE(int(step));
        for (const char* name : {"s.ini", "s.ini.tmp", "s.ini.bak"})
            std::filesystem::remove(folder_.Os(name));
        WriteBytes(folder_.Os("s.ini"), text);
        ASSERT_TRUE(KilledAtStep(step, [&] { TIniFile(folder_.Engine("s.ini")).Write(u"Keys/added", u"yes"); }));
        const TIniFile again(folder_.Engine("s.ini"));
        int32_t value = -1;
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(again.ReadInt(u"Keys/k" + Utf8ToWxString(std::to_string(i)), value)) << i;
            EXPECT_EQ(value, i * 7);
        }
        // The change itself is there once its rename was done.
        wxString added;
        EXPECT_EQ(again.Read(u"Keys/added", added), step == FileReplaceStep::Replaced);
    }
}

TEST(IniFileTest, MovingTakesEntriesAndName) {
    TempFolder folder;
    WriteBytes(folder.Os("m.ini"), "[S]\nk=v\n");
    TIniFile source(folder.Engine("m.ini"));
    TIniFile target = std::move(source);
    EXPECT_EQ(target.GetFileName(), folder.Engine("m.ini"));
    EXPECT_EQ(target.GetType(u"S/k"), TIniFileEntry::String);
}

} // namespace
