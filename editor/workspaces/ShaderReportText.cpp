// Report cutting and colour tags, with PCRE2 as the patterns were written for it.
#include "editor/workspaces/ShaderReportText.h"

// Has to stand before the include: pcre2.h uses it to map the unsuffixed names, such as
// pcre2_compile, to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace {

constexpr size_t kReportHead = 29;
constexpr size_t kReportTail = 5;

using ReportPattern = std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)>;

ReportPattern CompileReportPattern(const char* pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    return ReportPattern(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                       PCRE2_UTF, &error, &offset, nullptr),
                         &pcre2_code_free);
}

// Calls found(match start, match end, match data) for every match, left to right, and
// returns where the last one ended. Reports are not checked UTF-8, so bad bytes stop the scan.
size_t ForEachReportMatch(const pcre2_code* pattern, const std::string& text,
                          const std::function<void(size_t, size_t, PCRE2_SIZE*)>& found) {
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(pattern, nullptr), &pcre2_match_data_free);
    size_t at = 0;
    while (at <= text.size()) {
        const int matched = pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), at,
                                        0, data.get(), nullptr);
        // Negative covers errors as well as no match. The callers append everything after their
        // last match themselves, so a scan that stops early loses no text.
        if (matched < 0) break;
        PCRE2_SIZE* slots = pcre2_get_ovector_pointer(data.get());
        found(slots[0], slots[1], slots);
        // An empty match would be found at the same place forever, so the scan then moves on by
        // one unit.
        at = slots[1] > slots[0] ? slots[1] : slots[1] + 1;
    }
    return at;
}

// The tag pattern lets only hex digits through, so stoul has a number to read. "ff8000" gives
// 0x0080ff, "f" is filled up to "f00000" and gives 0x0000f0, and no digits give black.
uint32_t ReportTagColour(const std::string& digits) {
    std::string six = digits.substr(0, 6);
    six.resize(6, '0');
    const uint32_t rgb = uint32_t(std::stoul(six, nullptr, 16));
    // Red goes to the low byte, blue to the high one.
    return (rgb >> 16 & 0xff) | (rgb & 0xff00) | (rgb & 0xff) << 16;
}

} // namespace

std::string CutShaderReport(const std::string& report) {
    if (report.size() < kReportHead) return report;
    // The tail is cut only from 34 characters up, so the subtraction below can't wrap: 33
    // characters keep 4, 34 keep none, 40 keep 6.
    const size_t tail = report.size() > kReportHead + 4 ? kReportTail : 0;
    return report.substr(kReportHead, report.size() - kReportHead - tail);
}

std::string RemoveReportComments(const std::string& report) {
    static const ReportPattern comment = CompileReportPattern(R"(<\!\-\-[^-]*\-\->)");
    std::string kept;
    size_t copied = 0;
    ForEachReportMatch(comment.get(), report, [&](size_t start, size_t end, PCRE2_SIZE*) {
        kept.append(report, copied, start - copied);
        copied = end;
    });
    kept.append(report, copied, std::string::npos);
    return kept;
}

ColouredReport ParseColouredReport(const std::string& report) {
    static const ReportPattern tag = CompileReportPattern(R"re(</font>|<font color = "(#[a-fA-F0-9]*)">)re");
    ColouredReport coloured;
    std::vector<uint32_t> colours;
    size_t runStart = 0;
    // Ends the open run (if any has text) at the current length.
    auto endRun = [&] {
        // The innermost open colour wins. Colour A around "x", a nested B around "y", then "z"
        // before A closes gives the runs 0-1 in A, 1-2 in B and 2-3 in A.
        if (!colours.empty() && coloured.text.size() > runStart)
            coloured.runs.push_back({runStart, coloured.text.size(), colours.back()});
        runStart = coloured.text.size();
    };
    size_t copied = 0;
    ForEachReportMatch(tag.get(), report, [&](size_t start, size_t end, PCRE2_SIZE* slots) {
        coloured.text.append(report, copied, start - copied);
        copied = end;
        // Must come before the stack changes, since the text in front of the tag belongs to the
        // colour that was on top until now.
        endRun();
        // Group 1 takes part only in the opening tag, so an unset group means a close.
        if (slots[2] == PCRE2_UNSET) {
            if (!colours.empty()) colours.pop_back();
        } else {
            // The group starts with '#', which the +1 and -1 leave out.
            colours.push_back(ReportTagColour(report.substr(slots[2] + 1, slots[3] - slots[2] - 1)));
        }
    });
    coloured.text.append(report, copied, std::string::npos);
    // A tag that is never closed colours the text up to its end.
    endRun();
    return coloured;
}

ColouredReport PrepareShaderReport(const std::string& report) {
    // The cut counts characters of the raw report, so it has to come first. Comments go before the
    // tags are read, so a tag inside a removed comment opens no colour.
    return ParseColouredReport(RemoveReportComments(CutShaderReport(report)));
}
