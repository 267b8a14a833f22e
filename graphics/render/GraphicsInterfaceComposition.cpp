// The composition at the end of a frame: transitions between layers, then the copy of
// target 0 into the window through the script-defined passes.
#include <algorithm>
#include <cmath>

#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/render/CompositionState.h"
#include "graphics/render/GraphicsInterface.h"

namespace {

// Writes x, y, u, v for each corner, clockwise on screen from the top left, the order the quad
// indices expect. The left edge samples u 0, and the right edge u1, which is below 1 when the
// picture fills only part of its texture.
void QuadCorners(float q[16], float x0, float y0, float x1, float y1, float u1, float vTop, float vBottom) {
    const float values[16] = {x0, y0, 0, vTop, x1, y0, u1, vTop, x1, y1, u1, vBottom, x0, y1, 0, vBottom};
    std::copy(values, values + 16, q);
}

// Speeds up over the first half and slows down over the second, the two meeting at 0.5: 0.25 gives
// 0.125 and 0.75 gives 0.875.
float EaseInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }

} // namespace

// Mixes layers 1 and 2 by the kind and progress DrawTransition stored. With compose it draws in
// render pixels into whichever framebuffer is bound on entry; without, it draws into the window's
// viewport.
void GraphicsInterface::DrawTransitionStage(bool compose) {
    const float W = float(target.renderWidth), H = float(target.renderHeight);
    const float FW = float(target.framebufferWidth), FH = float(target.framebufferHeight);
    if (!compose) device->BindDefaultFramebuffer();
    const Matrix4 p = compose ? MakeOrthoProjection(0, W, H, 0)
                              : MakeOrthoProjection(0, float(target.surfaceWidth), float(target.surfaceHeight), 0);
    float q[16];
    // Texture rows run from the bottom up, so the top corner takes the larger v; devices that
    // store them the other way round swap the two.
    float vTop = H / FH, vBottom = 0;
    if (device->IsUpsideDown()) std::swap(vTop, vBottom);
    if (compose) {
        QuadCorners(q, 0, 0, W, H, W / FW, vTop, vBottom);
    } else {
        const TRect& v = target.viewport;
        QuadCorners(q, float(v.x), float(v.y), float(v.x + v.width), float(v.y + v.height), W / FW, vTop, vBottom);
    }
    TBuffer* buffer = NextVertexBuffer();
    // 64 bytes are the 16 floats of one quad.
    buffer->SetData(64, q);
    // Expects the shader and its textures to be bound already; it adds only the buffers, the
    // attributes and the draw call.
    auto draw = [&](TShader& shader) {
        quadIndexBuffer->Bind();
        buffer->Bind();
        BindTexturedAttributes(shader);
        device->DrawIndexedTriangles(0, 6);
    };
    // Takes 1-based layer numbers. The first lands in texture unit 0 and the second in unit 1,
    // matching the sampler values 0 and 1 set on the shaders.
    auto bindLayers = [&](int32_t first, int32_t second) {
        layers[first - 1]->BindTexture(0);
        layers[second - 1]->BindTexture(1);
    };
    const CompositionState& state = GetCompositionState();
    switch (transitionKind) {
    case 8: {
        const int32_t index = state.transitionShader;
        // The unset index of -1, or one past the list, draws no transition at all.
        if (index < 1 || index > int32_t(state.userShaders.size())) break;
        TShader* shader = state.userShaders[size_t(index - 1)];
        if (!shader || !shader->IsValid()) break;
        shader->Bind();
        shader->SetInt("composite", 0);
        shader->SetInt("tex2", 1);
        shader->SetFloat("progress", transitionProgress);
        shader->SetMatrix4v("mvp_mat", p.m);
        shader->BindTextures();
        bindLayers(1, 2);
        draw(*shader);
        break;
    }
    case 11:
    case 12: {
        TShader& shader = *tunnelShader;
        shader.Bind();
        shader.SetInt("composite", 0);
        shader.SetInt("tex2", 1);
        shader.SetFloat("progress", transitionProgress);
        shader.SetMatrix4v("mvp_mat", p.m);
        shader.SetFloat("width", W);
        // A negative blur width stands for one percent of the render width, 19.2 at 1920.
        shader.SetFloat("blurWidth", blurWidth >= 0 ? float(blurWidth) : W * 0.01f);
        int32_t cx = centreX, cy = centreY;
        // With a second centre set, the effect jumps to it half-way: centres (100, 50) and (300,
        // 200) give the first at progress 0.4 and the second from 0.5 on.
        if (centre2X != -1 && transitionProgress >= 0.5f) {
            cx = centre2X;
            cy = centre2Y;
        }
        // An x of -1 means no centre was given and selects the middle of the picture; y is not
        // looked at.
        if (cx == -1) {
            cx = target.renderWidth / 2;
            cy = target.renderHeight / 2;
        }
        shader.SetVec2("center", float(cx), float(cy));
        bindLayers(1, 2);
        shader.BindTextures();
        draw(shader);
        break;
    }
    case 4:
        texturedShader->Bind();
        texturedShader->SetMatrix4v("mvp_mat", p.m);
        layers[0]->BindTexture(0);
        texturedShader->SetVec4("color", 1, 1, 1, 1);
        draw(*texturedShader);
        // Alpha blends like the premultiplied drawing, so that the mix of two opaque
        // pictures stays opaque and the copy to the window does not darken it half-way.
        device->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
        // Layer 2 goes over the fully drawn layer 1 with the progress as its alpha: at 0.25,
        // opaque layers mix to three quarters of layer 1 and one quarter of layer 2.
        layers[1]->BindTexture(0);
        texturedShader->SetVec4("color", 1, 1, 1, transitionProgress);
        draw(*texturedShader);
        break;
    case 5:
    case 6:
    case 9:
    case 10: {
        TShader* shader = LoadBuiltin(shiftShader, "commitShift.bin");
        // One shader serves both ways along an axis. The reversed kinds swap the layers and run
        // the progress backwards, so at 0.2 the shader gets 0.8 with layer 2 in unit 0.
        const bool reversed = transitionKind == 6 || transitionKind == 9;
        shader->Bind();
        shader->SetMatrix4v("mvp_mat", p.m);
        shader->SetInt("texel", 0);
        shader->SetInt("texel2", 1);
        if (transitionKind == 5 || transitionKind == 6)
            shader->SetVec2("direction", 1, 0);
        else
            shader->SetVec2("direction", 0, 1);
        shader->SetVec4("color", 1, 1, 1, 1);
        shader->SetFloat("progress", reversed ? 1 - transitionProgress : transitionProgress);
        if (reversed)
            bindLayers(2, 1);
        else
            bindLayers(1, 2);
        draw(*shader);
        break;
    }
    default:
        break;
    }
    if (compose) frameComposed = true;
}

