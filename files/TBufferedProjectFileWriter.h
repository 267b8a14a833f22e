// TBufferedProjectFileWriter: a project-file writer whose output stays in a memory buffer,
// where the caller takes it after Finish (savegame bodies, text in memory).
#pragma once

#include "files/TMemoryBuffer.h"
#include "platform/wxString.h"

class TBufferedProjectFileWriter {
public:
    virtual const TMemoryBuffer& GetOutputBuffer() const = 0;
    virtual TMemoryBuffer& GetOutputBuffer() = 0;
    virtual const wxString& GetWriterFileName() const = 0;

protected:
    ~TBufferedProjectFileWriter() = default;
};
