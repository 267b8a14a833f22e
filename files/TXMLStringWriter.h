// TXMLStringWriter: an XML writer that keeps its text in memory; Finish compresses and
// enciphers it when its flags ask for that. Also the target of binary savegame bodies.
#pragma once

#include "files/TBufferedProjectFileWriter.h"
#include "files/TXMLWriter.h"

class TXMLStringWriter : public TXMLWriter, public TBufferedProjectFileWriter {
public:
    TXMLStringWriter() = default;

    bool Finish() override;
    const TMemoryBuffer& GetOutputBuffer() const override { return Buffer(); }
    TMemoryBuffer& GetOutputBuffer() override { return Buffer(); }
    const wxString& GetWriterFileName() const override { return GetPathRef(); }
};
