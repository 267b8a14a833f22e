// The "-dec" mode prints the state that a savegame file holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../platform/TempFolder.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TXMLStringWriter.h"
#include "player/startup/SavegameDecoding.h"
#include "runtime/control/SavegameDecoder.h"

namespace {

// Captures the output in a temporary file, since the decoder writes to a FILE*. The exit code
// comes back through code, and a run that prints nothing yields an empty string.
std::string Printed(const wxString& path, int& code) {
    FILE* out = std::tmpfile();
    code = PrintDecodedSavegame(path, u"pw", out);
    // The write position after printing is the output's length, so it has to be read before the
    // rewind resets it to 0.
    std::string text(size_t(std::ftell(out)), '\0');
    std::rewind(out);
    // Shrinks the text to what was really read, so a short read leaves no trailing zero bytes.
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    return text;
}

TEST(SavegameDecoding, PrintsTheSavedStateAsXml) {
    TempFolder folder;
    TQuelvarineGame game;
    TQelObjRef coins = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    coins.SetInt(XmlId::ValueInt, 42, 2);
    game.CreateObject(TableId::ActiveTexts, TQelObjRef(), -1, false).SetName(TUtf8String("line"));
    TXMLStringWriter body;
    ASSERT_TRUE(game.SaveToWriter(body));
    TComposedFile container;
    container.InitWriterKind(-1, TComposedFile::KindSavegame, true);
    wxString member;
    container.AddData(&body.GetOutputBuffer(), u"qtp_savedata", member, 0);
    // The password must equal the one Printed passes to the decoder.
    ASSERT_TRUE(container.Write(true, folder.Engine("savegame01.dat"), u"pw", nullptr, nullptr, nullptr));

    int code = -1;
    const std::string xml = Printed(folder.Engine("savegame01.dat"), code);
    EXPECT_EQ(code, 0);
    // Searching backwards from position 0 can only match at the very start, so 0 means the output
    // begins with the XML declaration.
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    EXPECT_NE(xml.find("ValueInt=\"42\""), std::string::npos);
    EXPECT_NE(xml.find("<ActiveText name=\"line\""), std::string::npos);

    // Keeps just the first 30 bytes: a file that exists but is cut short must give code 1 and no
    // partial output, like the absent one below.
    WriteBytes(folder.Os("savegame02.dat"), ReadBytes(folder.Os("savegame01.dat")).substr(0, 30));
    EXPECT_EQ(Printed(folder.Engine("savegame02.dat"), code), "");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Printed(folder.Engine("absent.dat"), code), "");
    EXPECT_EQ(code, 1);
}

} // namespace
