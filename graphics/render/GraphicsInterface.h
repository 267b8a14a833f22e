// GraphicsInterface: the renderer core. It owns the device, the render target and its
// layers, the vertex ring and the built-in shaders, fits the game's render size into the
// window and runs the frame: begin, drawing, composition at the end, present.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Matrix4.h"
#include "graphics/TSpriteCache.h"
#include "graphics/render/TMemoryBlock.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class Matrix3;
class TBuffer;
class TFramebuffer;
class TGraphicsSubSystem;
class TMutex;
class TPictureLoadQueue;
class TPicturePixels;
class RendererParticleHost;
class RendererTextHost;
class TShader;
class TTexture;
class TTiledSprite;
struct TCompressionObjects;
struct TPageTexture;
struct TSpriteTile;
struct TTexturePage;

// Held around the creation of sprite textures; the game's paint holds it while it draws.
TMutex& GetTextureMutex();

// Services of neighbouring subsystems the renderer calls when they are installed.
struct RenderHooks {
    void (*frameStatsBegin)(int32_t section) = nullptr;
    void (*frameStatsEnd)(int32_t section) = nullptr;
    // A shader's draw hook: the 16 quad floats, the page size and the page texture.
    void (*drawHook)(TShader& shader, const float* quad, float pageWidth, float pageHeight,
                     TTexture* texture) = nullptr;
    // A shader's object callback for what particle drawing draws (its owner's data object).
    void (*shaderCallback)(const std::string& function, void* argument) = nullptr;
};

class GraphicsInterface {
public:
    static constexpr int32_t kLayers = 7;
    static constexpr int32_t kRingSize = 1000;
    static constexpr int32_t kRingBufferBytes = 200000;
    static constexpr int32_t kBatchQuads = 9000;

    GraphicsInterface(TGraphicsSubSystem* device, bool nearest, int32_t preloadThreads, bool fullscreen,
                      bool resizable, bool textureCompression, int32_t windowWidth, int32_t windowHeight);
    ~GraphicsInterface();
    GraphicsInterface(const GraphicsInterface&) = delete;
    GraphicsInterface& operator=(const GraphicsInterface&) = delete;

    // The frame.
    bool Init(int32_t surfaceWidth, int32_t surfaceHeight, int32_t renderWidth, int32_t renderHeight,
              TRect& viewport);
    bool CreateResources(int32_t surfaceWidth, int32_t surfaceHeight, int32_t renderWidth,
                         int32_t renderHeight);
    void ResizeSurface(int32_t surfaceWidth, int32_t surfaceHeight, int32_t renderWidth, int32_t renderHeight,
                       TRect& viewport);
    void BeginFrame(bool clear, int32_t layer);
    void EndFrame(bool present, bool compose);
    void Present();
    void UpdateProjection(float shiftX, float shiftY);
    void UseSurfaceProjection();
    // Keeps the projection and switches to the window's pixels; restoring puts it back.
    void SaveViewState();
    void RestoreViewState();
    void SetNearestFiltering(bool nearest) { nearestFiltering = nearest; }
    void SetMipmapping(bool on) { mipmapping = on; }
    TBuffer* NextVertexBuffer();
    bool HasDeviceError(int32_t) const { return false; }

