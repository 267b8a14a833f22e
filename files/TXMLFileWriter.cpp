// Writing XML text into a file, enciphered when the file is marked so.
#include "files/TXMLFileWriter.h"

TXMLFileWriter::TXMLFileWriter(const wxString& path) {
    OpenWrite(path);
}

bool TXMLFileWriter::WriteOut() {
    TMemoryBuffer& buffer = Buffer();
    if (IsEnciphered()) buffer.Encrypt(GetPassword(), &keyPosition);
    // A failure is remembered across pieces, so Finish reports false even when only an earlier
    // flush failed.
    if (!WriteBuffer(buffer, false)) writeFailed = true;
    buffer.Clear();
    return !writeFailed;
}

void TXMLFileWriter::BeginElementByNameFlushing(const char* name) {
    // The flush comes between elements, before the new start tag enters the buffer.
    if (IsOpened() && Buffer().GetSize() > kFlushSize) WriteOut();
    BeginElementByName(name);
}

bool TXMLFileWriter::Finish() {
    if (!IsOpened()) {
        Buffer().Free();
        return false;
    }
    bool ok = WriteOut();
    // Close stands first so that it runs even after a failed write.
    ok = Close() && ok;
    Buffer().Free();
    return ok;
}
