// Fuzz step of the shader report parser: any bytes give runs that lie inside the shown text,
// in order and without overlap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/workspaces/ShaderReportText.h"

void FuzzShaderReport(const uint8_t* data, size_t size) {
    const ColouredReport report = PrepareShaderReport(std::string(reinterpret_cast<const char*>(data), size));
    uint64_t last = 0;
    for (const HighlightSpan& run : report.runs) {
        if (run.start < last || run.end <= run.start || run.end > report.text.size()) std::abort();
        last = run.end;
    }
}
