// Finishing XML text kept in memory.
#include "files/TXMLStringWriter.h"

bool TXMLStringWriter::Finish() {
    if (IsCompressed() && !Buffer().Compress()) return false;
    if (IsEnciphered()) Buffer().Encrypt(GetPassword());
    return true;
}
