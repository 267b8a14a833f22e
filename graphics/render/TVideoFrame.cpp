// Video frames: plane upload, conversion on the device and fitted drawing.
#include "graphics/render/TVideoFrame.h"

#include <algorithm>

#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/VideoPlaneFunctions.h"

// Turns decoded Y, U, V and optional alpha planes into a picture on the device and draws it as one
// quad. ConvertYuv uploads the planes, runs a shader over them into a framebuffer of the frame's
// size and binds the earlier target again. Draw then shows that framebuffer, or the pixels it is
// handed instead. Textures, framebuffer and row buffer are made on first use and kept, so they
// rely on width and height staying as constructed. Fit computes the rectangle from which Draw
// takes its special positions.
TVideoFrame::TVideoFrame(GraphicsInterface& r, int32_t w, int32_t h, bool fit)
    : width(w), height(h), sizeLimit(std::min(std::max(w, h), r.GetMaxTextureSize())), renderer(r) {
    Fit(fit);
}

TVideoFrame::~TVideoFrame() = default;

void TVideoFrame::Fit(bool fit) {
    const int32_t W = renderer.GetTargetWidth(), H = renderer.GetTargetHeight();
    if (!fit) {
        x0 = float(W / 2 - width / 2);
        y0 = float(H / 2 - height / 2);
        x1 = x0 + float(width);
        y1 = y0 + float(height);
        return;
    }
    // The height the frame would have at full target width decides which side gets the bars. A 640
    // x 480 frame on a 1280 x 720 target gives m = 960, too tall, so the height is filled instead:
    // n = 960 and x runs from 160 to 1120.
    const float m = float(W) / float(width) * float(height);
    if (float(H) >= m) {
        x0 = 0;
        y0 = (float(H) - m) / 2;
        x1 = float(W);
        y1 = float(H) - (float(H) - m) / 2;
    } else {
        const float n = float(H) / float(height) * float(width);
        x0 = (float(W) - n) / 2;
        y0 = 0;
        x1 = float(W) - (float(W) - n) / 2;
        y1 = float(H);
    }
}

void TVideoFrame::UploadPlane(std::unique_ptr<TTexture>& texture, const uint8_t* plane, int32_t stride, int32_t kind) {
    // Four plane bytes make one RGBA texel: at width 640 a Y row takes 160 texels and a U row 80.
    const int32_t texels = PlaneRowLength(width, kind) / 4;
    const int32_t rows = kind == 4 ? height : height / 2;
    if (!texture) {
        texture.reset(renderer.device->CreateTexture());
        texture->Create(true, true, false, false, PIXEL_RGBA, texels, rows);
    }
    texture->UpdateAll(RepackPlane(plane, stride, width, height, kind, rowBuffer.data()));
}

