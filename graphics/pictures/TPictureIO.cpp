// The picture object: loading, textures through the renderer and the sprite cache, the
// cache key, drawing, the hit test and saving; clipping of float rectangles.
#include "graphics/pictures/TPictureIO.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "files/TStopWatch.h"
#include "files/TFile.h"
#include "graphics/Matrix3.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TSpriteCache.h"
#include "graphics/TSpriteHandle.h"
#include "graphics/pictures/ProfilerSections.h"
#include "graphics/pictures/TPictureFormat.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "graphics/pictures/TPicturePNG.h"
#include "graphics/pictures/TPictureRenderer.h"
#include "graphics/pictures/TPictureWebP.h"
#include "graphics/pictures/TSpritePartHandle.h"
#include "graphics/pictures/TPixelBlock.h"
#include "platform/FileFunctions.h"
#include "platform/MessageLog.h"

namespace {
// Pictures whose load from a file ended; ForgetFailedPictures clears their failed flags.
std::mutex pictureListMutex;
// Carries a picture from a path to a texture handle and draws with it. The drawing calls go
// through EnsureLoaded, which waits for a running preload or loads directly; LoadFromFile then
// tries the sprite cache, reads the pixels and hands them to CreateTexture, which makes the handle
// and adds it to the cache. Handles may be shared through the cache, so each picture takes a use
// and gives it back in DropHandle. The preload state and the memory block decide who owns the
// pixels, and therefore whether they are freed or just detached.
std::vector<TPictureIO*> pictureList;
bool useFileTimeInCacheKey = false;
} // namespace

TPictureIO::TPictureIO() = default;

TPictureIO::TPictureIO(const TSprite& sprite, bool hitMask) : hitMask_(hitMask) {
    // A default sprite has nothing to take over, so the picture simply stays empty.
    if (sprite != TSprite()) TPictureIO::Assign(sprite);
}

TPictureIO::~TPictureIO() {
    {
        // Leaving the list first keeps ForgetFailedPictures from writing to a destroyed picture.
        std::lock_guard<std::mutex> lock(pictureListMutex);
        const auto it = std::find(pictureList.begin(), pictureList.end(), this);
        if (it != pictureList.end()) pictureList.erase(it);
    }
    // A thread may be reading this picture: it leaves the pipeline before its reader goes.
    ReleaseTexture();
    CloseReader();
    Unload();
}

void TPictureIO::Assign(const TSprite& sprite) {
    // Assigning an equal sprite keeps the loaded texture; a difference in GetFlag2 alone is still
    // a change.
    if (sprite == *this && sprite.GetFlag2() == GetFlag2()) return;
    Unload();
    TSprite::Assign(sprite);
}

void TPictureIO::EnterPictureList() {
    std::lock_guard<std::mutex> lock(pictureListMutex);
    if (std::find(pictureList.begin(), pictureList.end(), this) == pictureList.end()) pictureList.push_back(this);
}

// Lets failed pictures be tried again at their next use. The list can be emptied because each load
// that reaches its end enters the picture again.
void TPictureIO::ForgetFailedPictures() {
    std::lock_guard<std::mutex> lock(pictureListMutex);
    for (TPictureIO* picture : pictureList) picture->failed_ = false;
    pictureList.clear();
}

void TPictureIO::SetUseFileTimeInCacheKey(bool on) { useFileTimeInCacheKey = on; }

// Everything that changes the texture or its mask belongs in the key, or pictures would share the
// wrong handle. A trimmed "a.png" at scale 1 without a hit mask gives "a.png_0_1.00_0"; with file
// times on, the time follows the first 0, so a changed file gets a new key.
wxString TPictureIO::GetCacheKey() const {
    const wxString path = GetPathRef().ToWxString();
    if (useFileTimeInCacheKey && scale_ == 1.0f) {
        int64_t modified = 0;
        if (!GetFileTimes(GetPath(), nullptr, &modified, nullptr)) modified = 0;
        return wxString::Format(u"%s_%d_%d_%.2f_%d", path, int32_t(untrimmed_), int32_t(uint32_t(modified)),
                                double(scale_), int32_t(hitMask_));
    }
    return wxString::Format(u"%s_%d_%.2f_%d", path, int32_t(untrimmed_), double(scale_), int32_t(hitMask_));
}