// Runs the passes in list order, so a later pass can read a layer that an earlier one wrote. With
// compose these are the passes of the first list; without it, a single plain copy of target 0 to
// the window.
void GraphicsInterface::DrawCopyStage(bool compose) {
    const int32_t W = target.renderWidth, H = target.renderHeight;
    const float FW = float(target.framebufferWidth), FH = float(target.framebufferHeight);
    const Matrix4 surface = MakeOrthoProjection(0, float(target.surfaceWidth), float(target.surfaceHeight), 0);
    texturedShader->Bind();
    texturedShader->SetMatrix4v("mvp_mat", surface.m);
    texturedShader->SetVec4("color", 1, 1, 1, 1);
    texturedShader->SetInt("texel", 0);
    CreateLayers();

    CompositionState& state = GetCompositionState();
    // With no passes set up, a default one is stored in the shared state, so a composed frame
    // still reaches the window.
    if (state.passLists.empty()) state.passLists.emplace_back();
    if (state.passLists[0].empty()) state.passLists[0].push_back(TCompositionPass{});
    static const std::vector<TCompositionPass> defaultPass{TCompositionPass{}};
    const std::vector<TCompositionPass>& passes = compose ? state.passLists[0] : defaultPass;
    const int32_t layerCount = std::min(state.layerCount, kLayers);
    auto isLayer = [&](int32_t n) { return n >= 1 && n <= layerCount; };

    for (size_t number = 0; number < passes.size(); ++number) {
        const TCompositionPass& pass = passes[number];
        const bool toBackBuffer = pass.destination == 0;
        const Matrix4 p = toBackBuffer ? surface : MakeOrthoProjection(0, float(W), float(H), 0);
        TShader* shader = texturedShader.get();
        // A shader number out of range, or a shader that is not valid, falls back to the textured
        // one. User shaders also receive the pass's position in the list, counted from 0.
        if (pass.shader >= 1 && pass.shader <= int32_t(state.userShaders.size()) &&
            state.userShaders[size_t(pass.shader - 1)]->IsValid()) {
            shader = state.userShaders[size_t(pass.shader - 1)];
            shader->Bind();
            shader->SetInt("composite", 0);
            shader->SetInt("renderpass", int32_t(number));
            shader->BindTextures();
        }
        // The pass before may have left another shader bound, so the matrix is set only after this
        // bind.
        shader->Bind();
        shader->SetMatrix4v("mvp_mat", p.m);
        if (isLayer(pass.destination))
            layers[pass.destination - 1]->Bind();
        else
            device->BindDefaultFramebuffer();
        // Target 0 opaque at every pixel through the textured shader: source alpha 1 makes the
        // usual blends a copy.
        const bool copy = !isLayer(pass.source) && shader == texturedShader.get() &&
                          (pass.sourceBlend == BLEND_SRC_ALPHA || pass.sourceBlend == BLEND_ONE) &&
                          pass.destinationBlend == BLEND_INV_SRC_ALPHA &&
                          device->IsAlphaSaturated(target.framebuffer.get());
        const TRect& v = target.viewport;
        // A copy over the whole window replaces every pixel the clear would set.
        const bool fillsWindow = toBackBuffer && copy && v.x <= 0 && v.y <= 0 &&
                                 v.x + v.width >= target.surfaceWidth && v.y + v.height >= target.surfaceHeight;
        // Without compose nothing is cleared, and the copy goes over what the window already
        // holds.
        if (pass.clear == 1 && compose && !fillsWindow) {
            if (toBackBuffer)
                device->SetClearColor(clearColor[0], clearColor[1], clearColor[2], 0);
            else
                device->SetClearColor(0, 0, 0, 0);
            device->Clear(false);
        }
        if (isLayer(pass.source))
            layers[pass.source - 1]->BindTexture(0);
        else
            target.framebuffer->BindTexture(0);
        device->SetBlendFunc(pass.sourceBlend, pass.destinationBlend, 0, 0);
        // The picture occupies the upper end of the texture: 768 rows in a framebuffer of 1024 run
        // from v 0.25 to 1, and equal heights give 0 to 1.
        float vTop = 1.0f, vBottom = float(1.0 - double(H) / FH);
        if (device->IsUpsideDown()) std::swap(vTop, vBottom);
        float q[16];
        // The window's quad is scaled to the viewport, whereas a layer is covered at render size
        // from its origin.
        if (toBackBuffer) {
            QuadCorners(q, float(v.x), float(v.y), float(v.x + v.width), float(v.y + v.height), float(W) / FW, vTop,
                        vBottom);
        } else {
            QuadCorners(q, 0, 0, float(W), float(H), float(W) / FW, vTop, vBottom);
        }
        // The target shown unscaled on whole pixels: nearest sampling reads the same texels.
        const bool nearest = toBackBuffer && shader == texturedShader.get() && W == v.width && H == v.height &&
                             v.x >= 0 && v.y >= 0 && v.x + W <= target.surfaceWidth &&
                             v.y + H <= target.surfaceHeight;
        // Both modes are closed after the draw in reverse order, so neither carries over into the
        // next pass, which may blend or scale.
        if (copy) device->BeginOpaqueDraw(false);
        if (nearest) device->BeginNearestSampling();
        DrawQuad(*shader, q);
        if (nearest) device->EndNearestSampling();
        if (copy) device->EndOpaqueDraw();
    }
}

