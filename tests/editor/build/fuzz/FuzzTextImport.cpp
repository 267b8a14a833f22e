// Fuzz step of the text import: a translator's PO or CSV file read into the small text game (two
// languages, texts with ids 0 to 7), then the game written, so that what the import stored is
// read back by the writer too.
#include "tests/editor/build/fuzz/FuzzTextImport.h"

#include <string>

#include "editor/build/TextImport.h"
#include "files/TXMLStringWriter.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "tests/editor/build/TextTransferFixture.h"
#include "tests/platform/fuzz/FuzzInputFile.h"

void FuzzTextImport(const uint8_t* data, size_t size) {
    if (size < 1) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    const uint8_t choice = data[0];
    static const std::string po = FuzzInputPath("texts.po"), csv = FuzzInputPath("texts.csv");
    const std::string& path = choice & 1 ? po : csv;
    if (WriteFuzzInput(path, data + 1, size - 1)) {
        texttransfer::TextGame texts;
        const TextImportOptions options{(choice & 2) != 0, (choice & 4) != 0, (choice & 8) != 0, (choice & 16) != 0};
        ImportTexts(texts.game, FromOsPath(path), options);
        TXMLStringWriter writer;
        texts.game.WriteProject(writer, nullptr, true);
    }
    SetLogLevel(level);
}