// Mode 0 may use the cache and lets the pixels go once the texture is made; mode 1 reads the file
// and keeps the pixels; from 2 on, only the pixels are read. A failed picture returns at once,
// without touching the file, until Unload or ForgetFailedPictures clears the flag.
bool TPictureIO::LoadFromFile(const wxString& path, unsigned mode) {
    TStopWatch watch;
    SetPath(TUtf8String(path));
    if (failed_ || path.empty()) return false;
    TPictureRenderer* renderer = GetPictureRenderer();
    if (!GetMemoryBlock() && renderer) SetMemoryBlock(renderer->GetLoadBlock());
    if (mode == 0 && TakeFromCache()) return true;
    bool result = false;
    int32_t readTime = 0;
    if (ReadFile()) {
        if (mode < 2) {
            // The watch restarts here, so the first number in the log is the time for the texture
            // alone. When no texture is attempted, it covers the reading and the second number
            // stays 0.
            readTime = int32_t(watch.Time());
            watch.Start();
            result = CreateTexture(mode == 1);
        } else {
            result = true;
        }
    } else {
        DetachPixels();
    }
    QEL_LOG(LOG_DEBUG, u"%dms for %s %dms to read", int32_t(watch.Time()), GetPathRef().ToWxString(), readTime);
    failed_ = !result;
    EnterPictureList();
    return result;
}

bool TPictureIO::LoadFromFileUntrimmed(const wxString& path) {
    // Must be set before loading, as both the cache key and the texture creation use it.
    untrimmed_ = true;
    return LoadFromFile(path, 0);
}

bool TPictureIO::EnsureLoaded(unsigned mode) {
    if (handle_) return true;
    TPictureLoadQueue* queue = GetPictureLoadQueue();
    const int32_t state = preloadState_;
    // State 5 without a texture is a cancelled preload: it is read directly below rather than
    // left blank until released; the failed flag keeps a missing file from being read again.
    if (queue && state >= 1 && state <= 4 && queue->WaitFor(this, mode == 1)) return handle_ != nullptr;
    if (failed_ || !GetPathRef().HasText()) return handle_ != nullptr;
    // With the state at 0, CreateTexture does not report this direct load to the queue as a
    // finished preload.
    preloadState_ = 0;
    ProfilerBeginSection(PROFILE_PICTURES, GetPathRef().CStr(), kProfilerOwnSlot);
    // A block already in use is given up, so that LoadFromFile asks the renderer for its load
    // block instead.
    if (TPixelBlock* block = GetMemoryBlock(); block && block->used > 0) SetMemoryBlock(nullptr);
    LoadFromFile(GetPath(), mode);
    ProfilerEndSection(PROFILE_PICTURES, kProfilerOwnSlot);
    return handle_ != nullptr;
}

bool TPictureIO::SetPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel) {
    TPixelBlock borrowed; // the pixels stay the caller's: a block keeps them from being freed
    TPixelBlock* previous = GetMemoryBlock();
    SetMemoryBlock(&borrowed);
    AttachPixels(pixels, width, height, bytesPerPixel == 4, true, false);
    // Keeping the pixels also bypasses the cache lookup, which could otherwise return an older
    // texture under the same key.
    CreateTexture(true);
    DetachPixels();
    // The borrowed block lives on this stack frame, so the picture must not point to it after the
    // return.
    SetMemoryBlock(previous);
    return true;
}

bool TPictureIO::TakeFromCache() {
    TSpriteCache* cache = TSpriteCache::GetInstance();
    if (!cache) return false;
    std::shared_ptr<TSpriteHandle> found = cache->Find(GetCacheKey());
    if (!found) return false;
    // This use is the picture's own and is given back by Release in DropHandle.
    found->AddRef();
    handle_ = std::move(found);
    failed_ = false;
    DetachPixels();
    SetSize(handle_->width, handle_->height);
    return true;
}

void TPictureIO::CreateEmptyTexture(int32_t width, int32_t height, int32_t bytesPerPixel) {
    TPictureRenderer* renderer = GetPictureRenderer();
    if (!renderer) return;
    DropHandle();
    if (!renderer->CreateSpriteTexture(handle_, nullptr, width, height, bytesPerPixel, width * bytesPerPixel, true))
        return;
    SetSize(width, height);
    // Only pixels of the texture's own size can describe it.
    if (hitMask_ && handle_ && GetPixelWidth() == width && GetPixelHeight() == height)
        BuildAlphaMask(handle_->hitMask, handle_->hitMaskRowBytes);
}

