// TProjectFileWriter: the interface through which the data model writes a project document.
// Elements and attributes are named by XML name id; the writer knows their texts.
#pragma once

#include <cstdint>
#include <vector>

#include "files/TFieldValue.h"
#include "files/TQedFile.h"
#include "files/TSprite.h"
#include "files/TUtf8String.h"
#include "files/TextValue.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TProjectFileWriter : public TQedFile {
public:
    ~TProjectFileWriter() override = default;

    // Delivers the document; false when it could not be written out.
    virtual bool Finish() = 0;
    virtual void BeginElement(int32_t id) = 0;
    // BeginElement, then EndStartTag with children.
    virtual void OpenElement(int32_t id) = 0;
    virtual void WriteValueAttribute(int32_t id, const TFieldValue& value) = 0;
    virtual void WriteBoolAttribute(int32_t id, bool value) = 0;
    virtual void WriteFloatAttribute(int32_t id, float value) = 0;
    virtual void WriteIntAttribute(int32_t id, int32_t value) = 0;
    virtual void WriteStringAttribute(int32_t id, const TUtf8String& value) = 0;
    virtual void EndStartTag(bool hasChildren) = 0;
    virtual void EndElement(int32_t id) = 0;
    virtual void WriteBoolList(int32_t id, const std::vector<bool>& list) = 0;
    virtual void WriteTextList(int32_t id, const std::vector<TextValue>& list) = 0;
    virtual void WriteFloatList(int32_t id, const std::vector<float>& list) = 0;
    virtual void WriteIntList(int32_t id, const std::vector<int32_t>& list) = 0;
    virtual void WritePointList(int32_t id, const std::vector<wxPoint>& list) = 0;
    // Entries as they are.
    virtual void WriteStringList(int32_t id, const std::vector<TUtf8String>& list) = 0;
    // Entries in native separators.
    virtual void WritePathList(int32_t id, const std::vector<TUtf8String>& list) { WriteStringList(id, list); }
    virtual void WriteSpriteList(int32_t id, const std::vector<TSprite>& list) = 0;
    virtual void WriteRectList(int32_t id, const std::vector<TRect>& list) = 0;
    virtual void WriteSprite(int32_t id, const TSprite& sprite) = 0;
    virtual void WriteRect(int32_t id, const TRect& rect) = 0;
    virtual void WritePoint(int32_t id, const wxPoint& point) = 0;
    virtual void WriteWideStringAttribute(int32_t id, const wxString& value) = 0;

    // The state of the project file being written, which decides the tables and fields that
    // go into it.
    virtual bool IsSavegame() const { return IsSaveGameMode(); }
    // Whether the written version lies in [from, to); -1 = open end.
    virtual bool IsVersionInRange(int32_t from, int32_t to) const { return IsInVersion(from, to); }
};
