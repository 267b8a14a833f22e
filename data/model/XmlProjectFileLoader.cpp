// The chunked compressed stream and the process-wide XML text of project loads.
#include "data/model/XmlProjectFileLoader.h"

#include <algorithm>

#include <rapidxml/rapidxml.hpp>
#include <zlib.h>

#include "data/model/TLoadObserver.h"
#include "data/model/TQuelvarine.h"
#include "data/model/XmlProjectReader.h"
#include "files/PasswordTransform.h"
#include "files/TFile.h"
#include "files/TQedFile.h"
#include "files/TXmlPullParser.h"
#include "platform/MessageLog.h"

namespace {

// One XML load at a time: the first pass leaves the text here for the second, which parses
// it again. Parsing does not change it.
struct SharedText {
    XmlText bytes;
    // Where the document starts, past a byte order mark.
    size_t start = 0;

    const char* Document() const { return bytes.data() + start; }
    // The terminating zero.
    const char* End() const { return bytes.data() + bytes.size() - 1; }
    void Clear() {
        bytes.clear();
        bytes.shrink_to_fit();
        start = 0;
    }
};
SharedText& SharedXmlText() {
    static SharedText text;
    return text;
}

// A syntax error, with a little of the text around it, which shows where it is.
void LogCorruptText(const XmlText& text, const rapidxml::parse_error& error) {
    const ptrdiff_t position = error.where<char>() - text.data();
    const ptrdiff_t from = std::max<ptrdiff_t>(0, position - 8);
    const ptrdiff_t to = std::min<ptrdiff_t>(static_cast<ptrdiff_t>(text.size()) - 1, from + 40);
    wxString context;
    if (to > from) context.AssignUtf8(text.data() + from, static_cast<int>(to - from));
    QEL_LOG(LOG_ERROR, u"Failed to read buffer of project file. File is corrupt. Error: %s Position: %d %s",
            Utf8CStringToWxString(error.what()), static_cast<int32_t>(position), context);
}

uint32_t BigEndian32(const uint8_t* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

// Up to count bytes; fewer only at the end of the file.
uint32_t ReadFully(TQedFile& file, void* destination, uint32_t count) {
    uint32_t done = 0;
    while (done < count) {
        const uint32_t got = file.Read(static_cast<uint8_t*>(destination) + done, count - done);
        if (got == 0) break;
        done += got;
    }
    return done;
}

bool ReadWhole(TQedFile& file, const wxString& password, XmlText& text) {
    const int64_t length = file.GetLength() - file.GetPosition();
    if (length < 0 || uint64_t(length) > kMaxProjectTextSize) {
        QEL_LOG(LOG_ERROR, u"Failed to read buffer of project file. File is too large.");
        return false;
    }
    // Room for the terminating zero too, so that it does not move the whole text.
    text.reserve(static_cast<size_t>(length) + 1);
    text.resize(static_cast<size_t>(length));
    for (int64_t done = 0; done < length;) {
        const uint32_t ask = static_cast<uint32_t>(std::min<int64_t>(TFile::kPieceSize, length - done));
        const uint32_t got = ReadFully(file, text.data() + done, ask);
        done += got;
        if (got < ask) {
            text.resize(static_cast<size_t>(done));
            break;
        }
    }
    if (file.IsEnciphered()) {
        const TPasswordKey key(password);
        if (!key.IsEmpty()) key.Apply(reinterpret_cast<uint8_t*>(text.data()), text.size(), 0);
    }
    return true;
}

} // namespace

bool ReadChunkedStream(TQedFile& file, const wxString& password, XmlText& text) {
    const TPasswordKey key(password);
    std::vector<uint8_t> stored;
    while (true) {
        uint8_t header[8];
        const uint32_t got = ReadFully(file, header, sizeof header);
        if (got == 0) return true;
        if (got < sizeof header) {
            QEL_LOG(LOG_ERROR, u"Invalid chunk, file is corrupt.");
            return false;
        }
        const uint32_t rawSize = BigEndian32(header);
        const uint32_t storedSize = BigEndian32(header + 4);
        if (rawSize == 0xFFEEFFEEu) return true;
        // The file layer's limit: every piece the writer makes, however little it
        // compresses, stays within it.
        if (storedSize > TFile::MaxStoredChunkSize()) {
            QEL_LOG(LOG_ERROR,
                    u"Invalid chunk size, compressed chunk size is %d, maximum chunk size is %d. File is "
                    u"corrupt.",
                    static_cast<int32_t>(storedSize), static_cast<int32_t>(TFile::MaxStoredChunkSize()));
            return false;
        }
        // The writer cuts pieces of at most this size; a larger one is a forged header.
        if (rawSize > TFile::kPieceSize || text.size() + rawSize > kMaxProjectTextSize) {
            QEL_LOG(LOG_ERROR, u"Invalid chunk size, raw chunk size is %d. File is corrupt.",
                    static_cast<int32_t>(rawSize));
            return false;
        }
        stored.resize(storedSize);
        const uint32_t read = ReadFully(file, stored.data(), storedSize);
        if (read < storedSize) {
            QEL_LOG(LOG_ERROR,
                    u"Invalid chunk size, expected chunk size is %d, read chunk size is %d. File is corrupt.",
                    static_cast<int32_t>(storedSize), static_cast<int32_t>(read));
            return false;
        }
        if (file.IsEnciphered() && !key.IsEmpty()) key.Apply(stored.data(), stored.size(), 0);
        const size_t start = text.size();
        text.resize(start + rawSize);
        uLongf produced = rawSize;
        if (uncompress(reinterpret_cast<Bytef*>(text.data() + start), &produced, stored.data(), storedSize) !=
                Z_OK ||
            produced != rawSize) {
            QEL_LOG(LOG_ERROR, u"Failed to uncompress buffer of project file. File is corrupt.");
            return false;
        }
    }
}

bool DecodeXmlProjectFile(TQedFile& file, const wxString& password) {
    SharedText& shared = SharedXmlText();
    shared.Clear();
    XmlText& text = shared.bytes;
    if (!(file.IsChunked() ? ReadChunkedStream(file, password, text) : ReadWhole(file, password, text))) {
        shared.Clear();
        return false;
    }
    text.push_back('\0');
    if (text.size() >= 4 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        shared.start = 3;
    // The text is parsed as it is read; only what comes before the first element is looked at
    // here, so that a file without one fails before any reading.
    bool empty = true;
    try {
        empty = !TXmlPullParser(shared.Document(), shared.End()).NextChild();
    } catch (const rapidxml::parse_error& error) {
        LogCorruptText(text, error);
        shared.Clear();
        return false;
    }
    if (empty) {
        QEL_LOG(LOG_ERROR, u"Failed to read buffer of project file. File is empty.");
        shared.Clear();
        return false;
    }
    return true;
}

bool ReadDecodedXmlProject(TQuelvarine& project, bool savegame, int32_t rootId, int32_t pass,
                           int32_t* outVersion, TLoadObserver* observer, EventHandler* handler) {
    const SharedText& shared = SharedXmlText();
    if (shared.bytes.empty()) {
        QEL_LOG(LOG_ERROR, u"Failed to read buffer of project file. File is empty.");
        return false;
    }
    XmlReadContext context;
    context.project = &project;
    context.savegame = savegame;
    context.rootId = rootId;
    context.pass = pass;
    context.outVersion = outVersion;
    context.handler = handler;
    if (observer) observer->OnLoadStarting();
    try {
        ReadXmlText(shared.Document(), shared.End(), context);
    } catch (const rapidxml::parse_error& error) {
        LogCorruptText(shared.bytes, error);
        return false;
    }
    return !context.error;
}

void ReleaseXmlProjectFile() {
    SharedXmlText().Clear();
}

bool LoadXmlProjectFile(TQuelvarine& project, TQedFile& file, const wxString& password, int32_t rootId,
                        int32_t pass, int32_t* outVersion, TLoadObserver* observer, EventHandler* handler) {
    if (pass != 1 && !DecodeXmlProjectFile(file, password)) return false;
    // A second pass fails on the reader's errors too: taken as a success it would start a
    // game without the tables it could not read.
    const bool ok =
        ReadDecodedXmlProject(project, file.IsSaveGameMode(), rootId, pass, outVersion, observer, handler);
    if (pass == 0 && ok) return ok;
    ReleaseXmlProjectFile();
    return ok;
}
