// Compiles the HLSL text entries of one target and rewraps them with the same layout, and
// reads the shader model 4 texts for the comparison with the run-time translation.
#include "tests/graphics/graphicslib/HlslRecordCompiler.h"

#include <windows.h>

#include <d3dcompiler.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace {

// Parses a text container into views of its entries, compiles those of the requested target with
// D3DCompile, and writes a container that keeps each entry's target, stage and layout but holds
// bytecode in place of the HLSL. For "hlsl3" the layout is first corrected from the constant table
// found in the fresh bytecode. CompileHlslContainer and ReadHlsl4Texts share one parser, and both
// succeed only when exactly two entries matched. The compiler entry point is looked up once and
// then reused by later calls.
pD3DCompile CompilerEntry() {
    static pD3DCompile entry = [] {
        // The module is never freed, so the cached pointer stays valid until the process ends. A
        // failed lookup is cached too, as null.
        HMODULE module = LoadLibraryW(L"d3dcompiler_47.dll");
        return module ? reinterpret_cast<pD3DCompile>(
                            reinterpret_cast<void*>(GetProcAddress(module, "D3DCompile")))
                      : nullptr;
    }();
    return entry;
}

// One ';'-ended field; false at the end of the text.
bool Field(std::string_view& text, std::string_view& field) {
    const size_t end = text.find(';');
    if (end == std::string_view::npos) return false;
    field = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// Reads a decimal length, its ';' and then that many bytes, so the part itself may hold ';' or
// line feeds: "3;a;bX" yields "a;b" and leaves "X".
bool Length(std::string_view& text, std::string_view& part) {
    std::string_view digits;
    // Nine digits keep the sum at 999999999 or less, so it cannot overflow even a 32-bit size_t.
    if (!Field(text, digits) || digits.empty() || digits.size() > 9) return false;
    size_t length = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + size_t(c - '0');
    }
    if (length > text.size()) return false;
    part = text.substr(0, length);
    text.remove_prefix(length);
    return true;
}

// The float registers of shader model 3 code by constant name, from the constant table
// comment that follows the version token.
std::map<std::string, uint32_t> FloatRegisters(const std::string& code) {
    std::map<std::string, uint32_t> registers;
    const auto word = [&code](size_t at) {
        uint32_t value = 0;
        // A read past the end gives 0, so truncated code ends up with no registers rather than an
        // out-of-bounds access.
        if (at + 4 <= code.size()) std::memcpy(&value, code.data() + at, 4);
        return value;
    };
    const uint32_t comment = word(4);
    // The first test must come first: it passes only if the word at 4 exists, so the code has at
    // least 8 bytes and compare(8, ...) cannot throw.
    if ((comment & 0xFFFF) != 0xFFFE || code.compare(8, 4, "CTAB") != 0) return registers;
    // Offsets inside the table count from byte 12, just after the "CTAB" tag. The upper half of
    // the comment word is its length in 32-bit words: a length of 32 puts the end at 8 + 128 =
    // 136, or at the end of the code if that is nearer.
    const size_t table = 12, end = std::min(code.size(), size_t(8) + 4 * ((comment >> 16) & 0x7FFF));
    const uint32_t count = word(table + 12), infos = word(table + 16);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t info = table + infos + 20 * size_t(i);
        if (info + 20 > end) break;
        const uint32_t name = word(info), setAndIndex = word(info + 4);
        if ((setAndIndex & 0xFFFF) != 2 || table + name >= end) continue; // float registers only
        // The upper 16 bits hold the register index, so 0x00050002 passes the test above and gives
        // register 5.
        registers[std::string(code.c_str() + table + name)] = setAndIndex >> 16;
    }
    return registers;
}

// The layout with each float constant at the register the compiler chose: the shader model 3
// compiler under Wine places constants after its own literals and does not keep the
// register() of the source. The block size grows to cover the moved constants.
std::string RegistersFromConstantTable(std::string_view layout, const std::string& code) {
    const std::map<std::string, uint32_t> registers = FloatRegisters(code);
    const size_t hash = layout.find('#');
    // Without a constant table or a '#' there is nothing to move, and the layout is returned
    // unchanged. Everything up to and including the first '#' is copied as it stands.
    if (registers.empty() || hash == std::string_view::npos) return std::string(layout);
    std::string out(layout.substr(0, hash + 1));
    std::string_view rest = layout.substr(hash + 1);
    long size = 0, highest = 0;
    std::string_view name, offset, type;
    while (Field(rest, name)) {
        if (name == "#size") {
            Field(rest, offset);
            size = std::strtol(std::string(offset).c_str(), nullptr, 10);
            break;
        }
        if (!Field(rest, offset)) break;
        long components = std::strtol(std::string(offset).c_str(), nullptr, 10);
        std::string entry = std::string(name) + ";";
        // The type field is optional. A next field that begins with a digit is taken as the type,
        // since otherwise a name or "#size" follows.
        const bool typed = !rest.empty() && rest[0] >= '0' && rest[0] <= '9';
        if (typed) Field(rest, type);
        const auto found = registers.find(std::string(name));
        // Offsets count float components, four to a register, so register 5 becomes offset 20.
        // Entries of type "5" and names missing from the table keep their old offset.
        if (found != registers.end() && !(typed && type == "5")) components = long(found->second) * 4;
        // Reserves 16 components from each start, whatever the type: an entry at 20 asks for a
        // size of at least 36.
        highest = std::max(highest, components + 16);
        out += entry + std::to_string(components) + ";" + (typed ? std::string(type) + ";" : "");
    }
    return out + "#size;" + std::to_string(std::max(size, highest)) + ";" + std::string(rest);
}

