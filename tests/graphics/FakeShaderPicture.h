// Test helper: a picture for shader sampler bindings that records what it was asked to show,
// installed as the picture factory while a PictureFactoryScope lives.
#pragma once

#include <string>
#include <vector>

#include "graphics/TShaderPicture.h"

// An instance enters itself in Live() when built and leaves it when destroyed, so a test can
// inspect pictures that the code under test created through the factory and owns itself.
class FakeShaderPicture : public TShaderPicture {
public:
    FakeShaderPicture() { Live().push_back(this); }
    ~FakeShaderPicture() override { std::erase(Live(), this); }

    // Records path and mode even when it fails; it succeeds only if the test has set texture
    // beforehand.
    bool LoadFromFile(const wxString& path, int32_t mode) override {
        loadedPath = path.ToUtf8();
        loadMode = mode;
        return texture != nullptr;
    }
    // Clears framebuffer but keeps texture, so a caller that swaps targets must release before it
    // sets the new one.
    void ReleaseTexture() override {
        ++releases;
        framebuffer = nullptr;
    }
    void SetFromTexture(TFramebuffer* target, int32_t width, int32_t height) override {
        framebuffer = target;
        shownWidth = width;
        shownHeight = height;
    }
    bool WrapTexture(TFramebuffer* target) override {
        framebuffer = target;
        return true;
    }
    TFramebuffer* GetPageFramebuffer() override { return framebuffer; }
    TTexture* GetPageTexture() override { return texture; }

    // In creation order, so Live()[0] is the oldest living picture; destroying one moves the later
    // ones down.
    static std::vector<FakeShaderPicture*>& Live() {
        static std::vector<FakeShaderPicture*> pictures;
        return pictures;
    }

    TFramebuffer* framebuffer = nullptr;
    TTexture* texture = nullptr;
    std::string loadedPath;
    int32_t loadMode = -1;
    int32_t releases = 0;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
};

class PictureFactoryScope {
public:
    PictureFactoryScope() {
        SetShaderPictureFactory([]() -> TShaderPicture* { return new FakeShaderPicture(); });
    }
    // Resets the factory to null instead of restoring an earlier one, so two scopes must not
    // overlap.
    ~PictureFactoryScope() { SetShaderPictureFactory(nullptr); }
};
