// TVideoFrame: a movie's picture on the device. Decoded YUV(A) planes are converted into a
// framebuffer by a shader and drawn fitted into the current target.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GraphicsInterface;
class TFramebuffer;
class TTexture;

struct VideoPlanes {
    const uint8_t* y = nullptr;
    const uint8_t* u = nullptr;
    const uint8_t* v = nullptr;
    const uint8_t* alpha = nullptr; // null for frames without one
    int32_t strides[4] = {0, 0, 0, 0};
};

class TVideoFrame {
public:
    TVideoFrame(GraphicsInterface& renderer, int32_t width, int32_t height, bool fit);
    ~TVideoFrame();
    TVideoFrame(const TVideoFrame&) = delete;
    TVideoFrame& operator=(const TVideoFrame&) = delete;

    void ConvertYuv(const VideoPlanes& planes);
    // x -1 takes the fitted corner; width -1 the native size, -2 the fitted far corner.
    // The colour holds red in bits 0-7 and alpha in 24-31.
    void Draw(const uint8_t* pixels, float x, float y, float width, float height, uint32_t color);

    int32_t width, height;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u = 1.0f, v = 1.0f;
    int32_t sizeLimit;
    TFramebuffer* GetFramebuffer() { return framebuffer.get(); }

private:
    void Fit(bool fit);
    void UploadPlane(std::unique_ptr<TTexture>& texture, const uint8_t* plane, int32_t stride, int32_t kind);

    GraphicsInterface& renderer;
    std::unique_ptr<TTexture> rgbTexture;
    std::unique_ptr<TFramebuffer> framebuffer;
    std::unique_ptr<TTexture> planeU, planeV, planeY, planeA;
    std::vector<uint8_t> rowBuffer;
};
