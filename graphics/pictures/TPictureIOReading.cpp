// The reading side of the picture object: header and data through the chosen reader, the
// size-only checks and decoding from memory.
#include <memory>
#include <utility>

#include "files/TFile.h"
#include "files/TStopWatch.h"
#include "graphics/pictures/PictureFormatChoice.h"
#include "graphics/pictures/ProfilerSections.h"
#include "graphics/pictures/TPictureFormat.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

// Opens the picture's file, lets the reader chosen for it report the size, and decodes the image
// into this picture. The order is fixed: ReadHeader stores the size through ApplySize,
// AllocatePixels follows, then ReadImage. ReadFile runs all of it with a local file and reader,
// while OpenForPreload and ReadData split it and keep both in openFile_ and reader_ between the
// calls. CheckSize and ReadSizeOf stop after the header.
void TPictureIO::ApplySize(const TPictureFormat& reader, int32_t width, int32_t height) {
    SetAlphaFlag(true);
    // Only SVG sizes follow the scale factor, and the result is truncated: 33 x 50 at 1.5 becomes
    // 49 x 75.
    if (reader.GetFormatId() == TPictureFormat::kSVG && scale_ != 1.0f) {
        width = int32_t(float(width) * scale_);
        height = int32_t(float(height) * scale_);
    }
    SetSize(width, height);
}

// Leaves closing to the caller on success and failure alike. The reader is still null when the
// file did not open, so callers test it before Close.
bool TPictureIO::ReadHeader(TFile& file, std::unique_ptr<TPictureFormat>& reader) {
    const wxString path = GetPath();
    if (!file.Open(path)) return false;
    if (!CreatePictureFormat(file, reader, ExtractExtension(path))) return false;
    int32_t width = 0, height = 0;
    if (!reader->ReadHeader(file, width, height)) return false;
    ApplySize(*reader, width, height);
    return true;
}

bool TPictureIO::ReadFile() {
    if (GetPathRef().HasText())
        QEL_LOG(LOG_DEBUG, u"loading image '%s'", ToShownPath(GetPathRef().ToWxString()));
    TFile file;
    std::unique_ptr<TPictureFormat> reader;
    bool ok = false;
    if (!ReadHeader(file, reader)) {
        QEL_LOG(LOG_WARNING, u"Error reading header from image %s", ExtractFileName(GetPath()));
    } else if (AllocatePixels(true)) {
        ok = reader->ReadImage(file, *this);
        if (!ok) {
            reader->Close();
            QEL_LOG(LOG_WARNING, u"Error reading data from image %s", ExtractFileName(GetPath()));
        }
    }
    if (reader) reader->Close();
    file.Close();
    return ok;
}

bool TPictureIO::CheckSize() {
    if (GetWidth() != 0 || !GetPathRef().HasText() || failed_) return true;
    TStopWatch watch;
    TFile file;
    std::unique_ptr<TPictureFormat> reader;
    ReadHeader(file, reader);
    if (reader) reader->Close();
    // Width 0 stands for an unknown size. The flag keeps a file without a readable header from
    // being opened again on the next check.
    if (GetWidth() == 0) failed_ = true;
    QEL_LOG(LOG_DEBUG, u"size valid '%s', %dms", GetPathRef().ToWxString(), int32_t(watch.Time()));
    return true;
}

bool TPictureIO::LoadFromMemory(std::unique_ptr<TPictureFormat> reader, const uint8_t* data, int32_t size) {
    if (!reader) return false;
    int32_t width = 0, height = 0;
    bool ok = false;
    if (reader->ReadHeaderFromMemory(data, size, width, height)) {
        ApplySize(*reader, width, height);
        if (AllocatePixels(true)) {
            // No bytes are passed here: the reader works from what it was given in the header
            // call, so the two calls must go to the same reader.
            if (reader->ReadImageFromMemory(*this)) {
                CreateTexture(false);
                ok = true;
            } else {
                reader->Close();
                QEL_LOG(LOG_WARNING, u"Error reading data from image %s", ExtractFileName(GetPath()));
            }
        }
    }
    reader->Close();
    return ok;
}

bool TPictureIO::ReadSizeOf(TPictureIO& other) {
    SetPath(other.GetPathRef());
    TFile file;
    std::unique_ptr<TPictureFormat> reader;
    const bool ok = ReadHeader(file, reader);
    if (reader) reader->Close();
    // This picture serves as scratch space: its own path and size are overwritten, while the other
    // one changes only when the header was read.
    if (ok) other.SetSize(GetWidth(), GetHeight());
    return ok;
}

void TPictureIO::TakeEnginePathForm() {
    // Builds the text as OpenForPreload does, so that the comparison there finds it equal and
    // skips SetPath.
    TUtf8String text(GetPath());
    if (!(GetPathRef() == text)) SetPath(std::move(text));
}

std::pair<int32_t, int32_t> TPictureIO::OpenForPreload(const wxString& path) {
    // The preloader passes the picture's own path while the main thread may read it: rewriting
    // the same text would free the buffer under that reader.
    TUtf8String text(path);
    if (!(GetPathRef() == text)) SetPath(std::move(text));
    if (failed_ || path.empty()) return {-1, -1};
    // Already open from an earlier call: answer from the stored size and keep the reader.
    if (openFile_) return {GetWidth(), GetHeight()};
    openFile_ = std::make_unique<TFile>();
    if (GetPathRef().HasText())
        QEL_LOG(LOG_DEBUG, u"loading image '%s'", ToShownPath(GetPathRef().ToWxString()));
    if (ReadHeader(*openFile_, reader_)) return {GetWidth(), GetHeight()};
    CloseReader();
    failed_ = true;
    EnterPictureList();
    return {-1, -1};
}

bool TPictureIO::ReadData(int32_t profilerSlot) {
    ProfilerBeginSection(PROFILE_PICTURES, GetPathRef().CStr(), profilerSlot);
    bool ok = false;
    // Without a successful OpenForPreload both pointers are null and the result is false. File and
    // reader are gone afterwards either way, so another read needs a new open.
    if (reader_ && openFile_ && AllocatePixels(true)) {
        ok = reader_->ReadImage(*openFile_, *this);
        if (!ok) {
            reader_->Close();
            QEL_LOG(LOG_WARNING, u"Error reading data from image %s", ExtractFileName(GetPath()));
        }
    }
    CloseReader();
    ProfilerEndSection(PROFILE_PICTURES, profilerSlot);
    return ok;
}

void TPictureIO::CloseReader() {
    // The reader closes while its file still exists. A second call finds null pointers and does
    // nothing.
    if (reader_) reader_->Close();
    reader_.reset();
    openFile_.reset();
}
