// TextRowLayout: breaking one row, the whole text, or only what an edit reached.
#include "gui/widgets/TextRowLayout.h"

#include <algorithm>
#include <cstring>

#include "gui/core/GuiFont.h"
#include "gui/widgets/Utf8Text.h"

TextRowLayout::Scan TextRowLayout::ScanRow(const std::string& text, uint64_t q) const {
    const size_t size = text.size();
    size_t end = q;
    size_t lastCharacter = q;
    size_t lastBreak = size;
    int32_t width = 0;
    const bool wrap = breaking.wordWrap;
    if (!wrap) {
        const void* feed = std::memchr(text.data() + end, '\n', size - end);
        end = feed ? size_t(static_cast<const char*>(feed) - text.data()) : size;
    }
    while (wrap && end < size && text[end] != '\n') {
        if (end > q && width >= breaking.available) break;
        if (text[end] == ' ' || text[end] == '\t') lastBreak = end;
        const size_t length = std::min(size - end, size_t(Utf8SequenceLength(static_cast<uint8_t>(text[end]))));
        width += breaking.font ? breaking.font->GetTextWidth(std::string_view(text).substr(end, length)) : 0;
        lastCharacter = end;
        end += length;
    }
    Scan scan;
    scan.examinedEnd = end + 1;
    if (wrap && width > breaking.available) {
        if (lastBreak != size && lastBreak > q)
            end = lastBreak;
        else if (lastCharacter > q)
            end = lastCharacter;
    }
    scan.endsLine = end == size || text[end] == '\n';
    if (end < size && (text[end] == ' ' || text[end] == '\t' || text[end] == '\n')) ++end;
    scan.end = end;
    return scan;
}

bool TextRowLayout::Push(uint64_t start, const Scan& scan) {
    const int32_t rowIndex = int32_t(rows.size());
    rows.push_back({start, scan.end - start, int32_t(lines.size())});
    examinedEnds.push_back(std::max(scan.examinedEnd, examinedEnds.empty() ? 0 : examinedEnds.back()));
    endsLine.push_back(scan.endsLine);
    if (scan.endsLine) {
        lines.push_back({lineStart, scan.end - lineStart, 0, false});
        lastRowOfLine.push_back(rowIndex);
        lineStart = scan.end;
    }
    return rows.size() <= TextBox::kMaxRows;
}

void TextRowLayout::BreakAll(const std::string& text) {
    rows.clear();
    lines.clear();
    lastRowOfLine.clear();
    examinedEnds.clear();
    endsLine.clear();
    lineStart = 0;
    capped = false;
    for (uint64_t q = 0; q < text.size();) {
        const Scan scan = ScanRow(text, q);
        if (!Push(q, scan)) {
            capped = true;
            break;
        }
        q = scan.end;
    }
}

void TextRowLayout::BreakChanged(const std::string& text) {
    const uint64_t oldSize = laidOut.size(), newSize = text.size();
    const uint64_t shorter = std::min(oldSize, newSize);
    // Whole blocks by memcmp first: re-flows of an unchanged text are common.
    constexpr uint64_t kBlock = 64;
    uint64_t prefix = 0;
    while (prefix + kBlock <= shorter && std::memcmp(laidOut.data() + prefix, text.data() + prefix, kBlock) == 0)
        prefix += kBlock;
    while (prefix < shorter && laidOut[prefix] == text[prefix])
        ++prefix;
    if (prefix == oldSize && prefix == newSize) return;
    uint64_t suffix = 0;
    while (suffix + kBlock <= shorter - prefix &&
           std::memcmp(laidOut.data() + oldSize - suffix - kBlock, text.data() + newSize - suffix - kBlock, kBlock) == 0)
        suffix += kBlock;
    while (suffix < shorter - prefix && laidOut[oldSize - 1 - suffix] == text[newSize - 1 - suffix])
        ++suffix;

    // Rows whose breaking looked only at bytes before the change stay as they are.
    const size_t kept = size_t(std::upper_bound(examinedEnds.begin(), examinedEnds.end(), prefix) - examinedEnds.begin());
    // Past the row cap nothing is laid out: an edit there changes no row.
    const bool wasCapped = capped;
    if (wasCapped && kept == rows.size()) return;
    capped = false;
    const uint64_t restart = kept < rows.size() ? rows[kept].start
                             : kept == 0     ? 0
                                             : rows[kept - 1].start + rows[kept - 1].length;
    std::vector<TextBox::Row>& oldRows = tailRows;
    std::vector<uint64_t>& oldExamined = tailExaminedEnds;
    std::vector<uint8_t>& oldEndsLine = tailEndsLine;
    oldRows.assign(rows.begin() + std::ptrdiff_t(kept), rows.end());
    oldExamined.assign(examinedEnds.begin() + std::ptrdiff_t(kept), examinedEnds.end());
    oldEndsLine.assign(endsLine.begin() + std::ptrdiff_t(kept), endsLine.end());
    const size_t keptLines = kept == 0 ? 0 : size_t(rows[kept - 1].line) + (endsLine[kept - 1] ? 1 : 0);
    rows.resize(kept);
    examinedEnds.resize(kept);
    endsLine.resize(kept);
    lines.resize(keptLines);
    lastRowOfLine.resize(keptLines);
    lineStart = lines.empty() ? 0 : lines.back().start + lines.back().length;

    // Once a new row starts where an old one did inside the unchanged end, the old rows follow.
    const int64_t shift = int64_t(newSize) - int64_t(oldSize);
    size_t old = 0;
    for (uint64_t q = restart; q < newSize;) {
        if (q >= newSize - suffix) {
            const uint64_t oldStart = uint64_t(int64_t(q) - shift);
            while (old < oldRows.size() && oldRows[old].start < oldStart)
                ++old;
            if (old < oldRows.size() && oldRows[old].start == oldStart) {
                for (; old < oldRows.size(); ++old) {
                    const TextBox::Row& row = oldRows[old];
                    const Scan scan{uint64_t(int64_t(row.start + row.length) + shift),
                                    uint64_t(int64_t(oldExamined[old]) + shift), oldEndsLine[old] != 0};
                    if (!Push(uint64_t(int64_t(row.start) + shift), scan)) {
                        capped = true;
                        return;
                    }
                }
                // Old rows that stopped at the cap are followed by rows not laid out before.
                if (!wasCapped) return;
                q = rows.back().start + rows.back().length;
                continue;
            }
        }
        const Scan scan = ScanRow(text, q);
        if (!Push(q, scan)) {
            capped = true;
            return;
        }
        q = scan.end;
    }
}

void TextRowLayout::Update(const std::string& text, const Breaking& newBreaking) {
    const bool reuse = valid && newBreaking == breaking;
    breaking = newBreaking;
    if (reuse)
        BreakChanged(text);
    else
        BreakAll(text);
    laidOut = text;
    valid = true;
}