    // Drawing. Colours hold red in bits 0-7; alpha is 0..1 unless it comes as a byte.
    void FillRect(const TRect& rect, uint32_t color, float alpha);
    void FillRectF(float x, float y, float width, float height, uint32_t color, float alpha);
    void FillRectAlphaByte(float x, float y, float width, float height, uint32_t colorWithAlpha, float alpha);
    void DrawRect(const TRect& rect, uint32_t color, float alpha);
    void DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha);
    void FillTriangle(const wxPoint& a, const wxPoint& b, const wxPoint& c, uint32_t color, float alpha);
    void DrawGradientRect(const TRect& rect, uint32_t topColor, uint32_t bottomColor, float topAlpha,
                          float bottomAlpha);
    // Tint bytes are red, green, blue, alpha.
    void DrawTexture(const TTiledSprite* sprite, const Matrix3& transform, const TRect& source,
                     const float destination[4], float alpha, bool mirror, const uint8_t tint[4],
                     TShader* userShader, bool additive);
    void DrawScaled(const TTiledSprite* sprite, const Matrix3& transform, float x, float y, float mirrorWidth,
                    float scale, float alpha, bool mirror, const uint8_t tint[4], TShader* userShader,
                    bool additive);
    void BeginBatch();
    void FlushBatch();
    void BindQuadIndices(int32_t quads);
    void BindStripIndices(int32_t count);
    void SetWholeSource(bool on) { wholeSource = on; }

    // Composition: transitions set by the scene change.
    void DrawTransition(int32_t kind, float progress);
    void SetTransitionCentre(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t blur);

    // Sprite textures and pages.
    bool CreateSpriteTexture(std::shared_ptr<TTiledSprite>& sprite, const uint8_t* pixels, int32_t width,
                             int32_t height, int32_t bytesPerPixel, int32_t stride, bool keep);
    bool CreatePageTexture(int32_t width, int32_t height, int32_t bytesPerTexel, TTexturePage& page);
    bool QueueUpload(std::shared_ptr<TTiledSprite>& sprite, const uint8_t* pixels, int32_t width,
                     int32_t height, int32_t bytesPerPixel, float scale);
    void FlushUploadQueue();
    void RemoveQueued(TTiledSprite& sprite);
    TPageTexture* FirstPageTexture(const TTiledSprite& sprite);
    void ResetPages();
    int32_t QueuedUploads() const { return int32_t(uploadQueue.size()); }

    // The developer tools' view of the pages (GraphicsInterfaceTexturePages.cpp).
    // Pages used and unused, needed and used kilobytes and the fill ratio, then an empty line.
    void GetTexturePageStatistics(std::vector<wxString>& lines) const;
    // Draws page index at the position scaled down by the zoom divisor, its tiles marked (grey:
    // only the sprite cache holds them, blue: in use), and describes it; the position comes back
    // below the page's frame. False for an index outside the list or a page without texture.
    bool DrawTextureSlot(int32_t index, wxPoint& position, uint32_t color, float alpha, wxString& text,
                         float zoom);
    // Sprite-cache textures that only the cache holds (cached) and those pictures use (used).
    int64_t GetCachedTextureBytes() { return spriteCache.GetUnusedBytes(); }
    int64_t GetUsedTextureBytes() { return spriteCache.GetUsedBytes(); }

    // Screenshots and window mode.
    uint8_t* ReadScreenPixels(int32_t& width, int32_t& height, bool first);
    void CaptureScreenshot(bool keep);
    void ReleaseScreenshot(bool force);
    bool CaptureToPicture(TPicturePixels& picture);
    void SetScreenshotPicture(TPicturePixels* picture) { screenshotPicture = picture; }
    TPicturePixels* GetScreenshotPicture() { return screenshotPicture; }
    int32_t GetWindowMode();
    bool IsFullscreen();
    void SetWindowMode(int32_t mode, int32_t width, int32_t height);
    bool SetWindowSize(int32_t width, int32_t height);
    void ToggleWindowMode();

    // Accessors.
    TGraphicsSubSystem* GetDevice() { return device.get(); }
    TFramebuffer* GetCurrentFramebuffer();
    TFramebuffer* GetTargetFramebuffer() { return target.framebuffer.get(); }
    TFramebuffer* GetLayer(int32_t layer) { return layers[size_t(layer - 1)].get(); }
    int32_t GetTargetWidth() const { return target.renderWidth; }
    int32_t GetTargetHeight() const { return target.renderHeight; }
    int32_t GetSurfaceWidth() const { return target.surfaceWidth; }
    int32_t GetSurfaceHeight() const { return target.surfaceHeight; }
    const TRect& GetViewport() const { return target.viewport; }
    int32_t GetMaxTextureSize() const { return maxTextureSize; }
    int32_t GetRingIndex() const { return ringIndex; }
    const Matrix4& GetProjection() const { return projection; }
    bool IsFrameComposed() const { return frameComposed; }
    TShader* GetTexturedShader() { return texturedShader.get(); }
    // Text: the default program ("position", "uv"; "texel", "color", "borderColor", "mvp_mat")
    // and the subpixel one, which adds "bg" and "offset".
    TShader* GetTextShader() { return defaultTextShader.get(); }
    TShader* GetSubpixelTextShader() { return textShader.get(); }
    // The scripts' shader of a 1-based index; null out of range.
    TShader* GetUserShader(int32_t index);
    TBuffer* GetQuadIndexBuffer() { return quadIndexBuffer.get(); }
    size_t GetScratchFramebufferCount() const { return scratchFramebuffers.size(); }
    TMemoryBlock* GetTextureMemory() { return textureMemory.get(); }
    TMemoryBlock* GetLightMapBlock(int32_t minimumSize);
    void SwapLightMapBlocks() { std::swap(lightMaps[0], lightMaps[1]); }
    TSpriteCache& GetSpriteCache() { return spriteCache; }
    // Started with the renderer (one thread at least) and installed for the pictures.
    TPictureLoadQueue& GetPictureLoadQueue() { return *pictureLoadQueue; }
    std::unique_ptr<TCompressionObjects>& GetCompressionObjects() { return compressionObjects; }

    RenderHooks hooks;

