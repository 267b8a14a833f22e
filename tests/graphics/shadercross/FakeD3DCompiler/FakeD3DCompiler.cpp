// A stand-in compiler module for the tests: it "compiles" by echoing the profile and the
// source, and fails with an error text when the source holds an untranslated label.
#include <cstring>
#include <string>

#include "graphics/D3DCompilerLibrary.h"

namespace {

// Answers the two compiler entry points with readable text in reference-counted blobs, so tests
// can see which arguments and source arrived. Each blob starts with one reference that belongs to
// the caller, whose last Release deletes it; blobs must therefore live on the heap.
class TextBlob final : public D3DBlob {
public:
    explicit TextBlob(std::string text) : text(std::move(text)) {}
    int32_t QueryInterface(const void*, void** object) override {
        *object = nullptr;
        return -1;
    }
    uint32_t AddRef() override { return ++references; }
    void* GetBufferPointer() override { return text.data(); }
    size_t GetBufferSize() override { return text.size(); }
    uint32_t Release() override {
        // The count is copied first because the member no longer exists after the delete.
        const uint32_t left = --references;
        if (left == 0) delete this;
        return left;
    }

private:
    std::string text;
    uint32_t references = 1;
};

} // namespace

extern "C" int32_t D3DCompile(const void* source, size_t length, const char* sourceName, const void*, void*,
                              const char* entry, const char* profile, uint32_t flags1, uint32_t flags2,
                              D3DBlob** code, D3DBlob** errors) {
    // The length bounds the copy, so the source needs no terminating zero.
    const std::string text(static_cast<const char*>(source), length);
    *code = nullptr;
    *errors = nullptr;
    // A match returns before any code blob is made, so a call sets either the code or the errors,
    // not both.
    for (const char* label : {"Branch: Kill", "Negate conditional"}) {
        if (text.find(label) != std::string::npos) {
            *errors = new TextBlob(std::string(sourceName) + "(1,1): error X3000: syntax error: " + label);
            return -1;
        }
    }
    *code = new TextBlob(std::string(profile) + " " + entry + " " + std::to_string(flags1) + " " +
                         std::to_string(flags2) + "\n" + text);
    return 0;
}

// The bytes are not read: 120 bytes with flags 0 give "listing of 120 bytes, flags 0".
extern "C" int32_t D3DDisassemble(const void*, size_t size, uint32_t flags, const char*, D3DBlob** listing) {
    *listing = new TextBlob("listing of " + std::to_string(size) + " bytes, flags " + std::to_string(flags));
    return 0;
}
