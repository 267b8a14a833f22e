// The renderer core: resources, fitting the render size into the window, and the frame.
#include "graphics/render/GraphicsInterface.h"

#include <algorithm>

#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "graphics/render/CompositionState.h"
#include "graphics/render/RendererParticleHost.h"
#include "graphics/render/RendererTextHost.h"
#include "graphics/render/SurfaceFit.h"
#include "graphics/render/TPicturePixels.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TextRenderHost.h"
#include "graphics/render/TextureCompression.h"
#include "platform/MessageLog.h"

namespace {

// Two triangles over corners 0 to 3 share the diagonal from 0 to 2. Vertices must therefore be
// stored going round the quad, as QuadCorners does in the composition code.
constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

} // namespace

// Takes ownership of dev but makes no device resources yet; those wait for CreateResources.
// Picture loading can start at once, because the queue's threads run from here, at least one of
// them: a count of 0 or below becomes 1.
GraphicsInterface::GraphicsInterface(TGraphicsSubSystem* dev, bool nearest, int32_t threads, bool full, bool resize,
                                     bool compression, int32_t width, int32_t height)
    : pictureLoadQueue(std::make_unique<TPictureLoadQueue>()), textureMemory(std::make_unique<TMemoryBlock>(100000)),
      lightMaps{std::make_unique<TMemoryBlock>(4096), std::make_unique<TMemoryBlock>(4096)}, windowWidth(width),
      windowHeight(height), textureCompression(compression), nearestFiltering(nearest), fullscreen(full),
      resizable(resize), preloadThreads(std::max(1, threads)), device(dev) {
    pictureLoadQueue->StartThreads(preloadThreads, TPictureLoadQueue::kBlockSize);
    SetPictureLoadQueue(pictureLoadQueue.get());
}

// Teardown runs by hand because of its order: whatever the device made goes before the device
// itself. The global pointers to the hosts and the device are cleared only while they still point
// at this renderer's objects, so ones installed by someone else stay in place.
GraphicsInterface::~GraphicsInterface() {
    if (textHost && GetTextRenderHost() == textHost.get()) SetTextRenderHost(nullptr);
    textHost.reset();
    if (particleHost) {
        if (GetParticleRenderHost() == particleHost.get()) SetParticleRenderHost(nullptr);
        ReleaseParticleDrawResources();
    }
    particleHost.reset();
    // The threads stop first: what they read may still be handed to the renderer.
    pictureLoadQueue.reset();
    CompositionState& state = GetCompositionState();
    // These shaders sit in the process-wide state, which outlives the renderer, so no member
    // destructor would free them. Clearing the list afterwards keeps GetUserShader from handing
    // out deleted pointers.
    for (TShader* shader : state.userShaders) delete shader;
    state.userShaders.clear();
    quadBatchIndexBuffer.reset();
    ring.clear();
    for (auto* shader : {&texturedShader, &colorShader, &color2Shader, &particleShader, &textShader, &outlineShader,
                         &tunnelShader, &shiftShader, &upsampleShader, &yuvShader, &yuvaShader, &defaultTextShader})
        shader->reset();
    stripIndexBuffer.reset();
    // The picture itself is not owned here; only its pixels are let go, and not while the
    // screenshot is held.
    if (!screenshotHeld && screenshotPicture) screenshotPicture->ReleasePixels();
    target.framebuffer.reset();
    for (auto& layer : layers) layer.reset();
    scratchFramebuffers.clear();
    quadIndexBuffer.reset();
    uploadQueue.clear();
    compressionObjects.reset();
    TexturePages().clear();
    if (GetGraphicsSubSystem() == device.get()) SetGraphicsSubSystem(nullptr);
    device.reset();
}

// Creates the resources first, since ResizeSurface uses the index buffer, the shaders and the
// framebuffer object without creating the missing ones itself. If the device fails to start, it
// returns false with nothing sized and the viewport unwritten.
bool GraphicsInterface::Init(int32_t sw, int32_t sh, int32_t rw, int32_t rh, TRect& viewport) {
    if (!CreateResources(sw, sh, rw, rh)) return false;
    if (LogLevelEnabled(LOG_INFO))
        LogPrintf(LOG_INFO, u"Initializing graphics interface. Surface size: %dx%d, render size: %dx%d", sw, sh, rw, rh);
    std::fill(std::begin(clearColor), std::end(clearColor), 0.0f);
    ResizeSurface(sw, sh, rw, rh, viewport);
    return true;
}