void TVideoFrame::ConvertYuv(const VideoPlanes& planes) {
    GraphicsInterface& g = renderer;
    TGraphicsSubSystem& device = *g.device;
    // The shaders belong to the renderer and are loaded as a pair, so testing one covers both and
    // other frames reuse them.
    if (!g.yuvShader) {
        g.yuvShader.reset(device.CreateShader());
        g.yuvShader->LoadFile("yuv.bin");
        g.yuvaShader.reset(device.CreateShader());
        g.yuvaShader->LoadFile("yuva.bin");
    }
    TFramebuffer* remembered = device.GetCurrentFramebuffer();
    if (!framebuffer) {
        framebuffer.reset(device.CreateFramebuffer());
        framebuffer->Create(false, false, false, width, height, false);
    }
    // Sized for the Y plane, the largest, so one buffer serves all four planes in turn.
    if (rowBuffer.empty()) rowBuffer.resize(size_t(PlaneRowLength(width, 4)) * height);
    framebuffer->Bind();
    TShader& shader = planes.alpha ? *g.yuvaShader : *g.yuvShader;
    shader.Bind();
    shader.SetInt("texy", 0);
    shader.SetInt("texu", 1);
    shader.SetInt("texv", 2);
    // Uploads go through unit 0, so every plane is uploaded before any is bound.
    UploadPlane(planeY, planes.y, planes.strides[0], 4);
    UploadPlane(planeU, planes.u, planes.strides[1], 8);
    UploadPlane(planeV, planes.v, planes.strides[2], 8);
    if (planes.alpha) UploadPlane(planeA, planes.alpha, planes.strides[3], 4);
    planeY->Bind(0);
    planeU->Bind(1);
    planeV->Bind(2);
    if (planes.alpha) {
        shader.SetInt("texa", 3);
        planeA->Bind(3);
    }
    // Sizes are in plane bytes with padding included, not texels: width 642 gives 644 for Y and
    // 324 for U and V.
    shader.SetVec2("size", float(PlaneRowLength(width, 4)), float(height));
    shader.SetVec2("uvSize", float(PlaneRowLength(width, 8)), float(height / 2));
    const Matrix4 p = MakeOrthoProjection(0, float(width), float(height), 0);
    shader.SetMatrix4v("mvp_mat", p.m);
    const float w = float(width), h = float(height);
    // The source is read upside down unless the device itself is, so that Draw can put v 0 at the
    // upper edge in both cases.
    const float top = device.IsUpsideDown() ? 0.0f : 1.0f, bottom = 1.0f - top;
    const float quad[16] = {0, 0, 0, top, w, 0, 1, top, w, h, 1, bottom, 0, h, 0, bottom};
    g.NextVertexBuffer()->SetData(64, quad);
    g.quadIndexBuffer->Bind();
    VertexAttribute position, uv;
    position.index = shader.GetAttribLocation("position");
    position.stride = 16;
    position.components = 2;
    position.enabled = 1;
    uv = position;
    uv.index = shader.GetAttribLocation("texcoord");
    uv.offset = 8;
    device.BindVertexBuffers2(&position, &uv);
    device.DrawIndexedTriangles(0, 6);
    for (int32_t unit = 0; unit < 3; ++unit) device.UnbindTexture(unit);
    if (remembered)
        remembered->Bind();
    else
        device.BindDefaultFramebuffer();
}

void TVideoFrame::Draw(const uint8_t* pixels, float x, float y, float w, float h, uint32_t color) {
    GraphicsInterface& g = renderer;
    // The y passed in is dropped along with x. The corner is settled first because the native size
    // below is measured from it.
    if (x == -1) {
        x = x0;
        y = y0;
    }
    float farX = x + w, farY = y + h;
    if (w == -1) {
        farX = float(width) + x;
        farY = float(height) + y;
    } else if (w == -2) {
        farX = x1;
        farY = y1;
    }
    TShader& shader = *g.texturedShader;
    shader.Bind();
    if (pixels) {
        if (!rgbTexture) {
            rgbTexture.reset(g.device->CreateTexture());
            rgbTexture->Create(false, false, false, false, PIXEL_RGBA, width, height);
        }
        rgbTexture->Update(0, 0, width, height / 4 * 3, pixels);
        rgbTexture->Bind(0);
    } else if (framebuffer) {
        framebuffer->BindTexture(0);
    } else {
        return;
    }
    // Comes after this call has taken its corners, so a changed target size takes effect with the
    // next Draw.
    Fit(true);
    const float a = float(color >> 24) / 255;
    // The colour is premultiplied by its alpha: 0x80FFFFFF gives about 0.5 in all four components.
    shader.SetVec4("color", float(color & 0xFF) / 255 * a, float((color >> 8) & 0xFF) / 255 * a,
                   float((color >> 16) & 0xFF) / 255 * a, a);
    shader.SetInt("texel", 0);
    shader.SetMatrix4v("mvp_mat", g.GetProjection().m);
    const float quad[16] = {x, y, 0, 0, farX, y, u, 0, farX, farY, u, v, x, farY, 0, v};
    g.DrawQuad(shader, quad);
}