// Turns the attached pixels into a texture. Without keepPixels a cached texture is accepted in
// place of a new one, and the pixels are given up afterwards whether or not the creation worked.
bool TPictureIO::CreateTexture(bool keepPixels) {
    TPictureRenderer* renderer = GetPictureRenderer();
    bool result = false;
    if (GetPixels() && renderer) {
        if (!keepPixels && TakeFromCache()) {
            result = true;
        } else {
            DropHandle();
            const bool scaled = scale_ != 1.0f && !GetPathRef().ToWxString().EndsWith(u".svg");
            if (scaled)
                result = renderer->CreateScaledSpriteTexture(handle_, GetPixels(), GetPixelWidth(), GetPixelHeight(),
                                                             GetBytesPerPixel(), GetStride(), scale_);
            else
                result = renderer->CreateSpriteTexture(handle_, GetPixels(), GetPixelWidth(), GetPixelHeight(),
                                                       GetBytesPerPixel(), GetStride(), untrimmed_);
            if (result && handle_) {
                if (hitMask_) BuildAlphaMask(handle_->hitMask, handle_->hitMaskRowBytes);
                if (TSpriteCache* cache = TSpriteCache::GetInstance()) cache->Add(GetCacheKey(), handle_);
            }
        }
        if (!keepPixels) {
            // Pixels without a block are the picture's own and are freed; those inside a block are
            // just detached, since the block owns the memory.
            if (!GetMemoryBlock()) FreePixels();
            DetachPixels();
            SetMemoryBlock(nullptr);
        }
    }
    // Runs after a failure too, so the queue also learns of a preload that gave no texture.
    if (preloadState_ != 0)
        if (TPictureLoadQueue* queue = GetPictureLoadQueue()) queue->FinishPreloaded(this);
    return result;
}

void TPictureIO::ReleaseTexture() {
    if (preloadState_ != 0) {
        // The queue has to let go of the picture before its state, pixels and block change below.
        if (TPictureLoadQueue* queue = GetPictureLoadQueue()) queue->RemovePicture(this);
        preloadState_ = 0;
        // Pixels read ahead live in the thread's block, which is not this picture's to use.
        if (preloader_.load()) {
            DetachPixels();
            SetMemoryBlock(nullptr);
            preloader_ = nullptr;
        }
    }
    DropHandle();
}

void TPictureIO::DropHandle() {
    if (handle_) {
        // The use count is separate from the shared_ptr's count: Release ends this picture's use,
        // reset only drops the pointer.
        handle_->Release();
        handle_.reset();
    }
}

// Returns the picture to its unloaded state, including the failed flag, so that a new path gets a
// fresh try. ReleaseTexture comes before FreePixels because it detaches pixels lying in a
// preloader's block, which must not be freed here.
void TPictureIO::Unload() {
    ReleaseTexture();
    failed_ = false;
    SetSize(0, 0);
    untrimmed_ = false;
    FreePixels();
}

void TPictureIO::SetFromFramebuffer(TFramebuffer& target) {
    ReleaseTexture();
    const int32_t width = target.GetWidth(), height = target.GetHeight();
    handle_ = std::make_shared<TSpriteHandle>();
    // The handle is built by hand and not through the cache, so its first use is set here for
    // DropHandle to release.
    handle_->useCount = 1;
    handle_->width = width;
    handle_->height = height;
    auto part = std::make_shared<TSpritePartHandle>();
    part->sourceX2 = part->pageX2 = width;
    part->sourceY2 = part->pageY2 = height;
    part->pageIndex = -1;
    // Only the address is kept, so the framebuffer must outlive this handle's use.
    part->renderTarget = &target;
    handle_->parts.push_back(part);
    FreePixels();
    // Records the size with no pixels behind it; the content stays in the framebuffer.
    AttachPixels(nullptr, width, height, true, true, false);
    SetSize(width, height);
}

int32_t TPictureIO::GetMemorySize() const { return handle_ ? handle_->memorySize : 0; }

void TPictureIO::SetLinearFilter(bool linear) {
    // The renderer's argument has the opposite sense, hence the negation.
    if (handle_ && GetPictureRenderer()) GetPictureRenderer()->SetTextureFilter(handle_, !linear);
}

