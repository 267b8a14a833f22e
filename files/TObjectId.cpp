// TObjectId: the reference texts of object ids, from two rings of eight texts.
#include "files/TObjectId.h"

#include <array>
#include <string>

#include "platform/wxString.h"

namespace {

constexpr size_t kRingSize = 8;

template <class Text> Text& NextSlot() {
    static std::array<Text, kRingSize> ring;
    static size_t next = 0;
    Text& slot = ring[next];
    next = (next + 1) % kRingSize;
    return slot;
}

} // namespace

// The text is copied into the slot's own storage, which stays where it is while it is large
// enough: a pointer handed out earlier then reads the slot's newest text, never freed memory.
const char16_t* TObjectId::ToText() const {
    wxString& slot = NextSlot<wxString>();
    const wxString text = wxString::Format(u"(%d,%d)", table, id);
    slot.assign(text.data(), text.size());
    return slot.c_str();
}

const char* TObjectId::ToUtf8Text() const {
    std::string& slot = NextSlot<std::string>();
    const std::string text = wxString::Format(u"(%d,%d)", table, id).ToUtf8();
    slot.assign(text.data(), text.size());
    return slot.c_str();
}
