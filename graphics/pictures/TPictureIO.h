// TPictureIO: the engine's picture. Finds its file, decodes it into pixels, turns them into
// a texture shared by cache key through the sprite cache, draws it and hit-tests it. A load
// from a file that fails sets the failed flag, which refuses further loads until Unload or
// ForgetFailedPictures.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

#include "graphics/pictures/TPictureMEM.h"
#include "platform/TRect.h"

class Matrix3;
class TFile;
class TFramebuffer;
class TPictureFormat;
class TPicturePreloader;
class TShader;
class TSpriteHandle;
struct TRectF;

class TPictureIO : public TPictureMEM {
public:
    TPictureIO();
    TPictureIO(const TSprite& sprite, bool hitMask);
    ~TPictureIO() override;

    // Keeps the texture when the sprite is equal; otherwise unloads and copies it.
    void Assign(const TSprite& sprite) override;

    // Mode 0: texture, possibly from the sprite cache; 1: new texture keeping the pixels;
    // 2 or more: pixels only.
    bool LoadFromFile(const wxString& path, unsigned mode);
    bool LoadFromFileUntrimmed(const wxString& path);
    // Makes the picture drawable; true when it has a texture.
    bool EnsureLoaded(unsigned mode);
    // Pixels stay the caller's; a texture is made from them.
    bool SetPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel);

    bool CreateTexture(bool keepPixels);
    bool TakeFromCache();
    // A texture of that size without pixels, kept untrimmed; a hit mask needs pixels, so the
    // picture then reports every point as opaque.
    void CreateEmptyTexture(int32_t width, int32_t height, int32_t bytesPerPixel);
    void ReleaseTexture();
    void Unload();
    // One part covering the whole render target, drawn from its colour texture.
    void SetFromFramebuffer(TFramebuffer& target);
    const std::shared_ptr<TSpriteHandle>& GetSpriteHandle() const { return handle_; }
    int32_t GetMemorySize() const;
    wxString GetCacheKey() const;
    void SetLinearFilter(bool linear);

    // Colours with red in the lowest byte.
    void Draw(const Matrix3& transform, float alpha, uint32_t color, float factor, TShader* shader);
    void DrawStretched(const TRect& rect, float alpha, uint32_t color);
    void DrawPart(const TRect& source, float alpha, uint32_t color);

    // By the hit mask; points outside the picture, and pictures without mask, are opaque.
    bool IsPointTransparent(const wxPoint& point) const;
    bool SaveAs(const wxString& path, bool webp);
    bool SaveWith(TPictureFormat& writer, const wxString& path);

    // File reading.
    bool ReadHeader(TFile& file, std::unique_ptr<TPictureFormat>& reader);
    bool ReadFile();
    bool CheckSize();
    // Decodes bytes held in memory with the given reader and makes the texture.
    bool LoadFromMemory(std::unique_ptr<TPictureFormat> reader, const uint8_t* data, int32_t size);
    bool ReadSizeOf(TPictureIO& other);
    // Background reading in two steps: open and read the header keeping file and reader
    // ((-1, -1) on failure), then read the data and close both; the data read is timed in
    // the profiler slot given (-1: the calling thread's own).
    std::pair<int32_t, int32_t> OpenForPreload(const wxString& path);
    // Stores the path in the engine form the open gives it; the queue does this before a
    // thread may open the picture, so the thread's open leaves the text the main thread reads.
    void TakeEnginePathForm();
    bool ReadData(int32_t profilerSlot = -1);
    void CloseReader();

    // Preloading (see TPictureLoadQueue): the state 0 to 5, the priority (-1 by default, 999
    // for batches, -2 at the front), the request to drop a read waiting for memory, and the
    // thread that read the pixels.
    int32_t GetPreloadState() const { return preloadState_; }
    void SetPreloadState(int32_t state) { preloadState_ = state; }
    int32_t GetPreloadPriority() const { return preloadPriority_; }
    void SetPreloadPriority(int32_t priority) { preloadPriority_ = priority; }
    bool IsCancelRequested() const { return cancel_; }
    void SetCancelRequested(bool on) { cancel_ = on; }
    TPicturePreloader* GetPreloader() const { return preloader_.load(); }
    void SetPreloader(TPicturePreloader* thread) { preloader_ = thread; }

    bool HasFailed() const { return failed_; }
    void SetHitMask(bool on) { hitMask_ = on; }
    void SetUntrimmed(bool on) { untrimmed_ = on; }
    bool IsUntrimmed() const { return untrimmed_; }
    void SetBlend(bool on) { blend_ = on; }
    float GetScaleFactor() const { return scale_; }
    void SetScaleFactor(float scale) { scale_ = scale; }

    static void ForgetFailedPictures();
    static void SetUseFileTimeInCacheKey(bool on);

private:
    void EnterPictureList();
    void ApplySize(const TPictureFormat& reader, int32_t width, int32_t height);
    void DropHandle();
    bool WaitForPreload(unsigned mode);

    std::unique_ptr<TFile> openFile_;
    std::unique_ptr<TPictureFormat> reader_;
    std::shared_ptr<TSpriteHandle> handle_;
    bool failed_ = false;
    bool hitMask_ = false;
    bool untrimmed_ = false;
    bool blend_ = false;
    float scale_ = 1.0f;
    std::atomic<int32_t> preloadState_ = 0;
    int32_t preloadPriority_ = -1;
    std::atomic<bool> cancel_ = false;
    std::atomic<TPicturePreloader*> preloader_ = nullptr;
};

// out = a clipped to b, edges inclusive (right = x + width - 1); an empty result has width and
// height 0. True when a meets b with b's values truncated to integers.
bool IntersectRectF(TRectF& out, const TRect& a, const TRectF& b);