void TPictureIO::Draw(const Matrix3& transform, float alpha, uint32_t color, float factor, TShader* shader) {
    if (!EnsureLoaded(0)) return;
    if (TPictureRenderer* renderer = GetPictureRenderer())
        renderer->DrawSprite(handle_, transform, float(GetPosition().x), float(GetPosition().y), float(GetWidth()),
                             factor, alpha, GetFlag2(), color, shader, blend_);
}

void TPictureIO::DrawStretched(const TRect& rect, float alpha, uint32_t color) {
    if (!EnsureLoaded(0)) return;
    // The source is measured in the scaled texture and cut to whole pixels: a width of 101 at
    // scale 0.5 gives 50. In the destination only the size is scaled, not the position.
    const TRectF source{0, 0, float(int32_t(float(GetWidth()) * scale_)), float(int32_t(float(GetHeight()) * scale_))};
    const TRectF destination{float(rect.x), float(rect.y), float(rect.width) * scale_, float(rect.height) * scale_};
    if (TPictureRenderer* renderer = GetPictureRenderer())
        renderer->DrawTexture(handle_, Matrix3::Identity(), source, destination, alpha, GetFlag2(), color);
}

void TPictureIO::DrawPart(const TRect& source, float alpha, uint32_t color) {
    if (!EnsureLoaded(0)) return;
    const TRectF from{float(source.x), float(source.y), float(source.width), float(source.height)};
    const TRectF to{float(GetPosition().x), float(GetPosition().y), float(source.width), float(source.height)};
    if (TPictureRenderer* renderer = GetPictureRenderer())
        renderer->DrawTexture(handle_, Matrix3::Identity(), from, to, alpha, GetFlag2(), color);
}

// The mask holds one bit for each 4 x 4 pixels, set where the picture is transparent, so a byte
// covers 32 pixels across and 4 down. Point (37, 9) is in mask row 9 >> 2 = 2, byte 37 >> 5 = 1,
// bit (37 >> 2) % 8 = 1. Without a mask every point counts as opaque.
bool TPictureIO::IsPointTransparent(const wxPoint& point) const {
    if (!handle_ || !handle_->hitMask) return false;
    int32_t x = point.x;
    const int32_t y = point.y;
    // The mask covers the picture only; a point outside counts as opaque.
    if (x < 0 || y < 0 || x >= handle_->width || y >= handle_->height) return false;
    // The mask is stored unmirrored, so a mirrored picture looks up the opposite column: at width
    // 100, x 0 becomes 99.
    if (GetFlag2()) x = handle_->width - 1 - x;
    // Rounded up for a last partial row: height 10 has 3 mask rows.
    const int64_t rows = (int64_t(handle_->height) + 3) / 4;
    if ((y >> 2) >= rows || (x >> 5) >= handle_->hitMaskRowBytes) return false;
    const uint8_t byte = handle_->hitMask[int64_t(handle_->hitMaskRowBytes) * (y >> 2) + (x >> 5)];
    return (byte >> ((x >> 2) % 8)) & 1;
}

bool TPictureIO::SaveWith(TPictureFormat& writer, const wxString& path) {
    const bool ok = writer.Write(path, *this, GetPixelWidth(), GetPixelHeight(), GetBytesPerPixel(), HasAlphaFlag());
    // Runs after a failed Write as well, because a codec must be closed before it is destroyed.
    writer.Close();
    return ok;
}

bool TPictureIO::SaveAs(const wxString& path, bool webp) {
    std::unique_ptr<TPictureFormat> writer;
    if (webp)
        writer = std::make_unique<TPictureWebP>();
    else
        writer = std::make_unique<TPicturePNG>();
    return SaveWith(*writer, path);
}

bool IntersectRectF(TRectF& out, const TRect& a, const TRectF& b) {
    out.x = std::max(float(a.x), b.x);
    out.y = std::max(float(a.y), b.y);
    // Right and bottom edges are inclusive, hence the - 1 and + 1: with a's right edge at 9 and b
    // at x 5 with width 10, min(9, 14) - 5 + 1 gives 5.
    out.width = std::min(float(a.GetRight()), b.x + b.width - 1) - out.x + 1;
    out.height = std::min(float(a.GetBottom()), b.y + b.height - 1) - out.y + 1;
    if (out.width <= 0 || out.height <= 0) out.width = out.height = 0;
    // The answer is taken from b cut to whole numbers, not from the float result in out.
    return a.Intersects(TRect(int32_t(b.x), int32_t(b.y), int32_t(b.width), int32_t(b.height)));
}