// Does its work once: later calls return true at once, whatever sizes they pass. A failed device
// start leaves initialised false, so the call can be repeated.
bool GraphicsInterface::CreateResources(int32_t sw, int32_t sh, int32_t rw, int32_t rh) {
    if (initialised) return true;
    if (!device->Init(sw, sh, rw, rh)) return false;
    // Only the framebuffer objects are made here. They get their size in ResizeSurface, or for
    // layers that come into use later, in CreateLayers.
    target.framebuffer.reset(device->CreateFramebuffer());
    for (auto& layer : layers) layer.reset(device->CreateFramebuffer());
    maxTextureSize = device->GetMaxTextureSize();
    ring.clear();
    for (int32_t i = 0; i < kRingSize; ++i) ring.emplace_back(device->CreateBuffer(false, true, kRingBufferBytes));
    ringIndex = 0;
    // Room for a square of four-byte pixels, capped at 4,000,000 bytes: a maximum side of 512
    // gives 1,048,576 bytes, a side of 1000 gives exactly the cap, and larger sides stay at it.
    scratchPixels.resize(maxTextureSize <= 1000 ? size_t(maxTextureSize) * maxTextureSize * 4 : 4000000);
    quadIndexBuffer.reset(device->CreateBuffer(true, false, 24));
    quadIndexBuffer->SetData(sizeof kQuadIndices, kQuadIndices);
    BindQuadIndices(kBatchQuads);
    // Empty shader objects, so that SetProjection can go through its list without null checks.
    // ResizeSurface loads most of the programs through LoadBuiltin; shiftShader waits until a
    // shift transition first needs it.
    for (auto* shader : {&texturedShader, &colorShader, &color2Shader, &particleShader, &textShader, &outlineShader,
                         &tunnelShader, &shiftShader, &defaultTextShader})
        shader->reset(device->CreateShader());
    initialised = true;
    textHost = std::make_unique<RendererTextHost>(*this);
    SetTextRenderHost(textHost.get());
    particleHost = std::make_unique<RendererParticleHost>(*this);
    SetParticleRenderHost(particleHost.get());
    return true;
}

// Creates and loads only what is missing, so calling it on each resize or frame costs little, and
// a shader that has become invalid is loaded again under the same object.
TShader* GraphicsInterface::LoadBuiltin(std::unique_ptr<TShader>& shader, const char* name) {
    if (!shader) shader.reset(device->CreateShader());
    if (!shader->IsValid()) shader->LoadFile(name);
    return shader.get();
}

