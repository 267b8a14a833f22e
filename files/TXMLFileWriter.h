// TXMLFileWriter: an XML writer whose text goes into a file, written out whole by Finish
// (or in pieces by the flushing element start of large editor files).
#pragma once

#include <cstdint>

#include "files/TXMLWriter.h"

class TXMLFileWriter : public TXMLWriter {
public:
    // Above this the flushing element start writes the buffer out first.
    static constexpr uint64_t kFlushSize = 2u << 20;

    // Creates or truncates the file; the caller checks IsOpened.
    explicit TXMLFileWriter(const wxString& path);

    // Writes the buffer and closes the file; false when the file is not open or any byte or
    // the close failed.
    bool Finish() override;
    void BeginElementByNameFlushing(const char* name);

private:
    bool WriteOut();

    uint64_t keyPosition = 0;
    bool writeFailed = false;
};
