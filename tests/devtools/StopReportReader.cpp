// Reads the fields "%d;" and "%d;%s;" of a stop report.
#include "tests/devtools/StopReportReader.h"

#include <charconv>

namespace {

// A cursor over the text, which it keeps by reference, so the string must outlive the reader.
// After a failed read the position and the output value are not dependable, so callers give up at
// once.
class FieldReader {
public:
    explicit FieldReader(const std::string& text) : text(text) {}
    bool Int(int& value) {
        const size_t end = text.find(';', at);
        if (end == std::string::npos) return false;
        const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, value);
        // The number must fill the whole field: "12x;" stops early, and an empty or overflowing
        // field reports an error.
        if (error != std::errc() || stop != text.data() + end) return false;
        at = end + 1;
        return true;
    }
    bool Counted(std::string& value) {
        int size = 0;
        // The length decides where the text ends, so it may contain ';' itself. In "3;a;b;" the
        // value is "a;b", and the ';' after it must exist.
        if (!Int(size) || size < 0 || at + size_t(size) >= text.size() || text[at + size_t(size)] != ';')
            return false;
        value = text.substr(at, size_t(size));
        at += size_t(size) + 1;
        return true;
    }
    bool AtEnd() const { return at == text.size(); }

private:
    const std::string& text;
    size_t at = 0;
};

// An empty block is a valid list of no variables.
bool ReadVariables(const std::string& block, std::vector<StopReportVariable>& out) {
    FieldReader reader(block);
    while (!reader.AtEnd()) {
        StopReportVariable variable;
        if (!reader.Counted(variable.name) || !reader.Int(variable.type) || !reader.Counted(variable.value))
            return false;
        out.push_back(variable);
    }
    return true;
}

} // namespace

StopReport ReadStopReport(const std::string& payload) {
    StopReport report;
    FieldReader reader(payload);
    if (!reader.Counted(report.message)) return report;
    while (!reader.AtEnd()) {
        StopReportFrame frame;
        std::string upvalues, locals;
        // The || chain reads the fields strictly in their order in the payload. On failure the
        // unfinished frame is dropped, earlier ones stay and complete remains false.
        if (!reader.Counted(frame.source) || !reader.Counted(frame.function) || !reader.Int(frame.line) ||
            !reader.Counted(upvalues) || !reader.Counted(locals) ||
            !ReadVariables(upvalues, frame.upvalues) || !ReadVariables(locals, frame.locals))
            return report;
        report.frames.push_back(frame);
    }
    report.complete = true;
    return report;
}

StopReportVariable FindVariable(const std::vector<StopReportVariable>& list, const std::string& name) {
    for (const StopReportVariable& variable : list)
        if (variable.name == name) return variable;
    return {};
}
