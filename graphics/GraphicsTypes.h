// Values every graphics back end shares: blend factors, wrap modes, pixel kinds and the
// vertex attribute record.
#pragma once

#include <cstdint>

// The Direct3D numbering; any other value means zero in every back end.
enum BlendFactor : int32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRC_COLOR = 3,
    BLEND_INV_SRC_COLOR = 4,
    BLEND_SRC_ALPHA = 5,
    BLEND_INV_SRC_ALPHA = 6,
    BLEND_DEST_ALPHA = 7,
    BLEND_INV_DEST_ALPHA = 8,
    BLEND_DEST_COLOR = 9,
    BLEND_INV_DEST_COLOR = 10,
    BLEND_SRC_ALPHA_SAT = 11,
};

enum WrapMode : int32_t { WRAP_BORDER = 0, WRAP_CLAMP = 1, WRAP_REPEAT = 2 };

// RGB and RGBA are bytes in R, G, B(, A) order; NV12 only on Direct3D 11.
enum PixelKind : int32_t { PIXEL_RGB = 3, PIXEL_RGBA = 4, PIXEL_NV12 = 5 };

// Component types of a vertex attribute; bytes reach the shader unnormalised.
enum VertexComponentType : int32_t { COMPONENT_UBYTE = 1, COMPONENT_FLOAT = 4 };

struct VertexAttribute {
    int32_t index = 0;
    int32_t offset = 0;
    int32_t stride = 0;
    int32_t components = 0;
    int32_t type = COMPONENT_FLOAT;
    uint8_t enabled = 0;
};