// Fits the render size into the window, then rebuilds only what the new fit changes: framebuffer
// and layers when their size differs, screenshot memory when the viewport's area does. The early
// return needs a valid framebuffer, so the first call from Init, whose framebuffer has no size
// yet, goes on.
void GraphicsInterface::ResizeSurface(int32_t sw, int32_t sh, int32_t rw, int32_t rh, TRect& viewport) {
    const SurfaceFit fit = FitRenderSize(sw, sh, rw, rh, IsAspectRatioUnlocked());
    if (sw == target.surfaceWidth && sh == target.surfaceHeight && fit.viewport.x == target.viewport.x &&
        fit.viewport.y == target.viewport.y && target.framebuffer && target.framebuffer->IsValid())
        return;
    // With the framebuffer gone or invalid, the quad indices are uploaded again. Zeroing the
    // stored width makes the size comparison further down fail, which forces a new framebuffer
    // even when the render size is unchanged.
    if (!target.framebuffer || !target.framebuffer->IsValid()) {
        quadIndexBuffer->SetData(sizeof kQuadIndices, kQuadIndices);
        target.framebufferWidth = 0;
    }
    viewport = fit.viewport;
    target.viewport = fit.viewport;
    target.renderWidth = fit.renderWidth;
    target.renderHeight = fit.renderHeight;
    target.surfaceWidth = sw;
    target.surfaceHeight = sh;
    device->SetSurfaceSize(sw, sh, fullscreen);

    const int32_t oldWidth = target.framebufferWidth, oldHeight = target.framebufferHeight;
    target.framebufferWidth = fit.renderWidth;
    target.framebufferHeight = fit.renderHeight;
    if (oldWidth != target.framebufferWidth || oldHeight != target.framebufferHeight) {
        if (fit.renderWidth > maxTextureSize || fit.renderHeight > maxTextureSize) {
            if (LogLevelEnabled(LOG_WARNING))
                LogPrintf(LOG_WARNING, u"Maximum texture size (%dx%d) is too low for widescreen support.",
                          maxTextureSize, maxTextureSize);
        } else {
            target.framebuffer.reset(device->CreateFramebuffer());
            target.framebuffer->Create(nearestFiltering, false, false, fit.renderWidth, fit.renderHeight, false);
            // Layers must match the framebuffer's size, so those in use are replaced along with
            // it.
            const int32_t inUse = std::min(GetCompositionState().layerCount, kLayers);
            for (int32_t i = 0; i < inUse; ++i) {
                layers[i].reset(device->CreateFramebuffer());
                layers[i]->Create(nearestFiltering, false, false, fit.renderWidth, fit.renderHeight, false);
            }
        }
    }

    // Three bytes a pixel: a 1920x1080 viewport takes 6,220,800 bytes in each block and 5,760 in
    // the row buffer. Both blocks are always replaced together, so testing the first is enough.
    const int32_t shotBytes = fit.viewport.width * fit.viewport.height * 3;
    if (!screenshotBuffers[0] || screenshotBuffers[0]->capacity != shotBytes) {
        for (auto& buffer : screenshotBuffers) buffer = std::make_unique<TMemoryBlock>(shotBytes);
        rowBuffer.assign(size_t(fit.viewport.width) * 3, 0);
    }

    LoadBuiltin(texturedShader, "textured.bin");
    LoadBuiltin(colorShader, "color.bin");
    LoadBuiltin(color2Shader, "color2.bin");
    LoadBuiltin(particleShader, "particles.bin");
    LoadBuiltin(textShader, "text.bin");
    LoadBuiltin(defaultTextShader, "textdefault.bin");
    LoadBuiltin(outlineShader, "outline.bin");
    LoadBuiltin(tunnelShader, "tunnel.bin");

    const TRect& v = fit.viewport;
    const Matrix4 p = MakeOrthoProjection(float(v.x), float(v.width), float(v.height), float(v.y));
    SetProjection(p);
    particleShader->SetMatrix4v("p_mat", p.m);
    particleShader->SetMatrix4("mv_mat", Matrix4::Identity());
    particleShader->SetMatrix4("t_mat", Matrix4::Identity());
}

// Fills in layers that are missing or invalid and leaves valid ones and their contents alone. It
// uses the stored framebuffer size, so ResizeSurface has to come first.
void GraphicsInterface::CreateLayers() {
    const int32_t inUse = std::min(GetCompositionState().layerCount, kLayers);
    for (int32_t i = 0; i < inUse; ++i) {
        if (!layers[i]) layers[i].reset(device->CreateFramebuffer());
        if (!layers[i]->IsValid())
            layers[i]->Create(nearestFiltering, false, false, target.framebufferWidth, target.framebufferHeight, false);
    }
}

// May run several times before Present, for instance once for each layer; deviceFrameBegun lets
// only the first call begin the device's frame. A layer number outside 1 to kLayers draws into the
// main target.
void GraphicsInterface::BeginFrame(bool clear, int32_t layer) {
    if (!deviceFrameBegun) device->BeginFrame();
    surfaceProjection = false;
    CompositionState& state = GetCompositionState();
    // The count only grows here, and it has to grow before CreateLayers so that the layer bound
    // below exists: asking for layer 2 with a count of 0 creates layers 1 and 2.
    state.layerCount = std::max(state.layerCount, std::clamp(layer, 0, kLayers));
    CreateLayers();
    deviceFrameBegun = true;
    if (hooks.frameStatsEnd) hooks.frameStatsEnd(3);
    if (hooks.frameStatsBegin) hooks.frameStatsBegin(3);
    if (layer <= 0 || layer > kLayers) {
        target.framebuffer->Bind();
    } else {
        // Tells EndFrame that a transition has to bring the layers together.
        layerDrawn = true;
        layers[layer - 1]->Bind();
    }
    // The flag picks the colour, not whether a clear happens: without it the target is cleared to
    // transparent black.
    if (clear)
        device->SetClearColor(clearColor[0], clearColor[1], clearColor[2], 0);
    else
        device->SetClearColor(0, 0, 0, 0);
    // An opaque background drawn first over the whole target makes the clear needless.
    device->ClearDeferred();
    // Colours are expected premultiplied by alpha. Destination alpha adds up, so two draws of
    // alpha 0.5 leave 1.
    device->SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_ONE);
    UpdateProjection(0, 0);
    FlushUploadQueue();
}