// Stores the values for the tunnel kinds, 11 and 12, which read them at draw time. They stay in
// force for later transitions until set again; -1 for x, x2 or blur selects the defaults there.
void GraphicsInterface::SetTransitionCentre(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t blur) {
    centreX = x;
    centreY = y;
    centre2X = x2;
    centre2Y = y2;
    blurWidth = blur;
}

// Handles one step of a scene change and ends the frame without presenting it; the caller still
// has to call Present.
void GraphicsInterface::DrawTransition(int32_t kind, float progress) {
    switch (kind) {
    case 1:
    case 2:
        // These two kinds need no layers: black is laid over the whole picture. At progress 0.25,
        // kind 1 covers it with alpha 0.75 and fades in, while kind 2 uses 0.25 and fades out.
        FillRect(TRect(0, 0, target.renderWidth, target.renderHeight), 0,
                 kind == 1 ? std::max(0.0f, 1 - progress) : std::min(1.0f, progress));
        break;
    case 5:
    case 6:
    case 9:
    case 10:
    case 4:
    case 8:
    case 11:
    case 12:
        // Only stored here; the drawing happens inside EndFrame, and only if a layer was drawn
        // since the last one.
        transitionKind = kind;
        transitionElapsed = 0;
        // The shift kinds move along the eased curve; the others use the progress as given, with
        // negative values raised to 0.
        transitionProgress = (kind == 5 || kind == 6 || kind == 9 || kind == 10) ? EaseInOut(progress)
                                                                                    : std::max(0.0f, progress);
        break;
    default:
        break;
    }
    // The first call after a Present composes through target 0 and the passes. Further calls
    // before the next Present find frameComposed set and draw straight to the window.
    EndFrame(false, !frameComposed);
}
