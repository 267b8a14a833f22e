// The shader container reader, the compiled shader text and the built-in containers.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "files/Base64.h"
#include "graphics/BuiltinShaderBlobs.h"
#include "graphics/CompiledShaderText.h"
#include "graphics/ShaderBinary.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Builds one container entry. Nothing separates the layout from the code length, since the
// layout's own length marks its end; an empty layout with the code "void main(){ }" gives
// "glsl;ps;0;14;void main(){ }". Code is delimited by length too, so it may hold semicolons and
// zero bytes.
std::string Entry(const std::string& target, const std::string& stage, const std::string& layout,
                  const std::string& code) {
    return target + ";" + stage + ";" + std::to_string(layout.size()) + ";" + layout +
           std::to_string(code.size()) + ";" + code;
}

// A compiled shader text made as the editor writes it: length, zlib stream, Base64.
std::string CompiledText(const std::string& container) {
    // compressBound gives the worst case. compress then stores the real length in size, and the
    // buffer must be cut to it, or zero bytes would trail the stream.
    uLongf size = compressBound(uLong(container.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(container.data()),
             uLong(container.size()));
    packed.resize(size);
    const uint32_t n = uint32_t(container.size());
    // The uncompressed length comes first, lowest byte first: 300 is 0x12C and becomes 2C 01 00
    // 00. The reader needs it to know how much to inflate.
    const std::string block = std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + packed;
    return "QSCBIN" + Base64Encode(block.data(), int32_t(block.size()));
}

// One container with the entry asked for and the outcome; message is compared only when found is
// false.
struct ReadCase {
    const char* what;
    std::string container;
    const char* target;
    const char* stage;
    bool found;
    const char* message; // expected log line, or empty
};

} // namespace

TEST(ShaderBinary, ReadsTheRequestedEntryOrReportsWhyNot) {
    const std::string glslVs = Entry("glsl", "vs", "position;2;4;POSITION;uv;2;4;TEXCOORD;", "void main(){}");
    const std::string glslPs = Entry("glsl", "ps", "", "void main(){ }");
    // The explicit length 7 keeps the bytes after the embedded zero. Together with the semicolon
    // and # in the code, it shows whether a reader skips this entry by length or wrongly scans it
    // for separators.
    const std::string hlsl = Entry("hlsl4", "vs", "position;2;4;POSITION;#mvp_mat;0;0;depth;16;1;#size;17;",
                                   std::string("\x01;#\0;7\n", 7));
    // Failures fall into three messages: no entry at all, no entry for the requested target, and a
    // damaged container. Lengths must be checked in skipped entries as well, because a negative
    // one would move the reader backwards and an oversized one past the end.
    const std::vector<ReadCase> cases = {
        {"glsl vertex", "QSBIN\n" + glslVs + glslPs, "glsl", "vs", true, ""},
        {"glsl pixel after the vertex entry", "QSBIN\n" + glslVs + glslPs, "glsl", "ps", true, ""},
        {"skips entries of other targets", "QSBIN\n" + hlsl + glslVs, "glsl", "vs", true, ""},
        {"magic alone", "QSBIN\n", "glsl", "vs", false, "Shader Binary doesnt exist shader"},
        {"bad magic", "QSBIX\n" + glslVs, "glsl", "vs", false, "Shader Binary incompatible shader"},
        {"missing target", "QSBIN\n" + glslVs, "hlsl4", "vs", false,
         "Shader Binary doesnt contain hlsl4 shader"},
        {"truncated code", ("QSBIN\n" + glslVs).substr(0, 40), "glsl", "vs", false,
         "Shader Binary incompatible shader"},
        {"truncated header", "QSBIN\nglsl;vs", "glsl", "vs", false, "Shader Binary incompatible shader"},
        {"negative layout length", "QSBIN\nglsl;vs;-5;abc3;abc", "glsl", "vs", false,
         "Shader Binary incompatible shader"},
        {"layout past the end", "QSBIN\nglsl;vs;999999999999;x", "glsl", "vs", false,
         "Shader Binary incompatible shader"},
        {"code length past the end", "QSBIN\nglsl;vs;0;50;short", "glsl", "vs", false,
         "Shader Binary incompatible shader"},
        {"negative code length of a skipped entry", "QSBIN\nhlsl3;vs;0;-7;" + glslVs, "glsl", "vs", false,
         "Shader Binary incompatible shader"},
    };
    for (const ReadCase& c : cases) {
        // A new recorder for each case keeps one case's log lines out of the next count.
        LogRecorder log(LOG_ERROR);
        ShaderBinaryEntry entry;
        // A nonzero start value, so the check for 0 below proves that a failed read resets the
        // entry and does not merely leave it alone.
        entry.constantSize = 99;
        EXPECT_EQ(ReadShaderBinaryEntry(c.container, "shader", c.target, c.stage, entry), c.found) << c.what;
        if (c.found) {
            EXPECT_TRUE(log.Lines().empty()) << c.what;
        } else {
            EXPECT_EQ(log.Matching(c.message).size(), 1u) << c.what;
            EXPECT_TRUE(entry.code.empty() && entry.attributes.empty() && entry.constantSize == 0) << c.what;
        }
    }
}

