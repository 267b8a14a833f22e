// TSprite: copying, clearing, comparison and the script text form.
#include "files/TSprite.h"

TSprite::TSprite(const TSprite& other)
    : name(other.name), position(other.position), path(other.path), flags(other.flags), pause(other.pause) {}

void TSprite::Assign(const TSprite& other) {
    if (this == &other) return;
    position = other.position;
    path = other.path;
    flags = other.flags;
    pause = other.pause;
    name = other.name;
}

void TSprite::Clear() {
    position = wxPoint();
    path.Free();
    flags = 0;
    pause = -1;
    name.Free();
}

bool TSprite::operator==(const TSprite& other) const {
    return pause == other.pause && path == other.path && position == other.position &&
           GetFlag2() == other.GetFlag2() && name == other.name;
}

bool TSprite::PathDiffers(const TSprite& other) const {
    return path.ToWxString() != other.path.ToWxString();
}

wxString TSprite::ToLuaString() const {
    wxString escaped;
    for (char16_t c : path.ToWxString()) {
        if (c == u'\\') {
            escaped.push_back(u'/');
            continue;
        }
        if (c == u'\'') escaped.push_back(u'\\');
        escaped.push_back(c);
    }
    return wxString::Format(u"{path='%s',position={x=%d,y=%d},pause=%d}", escaped, position.x, position.y,
                            pause);
}
