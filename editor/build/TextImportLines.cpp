/*
 * Turns a file into lines through one byte buffer, pending, in which start marks the first byte
 * not yet given out. Open reads enough to recognise a byte order mark and sets the encoding; Next
 * then hands over to the matching line reader, which calls Fill when the buffer runs short. A
 * refusal is final: every later Next returns false. Open does not reset this state, so each object
 * reads one file.
 */
#include "editor/build/TextImportLines.h"

#include <algorithm>

#include "platform/MessageLog.h"
#include "platform/ShownPath.h"

namespace {

// 65536 bytes a read; the buffer holds the unfinished line plus about one chunk.
constexpr uint32_t kTextImportLinesReadChunk = 1u << 16;

} // namespace

bool TextImportLines::Open(const wxString& name) {
    path = name;
    if (!file.OpenMode(name, 1)) {
        LogPrintf(LOG_ERROR, u"Failed to open file %s", ToShownPath(name));
        return false;
    }
    // One read may bring fewer than the three bytes of the longest mark, so this repeats until
    // they are there or the file ends.
    while (pending.size() < 3 && Fill()) {
    }
    if (pending.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        start = 3;
    } else if (pending.compare(0, 2, "\xFF\xFE") == 0) {
        encoding = Encoding::Utf16Little;
        start = 2;
    } else if (pending.compare(0, 2, "\xFE\xFF") == 0) {
        encoding = Encoding::Utf16Big;
        start = 2;
    }
    return true;
}

bool TextImportLines::Fill() {
    if (atEnd) return false;
    // What was given out goes before more comes.
    pending.erase(0, start);
    start = 0;
    const size_t had = pending.size();
    // Makes room for a full chunk, reads behind the bytes still waiting, then cuts off what the
    // read did not fill.
    pending.resize(had + kTextImportLinesReadChunk);
    const uint32_t got = file.Read(pending.data() + had, kTextImportLinesReadChunk);
    pending.resize(had + got);
    if (got == 0) atEnd = true;
    return got > 0;
}

void TextImportLines::Refuse(const char16_t* reason) {
    refused = true;
    LogPrintf(LOG_ERROR, u"The file %s is not imported: %s (line %d).", ToShownPath(path), wxString(reason),
              lineNumber);
}

bool TextImportLines::Next(wxString& line) {
    if (refused) return false;
    const bool taken = encoding == Encoding::Utf8 ? TakeUtf8Line(line) : TakeUtf16Line(line);
    if (!taken || refused) return false;
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    return true;
}

bool TextImportLines::TakeUtf8Line(wxString& line) {
    // Remembers how far the search for a line feed has come, so a long line is not searched from
    // its start after each chunk.
    size_t searched = start;
    for (;;) {
        const size_t end = pending.find('\n', searched);
        const size_t stop = end == std::string::npos ? pending.size() : end;
        const bool whole = end != std::string::npos || atEnd;
        // Tested before the line is known to be whole, so a file without line feeds is refused
        // near the limit instead of being read into memory entirely.
        if (stop - start > kMaxImportLineBytes) {
            ++lineNumber;
            Refuse(u"a line is longer than 16 MB");
            return false;
        }
        if (whole) {
            // \"abc\" with a line feed gives one line, not an empty second one.
            if (stop == start && end == std::string::npos) return false; // nothing after the last line feed
            ++lineNumber;
            const std::string_view bytes(pending.data() + start, stop - start);
            if (bytes.find('\0') != std::string_view::npos) {
                Refuse(u"it holds a zero byte, as no text file does");
                return false;
            }
            line = Utf8ToWxString(std::string(bytes));
            start = end == std::string::npos ? pending.size() : end + 1;
            return true;
        }
        searched = stop;
        // Fill moves the unread bytes to the front, so the position is kept relative to start:
        // with start 100 and searched 300, the search goes on at 200.
        const size_t offset = searched - start;
        Fill();
        searched = start + offset;
    }
}

bool TextImportLines::TakeUtf16Line(wxString& line) {
    const bool little = encoding == Encoding::Utf16Little;
    line.clear();
    for (;;) {
        // Needs both bytes of a unit; a single one left over waits in pending for its partner from
        // the next chunk.
        for (; start + 1 < pending.size(); start += 2) {
            const auto low = uint8_t(pending[start + (little ? 0 : 1)]);
            const auto high = uint8_t(pending[start + (little ? 1 : 0)]);
            const char16_t unit = char16_t(low | high << 8);
            if (unit == u'\n') {
                start += 2;
                ++lineNumber;
                return true;
            }
            if (unit == 0 || line.size() * 2 >= kMaxImportLineBytes) {
                ++lineNumber;
                Refuse(unit == 0 ? u"it holds a zero character, as no text file does" : u"a line is longer than 16 MB");
                return false;
            }
            line += unit;
        }
        if (!Fill()) {
            // A last line without its line feed; an odd byte at the end is no character.
            if (line.empty()) return false;
            ++lineNumber;
            return true;
        }
    }
}
