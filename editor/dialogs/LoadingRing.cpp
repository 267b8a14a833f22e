// The ring of the load/save overlay.
#include "editor/dialogs/LoadingRing.h"

#include <memory>

#include "editor/dialogs/LoadingRingProgram.h"
#include "graphics/CompiledShaderText.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"

namespace {

// Created on first use with the device and kept for the process.
struct RingResources {
    std::unique_ptr<TShader> shader;
    std::unique_ptr<TBuffer> vertices;
};

RingResources& Ring() {
    // Never deleted, so the shader and the buffer are not destroyed among the statics at process
    // exit.
    static RingResources* resources = new RingResources;
    return *resources;
}

} // namespace

std::atomic<float>& LoadProgressFraction() {
    // Atomic, so that a loading thread can store the fraction while another thread draws from it.
    static std::atomic<float> fraction{0.0f};
    return fraction;
}

LoadingRingParameters ComputeLoadingRing(float fraction, float x, float y, float scale, uint32_t ticks) {
    LoadingRingParameters ring{};
    ring.diffuseLoad = fraction == 0.0f || fraction >= 0.99f ? 1.0f : 0.0f;
    ring.time = float(ticks) / 100.0f;
    ring.factor = -10.0f;
    // Maps the fraction to an angle from about -pi to pi, times the same -10 as factor: 0.25 gives
    // (1.57 - 3.1415) x -10 = 15.715.
    ring.offset = (fraction * 6.28f - 3.1415f) * -10.0f;
    ring.radius1 = 80.0f * scale;
    ring.radius2 = 70.0f * scale;
    ring.centerX = x + 128.0f * scale;
    ring.centerY = y + 128.0f * scale;
    // The margin grows the quad on both sides: at scale 1 and x = 100 it spans 70 to 386, which is
    // 256 + 2 x 30.
    const float r = 30.0f * scale;
    ring.left = x - r;
    ring.top = y - r;
    ring.right = x + 256.0f * scale + r;
    ring.bottom = y + 256.0f * scale + r;
    return ring;
}

void DrawLoadingRing(const LoadingRingParameters& ring, float targetWidth, float targetHeight) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (!device) return;
    RingResources& resources = Ring();
    // Reached only with a device, so a call made before there is one leaves the creation to a
    // later draw. The buffer's 48 bytes are six corners of two 4-byte floats and must keep
    // matching xy below.
    if (!resources.shader) {
        resources.shader.reset(device->CreateShader());
        resources.shader->LoadBinary(DecodeCompiledShaderText(kLoadingRingProgram), "memory-file");
        resources.vertices.reset(device->CreateBuffer(false, true, 48));
    }
    TShader& shader = *resources.shader;
    shader.SetFloat("diffuseLoad", ring.diffuseLoad);
    shader.SetFloat("time", ring.time);
    shader.SetFloat("factor", ring.factor);
    shader.SetFloat("offset", ring.offset);
    shader.SetFloat("radius1", ring.radius1);
    shader.SetFloat("radius2", ring.radius2);
    shader.SetFloat("startoffset", 0.0f);
    shader.SetVec3("color", 1.0f, 0.74f, 0.21f);
    shader.SetVec2("center", ring.centerX, ring.centerY);
    shader.SetMatrix4("mvp_mat", MakeOrthoProjection(0, targetWidth, targetHeight, 0));
    const float l = ring.left, t = ring.top, r = ring.right, b = ring.bottom;
    // Two triangles that share the diagonal from top left to bottom right.
    const float xy[] = {l, t, r, t, r, b, l, t, r, b, l, b};
    resources.vertices->SetData(sizeof xy, xy);
    // The source colour is added unscaled, as for colour already multiplied by its alpha. The call
    // after the draw sets source-alpha blending for whatever is drawn next; it does not restore a
    // saved state.
    device->SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
    shader.Bind();
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, 8, 2, COMPONENT_FLOAT, 1};
    device->BindVertexBuffer(&position);
    device->DrawTriangles(0, 6);
    device->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
}