TEST(ShaderBinary, LayoutRecordsAndBinaryCode) {
    const std::string code("\x01;#\0;7\n", 7);
    const std::string container =
        "QSBIN\n" +
        Entry("hlsl4", "vs", "position;2;4;POSITION;#mvp_mat;0;0;depth;16;_t_texel;0;5;#size;17;", code);
    ShaderBinaryEntry entry;
    ASSERT_TRUE(ReadShaderBinaryEntry(container, "s", "hlsl4", "vs", entry));
    EXPECT_EQ(entry.code, code);
    ASSERT_EQ(entry.attributes.size(), 1u);
    EXPECT_EQ(entry.attributes[0].name, "position");
    EXPECT_EQ(entry.attributes[0].components, 2);
    EXPECT_EQ(entry.attributes[0].componentSize, 4);
    EXPECT_EQ(entry.attributes[0].semantic, "POSITION");
    // The # before mvp_mat ends the attributes and is not part of the name. #size is no constant
    // either; its number goes to constantSize.
    ASSERT_EQ(entry.constants.size(), 3u);
    // A record followed by the next name has no type field.
    EXPECT_EQ(entry.constants[0].name, "mvp_mat");
    EXPECT_EQ(entry.constants[0].type, 0);
    EXPECT_EQ(entry.constants[1].name, "depth");
    // After 16 comes _t_texel, which is the next name and not a number, so depth keeps type 0.
    EXPECT_EQ(entry.constants[1].offset, 16);
    EXPECT_EQ(entry.constants[1].type, 0);
    EXPECT_EQ(entry.constants[2].name, "_t_texel");
    EXPECT_EQ(entry.constants[2].type, 5);
    EXPECT_EQ(entry.constantSize, 17);

    // A vertex stage without constants.
    const std::string bare = "QSBIN\n" + Entry("hlsl3", "vs", "position;2;4;POSITION;##size;0;", "x");
    // Reuses the filled entry on purpose: one attribute and no constants afterwards mean the
    // reader replaces old contents and does not append. In the layout the first # ends the
    // attributes and #size follows at once.
    ASSERT_TRUE(ReadShaderBinaryEntry(bare, "s", "hlsl3", "vs", entry));
    EXPECT_EQ(entry.attributes.size(), 1u);
    EXPECT_TRUE(entry.constants.empty());
    EXPECT_EQ(entry.constantSize, 0);
}

TEST(CompiledShaderText, DecodesWhatTheWriterMakes) {
    const std::string container = "QSBIN\n" + Entry("glsl", "ps", "", "void main(){}");
    EXPECT_EQ(DecodeCompiledShaderText(CompiledText(container)), container);

    // A run of one letter shrinks to a few dozen bytes, so a limit on plausible lengths must still
    // admit a stream that grows this much.
    const std::string large(8470, 'a');
    EXPECT_EQ(DecodeCompiledShaderText(CompiledText(large)), large);
}