// One entry of a text container: the HLSL follows the echoing compiler's first line, which
// holds profile, entry and the flags the cross-compiler asked for.
struct TextEntry {
    // These are views into the caller's container string, which must outlive the entries and stay
    // unmodified.
    std::string_view target, stage, layout, firstLine, source;
};

bool ReadTextEntries(const std::string& texts, std::vector<TextEntry>& entries, std::string& error) {
    std::string_view rest(texts);
    if (rest.substr(0, 6) != "QSBIN\n") {
        error = "not a shader container";
        return false;
    }
    rest.remove_prefix(6);
    while (!rest.empty()) {
        TextEntry entry;
        std::string_view text;
        if (!Field(rest, entry.target) || !Field(rest, entry.stage) || !Length(rest, entry.layout) ||
            !Length(rest, text)) {
            error = "malformed text container";
            return false;
        }
        const size_t lineEnd = text.find('\n');
        entry.firstLine = text.substr(0, lineEnd);
        entry.source = lineEnd == std::string_view::npos ? text : text.substr(lineEnd + 1);
        // The line feed that closes every entry is not part of the compiler's text.
        if (!entry.source.empty() && entry.source.back() == '\n') entry.source.remove_suffix(1);
        entries.push_back(entry);
    }
    return true;
}

} // namespace

bool CompileHlslContainer(const std::string& texts, const std::string& target, std::string& container,
                          std::string& error) {
    const pD3DCompile compile = CompilerEntry();
    if (!compile) {
        error = "no D3DCompile in d3dcompiler_47.dll";
        return false;
    }
    std::vector<TextEntry> entries;
    if (!ReadTextEntries(texts, entries, error)) return false;
    // Cleared only once parsing has succeeded. A later failure returns false with the container
    // partly filled, so callers must check the result before using it.
    container = "QSBIN\n";
    int stages = 0;
    for (const TextEntry& entry : entries) {
        if (entry.target != target) continue;
        const std::string profile = std::string(entry.stage) + (target == "hlsl4" ? "_4_0" : "_3_0");
        unsigned flags = 0;
        // Skips two words and reads the third, so "ps_4_0 main 16" gives 16. If no number is
        // there, flags stays 0.
        std::sscanf(std::string(entry.firstLine).c_str(), "%*s %*s %u", &flags);
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        const HRESULT result = compile(entry.source.data(), entry.source.size(), "shader(tmp)", nullptr,
                                       nullptr, "main", profile.c_str(), flags, 0, &code, &errors);
        if (FAILED(result) || !code) {
            error = profile + ": ";
            if (errors) {
                const std::string text(static_cast<const char*>(errors->GetBufferPointer()),
                                       errors->GetBufferSize());
                error += text.substr(0, text.find('\n'));
            } else {
                error += "failed";
            }
            if (errors) errors->Release();
            if (code) code->Release();
            return false;
        }
        // A successful compile can still return a blob with warnings, so it is released here as
        // well.
        if (errors) errors->Release();
        const std::string bytes(static_cast<const char*>(code->GetBufferPointer()), code->GetBufferSize());
        code->Release();
        // The registers are known only after compiling, hence the rewrite at this point. The
        // length written below must be that of the rewritten layout.
        const std::string finalLayout =
            target == "hlsl3" ? RegistersFromConstantTable(entry.layout, bytes) : std::string(entry.layout);
        // The extra byte counts the closing line feed, as in the input format: 100 bytes of code
        // are written with the length 101.
        container += target + ";" + std::string(entry.stage) + ";" + std::to_string(finalLayout.size()) +
                     ";" + finalLayout + std::to_string(bytes.size() + 1) + ";" + bytes + "\n";
        ++stages;
    }
    if (stages != 2) error = "the container lacks a stage of " + target;
    return stages == 2;
}

// Copies the sources into the program's strings, so the result does not depend on the lifetime of
// the texts. The parser's error message is dropped.
bool ReadHlsl4Texts(const std::string& texts, Hlsl4Texts& program) {
    std::vector<TextEntry> entries;
    std::string error;
    if (!ReadTextEntries(texts, entries, error)) return false;
    int stages = 0;
    for (const TextEntry& entry : entries) {
        if (entry.target != "hlsl4" || (entry.stage != "ps" && entry.stage != "vs")) continue;
        (entry.stage == "ps" ? program.pixel : program.vertex) = entry.source;
        ++stages;
    }
    return stages == 2;
}
