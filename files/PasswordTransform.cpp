// Key stream of the password transform: SHA-1 in counter mode over the password's UTF-8.
#include "files/PasswordTransform.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "files/Sha1.h"

TPasswordKey::TPasswordKey(const wxString& password) {
    if (password.empty()) return;
    empty_ = false;
    std::string seed = password.ToUtf8();
    seed.append(4, '\0');
    size_t filled = 0;
    for (uint32_t counter = 0; filled < kLength; ++counter) {
        for (int i = 0; i < 4; ++i)
            seed[seed.size() - 4 + i] = char(counter >> (24 - 8 * i));
        Sha1Hash block = Sha1Digest(seed.data(), int32_t(seed.size()));
        size_t take = std::min(block.size(), kLength - filled);
        std::memcpy(key_.data() + filled, block.data(), take);
        filled += take;
    }
}

void TPasswordKey::Apply(uint8_t* bytes, size_t count, uint64_t position) const {
    if (empty_) return;
    for (size_t i = 0; i < count; ++i)
        bytes[i] ^= key_[(position + i) & (kLength - 1)];
}

void TransformPictureHeader(uint8_t* bytes, size_t size, const wxString& memberPath) {
    if (size < 24) return;
    size_t slash = memberPath.find_last_of(u'\\');
    if (slash == wxString::npos) slash = memberPath.find_last_of(u'/');
    wxString name = slash == wxString::npos ? memberPath : wxString(memberPath.substr(slash + 1));
    size_t dot = name.find_last_of(u'.');
    if (dot != wxString::npos) name.resize(dot);
    TPasswordKey(name).Apply(bytes + 16, 8, 0);
}
