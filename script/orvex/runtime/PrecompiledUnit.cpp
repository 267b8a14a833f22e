/*
 * Turns compile results into compressed Base64 text and back, and loads library units. For
 * writing, a UnitWriter collects the bytes and any error, and PackUnit checks, compresses and
 * encodes them in one go. For reading, DecodePrecompiledText recovers the packed bytes,
 * InflatePrecompiledUnit bounds and expands them, and ReadPrecompiledUnit sorts the records into a
 * scratch result that reaches the caller once the reader reports no failure. LoadPrecompiledUnit
 * makes sure the built-in library exists before it reads a unit and hands over its classes.
 */
#include "script/orvex/runtime/PrecompiledUnit.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include <zlib.h>

#include "files/Base64.h"
#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/UnitReader.h"
#include "script/orvex/compiler/UnitWriter.h"
#include "script/orvex/runtime/LibraryUnit.h"
#include "script/orvex/runtime/OrvexLibrary.h"

namespace {

// The most deflate can expand: about 1032 inflated bytes per packed byte.
constexpr uint64_t MaxInflationRatio = 1032;

// The caller must have checked for four bytes. Each goes through uint8_t first, since a negative
// char would spread its sign over the higher bits; 00 01 00 00 reads as 256.
uint32_t ReadSizeField(const std::string& packed) {
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= uint32_t{static_cast<uint8_t>(packed[i])} << (8 * i);
    return size;
}

// At most two trailing '=' are set aside: "QQ==" passes, while "Q===" fails on the '=' that
// remains. Whitespace is refused, and the length is not examined.
bool IsBase64Text(const std::string& text) {
    size_t end = text.size();
    for (int padding = 0; padding < 2 && end > 0 && text[end - 1] == '='; ++padding)
        --end;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/';
    });
}

// Classes the checks made inside the written classes: anonymous classes and closures, which their
// expressions carry or the reader makes again.
std::set<const ClassDef*> MadeByExpressions(const CompileResult& result) {
    std::set<const ClassDef*> made;
    for (const auto& cls : result.classes)
        if (cls)
            cls->Walk(nullptr, [&](INode*, INode* node) {
                // Classes are collected by address. A function node without an owner class adds a
                // null entry, which does no harm because lookups use the address of a real class.
                if (node->nodeKind == NodeKind::NewClassNode)
                    made.insert(static_cast<NewClassNode*>(node)->classDef);
                if (node->nodeKind == NodeKind::FunctionNode)
                    made.insert(static_cast<FunctionNode*>(node)->ownerClass);
            });
    return made;
}

// The name test matches anywhere in the name. The flags then exclude classes whose names do not
// give them away, such as template instances.
bool IsWrittenClass(const ClassDef& cls, const std::set<const ClassDef*>& made) {
    const std::string name = GetSymbolName(cls.symbol);
    for (const char* generated : {"ScopeNode", "oqStateMachine", "<", "[]"})
        if (name.find(generated) != std::string::npos) return false;
    return !cls.noSource && !cls.templateOrigin && !cls.isArrayClass && !made.count(&cls);
}

} // namespace

namespace {

void WriteClassesAndExtensions(const CompileResult& result, UnitWriter& writer) {
    for (const auto& extension : result.extensions)
        if (extension) writer.Node(extension.get());
    // The set is gathered over all classes before the first is written, because an expression's
    // class may stand in the list ahead of the class that contains the expression.
    const std::set<const ClassDef*> made = MadeByExpressions(result);
    for (const auto& cls : result.classes)
        if (cls && IsWrittenClass(*cls, made)) writer.Node(cls.get());
}

// The size field and the zlib stream of the inflated bytes, as Base64; false (logged) when the
// bytes are refused or cannot be compressed, so that nothing half-written is stored.
bool PackUnit(const UnitWriter& writer, std::string& output) {
    // The writer's error is looked at here, after the whole tree has been written. The size limit
    // is the one the reading side applies, and it also keeps the size within the 32-bit field.
    if (!writer.error.empty() || writer.bytes.size() > MaxInflatedUnitSize) {
        QEL_LOG(LOG_ERROR, u"writing the precompiled unit failed: %s",
                Utf8ToWxString(writer.error.empty() ? "the unit is too large" : writer.error));
        return false;
    }
    // compressBound gives the worst case for the buffer. compress takes packedSize as the capacity
    // and replaces it with the bytes produced, so the encoding below leaves out the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(writer.bytes.size()));
    std::vector<uint8_t> packed(4 + packedSize);
    const auto rawSize = static_cast<uint32_t>(writer.bytes.size());
    // Lowest byte first, matching ReadSizeField: a size of 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        packed[static_cast<size_t>(i)] = static_cast<uint8_t>(rawSize >> (8 * i));
    if (compress(packed.data() + 4, &packedSize, reinterpret_cast<const Bytef*>(writer.bytes.data()),
                 rawSize) != Z_OK) {
        QEL_LOG(LOG_ERROR, u"writing the precompiled unit failed: %s", u"compression failed");
        return false;
    }
    output = Base64Encode(packed.data(), static_cast<int32_t>(packedSize + 4));
    return true;
}

} // namespace