private:
    struct RenderTarget {
        std::unique_ptr<TFramebuffer> framebuffer;
        int32_t renderWidth = 0, renderHeight = 0;
        TRect viewport;
        int32_t surfaceWidth = 0, surfaceHeight = 0;
        int32_t framebufferWidth = 0, framebufferHeight = 0;
    };
    struct QueuedUpload {
        std::shared_ptr<TTiledSprite> sprite;
        std::vector<uint8_t> pixels;
        int32_t width = 0, height = 0;
        float scale = 1;
    };

    void CreateLayers();
    void DrawQuad(TShader& shader, const float quad[16]);
    void BindTexturedAttributes(TShader& shader);
    void SetBlend(int32_t src, int32_t dst);
    void DrawTransitionStage(bool compose);
    void DrawCopyStage(bool compose);
    void DrawTile(const TTiledSprite& sprite, const TSpriteTile& tile, TShader& shader, const float quad[16],
                  const float color[4], bool additive);
    bool DrawMinified(const TSpriteTile& tile, const float quad[16], float effectiveScale);
    TFramebuffer* ScratchFramebuffer(int32_t w, int32_t h, TFramebuffer* previous);
    void FlushPendingBatch();
    TShader* LoadBuiltin(std::unique_ptr<TShader>& shader, const char* name);
    void SetProjection(const Matrix4& matrix);

    TSpriteCache spriteCache;
    std::unique_ptr<TPictureLoadQueue> pictureLoadQueue;
    std::unique_ptr<TMemoryBlock> textureMemory;
    std::unique_ptr<TMemoryBlock> lightMaps[2];
    std::unique_ptr<TMemoryBlock> screenshotBuffers[2];
    std::vector<std::unique_ptr<TFramebuffer>> scratchFramebuffers;
    RenderTarget target;
    int32_t windowWidth, windowHeight;
    bool textureCompression;
    bool nearestFiltering;
    bool mipmapping = false;
    bool fullscreen, resizable;
    // SDL2 keeps no fullscreen display mode of the window's own to tell the two apart.
    bool exclusiveFullscreen = false;
    bool initialised = false;
    int32_t preloadThreads;

    // Transition state.
    int32_t transitionKind = 0;
    float transitionElapsed = 0;
    float transitionProgress = 0;
    bool frameComposed = false;
    int32_t centreX = -1, centreY = 0, centre2X = -1, centre2Y = 0;
    int32_t blurWidth = -1;

    int32_t maxTextureSize = 16348;
    TPicturePixels* screenshotPicture = nullptr;
    bool screenshotHeld = false;
    std::vector<uint8_t> rowBuffer;
    float clearColor[3] = {0, 0, 0};
    bool deviceFrameBegun = false;
    bool layerDrawn = false;
    bool surfaceProjection = false;
    bool wholeSource = false;

    // Batch state.
    bool batching = false;
    bool batchNeedsSetup = false;
    int32_t batchVertices = 0;
    int32_t batchKind = 0;
    // Every quad of the batch shows its texture one texel to the pixel of the batch's viewport.
    bool batchTexelToPixel = false;
    int32_t batchView[4] = {0, 0, 0, 0};
    TBuffer* batchBuffer = nullptr;
    std::vector<float> batchFloats;
    std::vector<uint32_t> quadIndices;
    std::unique_ptr<TBuffer> quadBatchIndexBuffer;
    std::vector<uint32_t> stripIndices;
    std::unique_ptr<TBuffer> stripIndexBuffer;

    Matrix4 projection;
    struct ViewState {
        Matrix4 projection;
        bool surfaceProjection = false;
    };
    std::vector<ViewState> savedViews;
    std::unique_ptr<TFramebuffer> layers[kLayers];
    std::vector<std::unique_ptr<TBuffer>> ring;
    int32_t ringIndex = 0;
    std::unique_ptr<TShader> texturedShader, colorShader, color2Shader, particleShader, textShader,
        outlineShader, tunnelShader, shiftShader, upsampleShader, yuvShader, yuvaShader, defaultTextShader;
    std::unique_ptr<TBuffer> quadIndexBuffer;
    std::vector<QueuedUpload> uploadQueue;
    std::vector<uint8_t> scratchPixels;
    std::unique_ptr<TCompressionObjects> compressionObjects;
    // Installed for text drawing once the resources exist.
    std::unique_ptr<RendererTextHost> textHost;
    std::unique_ptr<RendererParticleHost> particleHost;

    // Released last, explicitly, after everything it made.
    std::unique_ptr<TGraphicsSubSystem> device;

    friend class TVideoFrame;
};