TEST(CompiledShaderText, PlainSourceAndBrokenPayloads) {
    LogRecorder log(LOG_ERROR);
    // Text without the QSCBIN prefix is ordinary source, not an error: the result is empty and
    // nothing is logged, which lets a caller tell it from a broken payload.
    EXPECT_EQ(DecodeCompiledShaderText("void main() {}"), "");
    EXPECT_TRUE(log.Lines().empty());
    // Encode lengths are given explicitly because the payloads contain zero bytes. The first one
    // states 16 bytes and continues with 15 bytes of plain text, which gives the 19.
    const std::vector<std::string> broken = {
        "QSCBIN" + Base64Encode("\x10\0\0\0not zlib at all", 19),
        "QSCBIN",
        // A length no stream of this size can inflate to is not allocated.
        "QSCBIN" + Base64Encode("\xFF\xFF\xFF\x7Fx\x9C", 6),
        // A stream that inflates to less than its stated length.
        [] {
            // Drops the six prefix letters and raises the lowest length byte from 5 to 40; the
            // other three are already 0. The stream itself stays valid but yields 5 bytes of the
            // 40 promised.
            std::string text = Base64Decode(CompiledText("short").substr(6));
            text[0] = char(40);
            return "QSCBIN" + Base64Encode(text.data(), int32_t(text.size()));
        }(),
    };
    for (const std::string& text : broken)
        EXPECT_EQ(DecodeCompiledShaderText(text), "") << text;
    // Each broken text must log exactly one line, including the bare prefix with no payload.
    EXPECT_EQ(log.Matching("decompressing shader failed").size(), broken.size());
}

// A program added to the table has to carry both GLSL stages, with attributes listed in the vertex
// entry and none in the pixel entry.
TEST(BuiltinShaderBlobs, EveryProgramHasBothGlslStages) {
    ASSERT_GE(kBuiltinShaderBlobCount, 11);
    for (int32_t i = 0; i < kBuiltinShaderBlobCount; ++i) {
        std::string container;
        ASSERT_TRUE(LoadBuiltinShaderBlob(kBuiltinShaderBlobs[i].name, container))
            << kBuiltinShaderBlobs[i].name;
        ShaderBinaryEntry vs, ps;
        EXPECT_TRUE(ReadShaderBinaryEntry(container, "b", "glsl", "vs", vs));
        EXPECT_TRUE(ReadShaderBinaryEntry(container, "b", "glsl", "ps", ps));
        EXPECT_NE(vs.code.find("gl_Position"), std::string::npos);
        EXPECT_NE(ps.code.find("gl_FragColor"), std::string::npos);
        EXPECT_FALSE(vs.attributes.empty());
        EXPECT_TRUE(ps.attributes.empty());
    }
}

TEST(BuiltinShaderBlobs, TexturedLayoutAndUnknownNames) {
    std::string container;
    ASSERT_TRUE(LoadBuiltinShaderBlob("textured.bin", container));
    ShaderBinaryEntry vs;
    ASSERT_TRUE(ReadShaderBinaryEntry(container, "textured.bin", "glsl", "vs", vs));
    ASSERT_EQ(vs.attributes.size(), 2u);
    EXPECT_EQ(vs.attributes[0].name, "position");
    EXPECT_EQ(vs.attributes[0].semantic, "POSITION");
    EXPECT_EQ(vs.attributes[1].name, "uv");
    EXPECT_EQ(vs.attributes[1].components, 2);
    EXPECT_EQ(vs.attributes[1].semantic, "TEXCOORD");

    LogRecorder log(LOG_DEBUG);
    // Names are compared with case, so a capital T is enough to miss. A miss returns false without
    // logging, even at debug level; reporting it is left to the caller.
    EXPECT_FALSE(LoadBuiltinShaderBlob("Textured.bin", container));
    EXPECT_FALSE(LoadBuiltinShaderBlob("nothing.bin", container));
    EXPECT_TRUE(log.Lines().empty());
}
