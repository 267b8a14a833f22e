// ComponentData: the preview record of one component on the scene canvas. CreateComponentData
// reads a component's kind, settings and links into the record of its kind; Draw shows it
// through the canvas transform (scene to window pixels) with the given painter.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class IPaintBox;
class Matrix3;
class MoviePlayer;
class TFontManager;
class TMXRenderer;
class TParticles;
class TShader;

// Where previews draw, in window pixels; colours 0x00BBGGRR.
class PreviewPainter {
public:
    virtual ~PreviewPainter() = default;
    virtual void DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color) = 0;
    virtual void DrawRect(const TRect& rect, uint32_t color) = 0;
};

class ComponentData {
public:
    virtual ~ComponentData() = default;
    virtual void Draw(const Matrix3& transform, PreviewPainter& painter) = 0;

    IPaintBox* canvas = nullptr;
    TQelObjRef component;
    int32_t kind = 0;
};

struct PreviewPoint {
    float x = 0, y = 0;
};

class TransformComponent : public ComponentData {
public:
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    PreviewPoint position;
    float scaleX = 1, scaleY = 1, rotation = 0;
};

// The records below draw on the editor's renderer (the painter takes only lines and rectangles)
// and load what they show at their first draw.

// The text in the current language at the offset, in the font, with the alignment.
class TextComponent : public ComponentData {
public:
    TextComponent();
    ~TextComponent() override;
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    PreviewPoint offset;
    TQelObjRef text, font;
    int32_t alignment = 0;
    bool applyRotateScale = false;

private:
    std::unique_ptr<TFontManager> fonts;
};

// The container's system with its sub-systems, one step further at each draw.
class ParticleComponent : public ComponentData {
public:
    ParticleComponent();
    ~ParticleComponent() override;
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    TQelObjRef container;

private:
    bool started = false;
    std::unique_ptr<TParticles> system;
    std::vector<std::unique_ptr<TParticles>> subSystems;
};

// Bodies and behaviours show nothing.
class Box2DBodyComponent : public ComponentData {
public:
    void Draw(const Matrix3&, PreviewPainter&) override {}
};
class BehaviourComponent : public ComponentData {
public:
    void Draw(const Matrix3&, PreviewPainter&) override {}
};

// Draws nothing: at the first draw it makes the shader object's program with the component's
// uniform values.
class ShaderComponent : public ComponentData {
public:
    ShaderComponent();
    ~ShaderComponent() override;
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    TQelObjRef shader;
    // Null before the first draw and without a device.
    const TShader* Program() const { return program.get(); }

private:
    bool started = false;
    std::unique_ptr<TShader> program;
};

// The movie's current frame at its offset and scale.
class MovieComponent : public ComponentData {
public:
    MovieComponent();
    ~MovieComponent() override;
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    // Where a movie of the size shows: at the transformed offset, scaled by the canvas and
    // the setting.
    TRect Area(const Matrix3& transform, int32_t width, int32_t height) const;
    wxString file;
    bool additive = false;
    float scale = 1;
    PreviewPoint offset;
    bool loop = false;
    TQelObjRef audioBus;

private:
    // Null before the first draw and once the movie failed.
    std::unique_ptr<MoviePlayer> player;
    bool started = false;
};

class Box2DFixtureBoxComponent : public ComponentData {
public:
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    int32_t x = 0, y = 0, w = 0, h = 0;
};

class Box2DFixtureCircleComponent : public ComponentData {
public:
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    PreviewPoint centre;
    float radius = 0;
};

class Box2DFixtureEdgesComponent : public ComponentData {
public:
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    std::vector<std::pair<int32_t, int32_t>> points;
};

// The map's layers.
class TMXComponent : public ComponentData {
public:
    TMXComponent();
    ~TMXComponent() override;
    void Draw(const Matrix3& transform, PreviewPainter& painter) override;
    wxString file;

private:
    bool loaded = false;
    std::unique_ptr<TMXRenderer> map;
};

// Null for a kind without a preview record.
std::unique_ptr<ComponentData> CreateComponentData(const TQelObjRef& component, IPaintBox* canvas);
