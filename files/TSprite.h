// TSprite: the value of a sprite field (a picture path with an offset, a pause and flags)
// and the base of every loaded picture.
#pragma once

#include <cstdint>

#include "files/TUtf8String.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TSprite {
public:
    // Flag bit 1: the picture is drawn and hit-tested mirrored horizontally.
    static constexpr int32_t kFlagMirrored = 2;

    TSprite() = default;
    explicit TSprite(const wxString& path) : path(path) {}
    // A copy starts with size 0: the size belongs to a loaded picture.
    TSprite(const TSprite& other);
    TSprite& operator=(const TSprite& other) = default;
    TSprite& operator=(TSprite&& other) noexcept = default;
    virtual ~TSprite() = default;

    // Copies everything but the size.
    virtual void Assign(const TSprite& other);

    void Clear();

    wxString GetPath() const { return path.ToNativePath(); }
    const TUtf8String& GetPathRef() const { return path; }
    wxString GetName() const { return name.ToWxString(); }
    const TUtf8String& GetNameRef() const { return name; }
    // The texts in place, for a reader that fills them.
    TUtf8String& GetPathRef() { return path; }
    TUtf8String& GetNameRef() { return name; }
    void SetPath(const TUtf8String& value) { path = value; }
    void SetPath(TUtf8String&& value) { path = std::move(value); }
    void SetName(const TUtf8String& value) { name = value; }
    void SetName(TUtf8String&& value) { name = std::move(value); }
    void SetPause(int32_t value) { pause = value; }
    void SetPosition(const wxPoint& value) { position = value; }
    void SetSize(int32_t w, int32_t h) {
        width = w;
        height = h;
    }
    int32_t GetPause() const { return pause; }
    const wxPoint& GetPosition() const { return position; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    int32_t GetFlags() const { return flags; }
    void SetFlags(int32_t value) { flags = value; }

    bool IsEmpty() const { return !path.HasText(); }
    bool GetFlag2() const { return (flags & kFlagMirrored) != 0; }
    void SetFlag2(bool on) { flags = on ? (flags | kFlagMirrored) : (flags & ~kFlagMirrored); }

    // Size and flag bits other than the mirror flag are not compared.
    bool operator==(const TSprite& other) const;
    bool operator!=(const TSprite& other) const { return !(*this == other); }
    bool PathDiffers(const TSprite& other) const;

    // "{path='...',position={x=..,y=..},pause=..}" with '/' separators; apostrophes and
    // control characters escaped, so the text always reads back as one Lua table.
    wxString ToLuaString() const;
    // Reads a sprite from the Lua table text of ToLuaString (with or without a leading
    // "return"). The text is data only: it is loaded as text in an isolated state with an
    // empty environment and a step limit, and only a table result is accepted. Path,
    // position and pause are replaced; false leaves the sprite unchanged.
    bool FromLuaString(const wxString& text);

private:
    TUtf8String name;
    int32_t width = 0;
    int32_t height = 0;
    wxPoint position;
    TUtf8String path;
    int32_t flags = 0;
    int32_t pause = -1;
};