bool WritePrecompiledUnit(const CompileResult& result, std::string& output) {
    UnitWriter writer;
    writer.Header();
    WriteClassesAndExtensions(result, writer);
    return PackUnit(writer, output);
}

bool WriteScriptUnit(const CompileResult& result, const std::vector<int32_t>& tokenTable,
                     std::string& output) {
    UnitWriter writer;
    writer.Header();
    // The token table: a record without a location, three numbers per token.
    writer.Byte(static_cast<uint8_t>(NodeKind::TokenStreamNode));
    // The count is in tokens, so six numbers give 2. The table's length must be a multiple of
    // three for the count to agree with the numbers that follow.
    writer.Int32(static_cast<int32_t>(tokenTable.size() / 3));
    for (int32_t value : tokenTable)
        writer.Int32(value);
    WriteClassesAndExtensions(result, writer);
    for (const auto& function : result.functions)
        if (function) writer.Node(function.get());
    for (const auto& enumeration : result.enums)
        if (enumeration) writer.Node(enumeration.get());
    if (result.block) writer.Node(result.block.get());
    return PackUnit(writer, output);
}

bool DecodePrecompiledText(const std::string& text, std::string& packed) {
    // One leading '#' is dropped; a second would fail the alphabet test.
    const std::string body = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (!IsBase64Text(body)) return false;
    packed = Base64Decode(body);
    return packed.size() >= 4;
}

bool InflatePrecompiledUnit(const std::string& packed, std::string& inflated) {
    if (packed.size() < 4) return false;
    const uint32_t declared = ReadSizeField(packed);
    const uint64_t stream = packed.size() - 4;
    // Checked before the buffer is allocated, so a few packed bytes cannot demand a huge one. A
    // stream of 100 bytes may declare at most 100 * 1032 + 64 = 103264 bytes.
    if (declared > MaxInflatedUnitSize || declared > stream * MaxInflationRatio + 64) return false;
    inflated.assign(declared, '\0');
    uLongf made = declared;
    uLong used = static_cast<uLong>(stream);
    // The output is bounded by the declared size: a stream that would inflate further stops there.
    const int status = uncompress2(reinterpret_cast<Bytef*>(inflated.data()), &made,
                                   reinterpret_cast<const Bytef*>(packed.data() + 4), &used);
    // zlib also reports success for a stream that ends early, so the number of bytes made is
    // compared with the declared size as well.
    return status == Z_OK && made == declared;
}

bool ReadPrecompiledUnit(const std::string& packed, CompileResult& result, std::string& error) {
    std::string inflated;
    if (!InflatePrecompiledUnit(packed, inflated)) {
        error = "decompressing code failed";
        return false;
    }
    UnitReader reader(reinterpret_cast<const uint8_t*>(inflated.data()), inflated.size());
    // Records are gathered here first, so that a failure in a late record leaves the caller's
    // result untouched.
    CompileResult read;
    if (reader.Header())
        while (!reader.AtEnd()) {
            std::unique_ptr<INode> node = reader.TopLevel();
            // A null node is passed over and not taken as a failure; the reader is asked about
            // that after the loop.
            if (!node) continue;
            switch (node->nodeKind) {
            case NodeKind::ClassDef:
                // The node kind decides the cast, and release() hands ownership to the typed list.
                read.classes.emplace_back(static_cast<ClassDef*>(node.release()));
                break;
            case NodeKind::EnumDef:
                read.enums.emplace_back(static_cast<EnumDef*>(node.release()));
                break;
            case NodeKind::ExtensionDef:
                read.extensions.emplace_back(static_cast<ExtensionDef*>(node.release()));
                break;
            case NodeKind::TokenStreamNode:
                read.tokenStreams.push_back(std::move(node));
                break;
            case NodeKind::FunctionDef:
                read.functions.emplace_back(static_cast<FunctionDef*>(node.release()));
                break;
            case NodeKind::BlockNode:
                // The first top-level block is kept; a later one is dropped with its node.
                if (!read.block) read.block = std::move(node);
                break;
            default:
                break; // other top-level records are not kept
            }
        }
    if (reader.failed()) {
        error = "precompiled unit rejected: " + reader.error;
        return false;
    }
    std::move(read.classes.begin(), read.classes.end(), std::back_inserter(result.classes));
    std::move(read.enums.begin(), read.enums.end(), std::back_inserter(result.enums));
    std::move(read.extensions.begin(), read.extensions.end(), std::back_inserter(result.extensions));
    std::move(read.tokenStreams.begin(), read.tokenStreams.end(), std::back_inserter(result.tokenStreams));
    std::move(read.functions.begin(), read.functions.end(), std::back_inserter(result.functions));
    // A block the caller's result already holds takes precedence, while the lists above are
    // appended to.
    if (read.block && !result.block) result.block = std::move(read.block);
    return true;
}

void LoadPrecompiledUnit(const std::string& packed) {
    RegisterOrvexLibrary();
    CompileResult unit;
    std::string error;
    if (!ReadPrecompiledUnit(packed, unit, error)) {
        if (GetLogLevel() >= 0) QEL_LOG(LOG_ERROR, u"%s", Utf8ToWxString(error));
        return;
    }
    // The token tables are dropped before the unit is handed over, so just the declarations and
    // code go on.
    unit.tokenStreams.clear();
    AddLibraryUnitClasses(std::move(unit));
}