// With layers drawn, the transition runs first. If compose is false it has gone straight to the
// window, and the copy is skipped so as not to cover it; otherwise the copy stage carries target 0
// to the window.
void GraphicsInterface::EndFrame(bool present, bool compose) {
    surfaceProjection = false;
    texturedShader->Bind();
    texturedShader->SetFloat("depth", 0);
    quadIndexBuffer->Bind();
    if (layerDrawn) DrawTransitionStage(compose);
    if (compose) frameComposed = true;
    if (!layerDrawn || compose) DrawCopyStage(compose);
    layerDrawn = false;
    device->SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, 0, 0);
    if (present) Present();
}

// Ends what BeginFrame started: the next BeginFrame begins a new device frame, and the next
// DrawTransition composes again.
void GraphicsInterface::Present() {
    frameComposed = false;
    device->Present();
    deviceFrameBegun = false;
}

// Builds the matrix afresh each time, so shifts replace one another instead of adding up.
void GraphicsInterface::UpdateProjection(float shiftX, float shiftY) {
    const float w = float(surfaceProjection ? target.surfaceWidth : target.framebufferWidth);
    const float h = float(surfaceProjection ? target.surfaceHeight : target.framebufferHeight);
    // Clip space is 2 wide, hence the factor: a shift of 4 pixels at a width of 800 moves the
    // picture by 0.01. Pixel y runs down while clip y runs up, so the y shift is negated unless
    // the device flips the projection.
    Matrix4 p = MakeOrthoProjection(0, w, h, 0);
    // The shift is in pixels of the projected area, the window's while its projection is on.
    p.m[12] += 2 * shiftX / w;
    const float dy = 2 * shiftY / h;
    p.m[13] += device->IsProjectionFlipped() ? dy : -dy;
    projection = p;
    SetProjection(projection);
    particleShader->SetMatrix4vOnBind("p_mat", projection.m);
}

// The flag makes a later UpdateProjection measure its shift against the window too. It holds until
// BeginFrame, EndFrame or RestoreViewState changes it.
void GraphicsInterface::UseSurfaceProjection() {
    projection = MakeOrthoProjection(0, float(target.surfaceWidth), float(target.surfaceHeight), 0);
    SetProjection(projection);
    surfaceProjection = true;
}

// Hands the matrix to the shaders without storing it; callers that want it remembered set
// projection themselves. The tunnel and shift shaders get theirs when a transition draws.
void GraphicsInterface::SetProjection(const Matrix4& p) {
    for (TShader* s : {texturedShader.get(), colorShader.get(), color2Shader.get(), textShader.get(),
                       outlineShader.get(), defaultTextShader.get()})
        s->SetMatrix4vOnBind("mvp_mat", p.m);
}

// Saves may be nested, each undone by one restore. Only the matrix and its flag are kept, not the
// bound framebuffer or the blend mode.
void GraphicsInterface::SaveViewState() {
    savedViews.push_back({projection, surfaceProjection});
    UseSurfaceProjection();
}

void GraphicsInterface::RestoreViewState() {
    if (savedViews.empty()) return;
    projection = savedViews.back().projection;
    surfaceProjection = savedViews.back().surfaceProjection;
    savedViews.pop_back();
    SetProjection(projection);
}

TShader* GraphicsInterface::GetUserShader(int32_t index) {
    const std::vector<TShader*>& shaders = GetCompositionState().userShaders;
    // The lower bound is tested first, so a negative index never reaches the unsigned cast.
    return index >= 1 && size_t(index) <= shaders.size() ? shaders[size_t(index - 1)] : nullptr;
}

// Moves on before returning, so a buffer comes round again only after kRingSize calls, which
// leaves earlier draws' vertices untouched until then. The ring keeps ownership.
TBuffer* GraphicsInterface::NextVertexBuffer() {
    ringIndex = (ringIndex + 1) % kRingSize;
    return ring[size_t(ringIndex)].get();
}

TFramebuffer* GraphicsInterface::GetCurrentFramebuffer() { return device->GetCurrentFramebuffer(); }

// Grows the front block only: from 4096, a request for 5000 allocates 5000 and a later one for
// 3000 reuses it. Growing drops the old contents and invalidates pointers returned earlier for
// that block.
TMemoryBlock* GraphicsInterface::GetLightMapBlock(int32_t minimumSize) {
    if (lightMaps[0]->capacity < minimumSize) lightMaps[0] = std::make_unique<TMemoryBlock>(minimumSize);
    return lightMaps[0].get();
}
