// TXMLWriter: the project-file writer that builds XML text in a memory buffer: the header
// line, one element per line ended by CR LF, one tab per nesting level, escaped attributes.
// Subclasses decide where the finished buffer goes.
#pragma once

#include <cstdint>
#include <string_view>

#include "files/TMemoryBuffer.h"
#include "files/TProjectFileWriter.h"

class TXMLWriter : public TProjectFileWriter {
public:
    static constexpr const char* kHeader =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    static constexpr uint64_t kInitialSize = 4u << 20;
    // Lines deeper than this get this many tabs.
    static constexpr int32_t kMaxIndent = 9;

    TXMLWriter();
    ~TXMLWriter() override = default;

    bool Finish() override = 0;
    void BeginElement(int32_t id) override;
    void OpenElement(int32_t id) override;
    void WriteValueAttribute(int32_t id, const TFieldValue& value) override;
    void WriteBoolAttribute(int32_t id, bool value) override;
    void WriteFloatAttribute(int32_t id, float value) override;
    void WriteIntAttribute(int32_t id, int32_t value) override;
    void WriteStringAttribute(int32_t id, const TUtf8String& value) override;
    void EndStartTag(bool hasChildren) override;
    void EndElement(int32_t id) override;
    void WriteBoolList(int32_t id, const std::vector<bool>& list) override;
    void WriteTextList(int32_t id, const std::vector<TextValue>& list) override;
    void WriteFloatList(int32_t id, const std::vector<float>& list) override;
    void WriteIntList(int32_t id, const std::vector<int32_t>& list) override;
    void WritePointList(int32_t id, const std::vector<wxPoint>& list) override;
    void WriteStringList(int32_t id, const std::vector<TUtf8String>& list) override;
    void WritePathList(int32_t id, const std::vector<TUtf8String>& list) override;
    void WriteSpriteList(int32_t id, const std::vector<TSprite>& list) override;
    void WriteRectList(int32_t id, const std::vector<TRect>& list) override;
    void WriteSprite(int32_t id, const TSprite& sprite) override;
    void WriteRect(int32_t id, const TRect& rect) override;
    void WritePoint(int32_t id, const wxPoint& point) override;
    void WriteWideStringAttribute(int32_t id, const wxString& value) override;
    virtual void BeginElementByName(const char* name);

    // The by-name forms of the editor's own XML files.
    void WriteNamedWideAttribute(const char* name, const wxString& value);
    void EndElementByName(const char* name);
    // Closes a start tag with text content and its end tag; the level is unchanged.
    void WriteContentAndEndById(int32_t id, const wxString& text);

    // The password of enciphered output (flag kEnciphered).
    void SetPassword(const wxString& value) { password = value; }
    int32_t GetLevel() const { return level; }

protected:
    TMemoryBuffer& Buffer() { return buffer; }
    const TMemoryBuffer& Buffer() const { return buffer; }
    const wxString& GetPassword() const { return password; }

private:
    void Append(std::string_view text) { buffer.Append(text.data(), text.size()); }
    void AppendIndent();
    void AppendEscaped(const char* text, uint64_t length, bool nativeSeparators);
    void AppendInt(int64_t value);
    void BeginAttribute(const char* name);
    void EndAttribute() { Append("\""); }
    void WriteEscapedAttribute(int32_t id, const TUtf8String& value, bool nativeSeparators);
    void WriteStrings(int32_t id, const std::vector<TUtf8String>& list, bool nativeSeparators);

    TMemoryBuffer buffer;
    int32_t level = 0;
    wxString password;
};
