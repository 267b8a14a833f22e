// TScriptParticleSystem: what the Lua particle class asks of the renderer's particle systems
// (the simulation, emitters, property setter, pictures, atlas texture and rectangle packer).
// The renderer installs its services at start-up; until then scripts cannot create systems.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wxPoint.h"
#include "platform/wxString.h"

struct lua_State;

enum class ParticleEmitterKind { kLine, kBasic, kCircle, kSquare, kBox, kPoint, kImage };

// One image of the system in texture coordinates, with its centre and aspect (height / width).
struct TParticleFrame {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    // Fractions of the quad; the middle unless the script's imageCenter says otherwise.
    float centerX = 0.5f;
    float centerY = 0.5f;
    float aspect = 1;
};

// A decoded picture, 4 bytes per pixel.
struct TParticlePicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

class TRectanglePacking {
public:
    virtual ~TRectanglePacking() = default;
    // Places a rectangle in the square and marks it used; false when it does not fit.
    virtual bool Insert(int32_t width, int32_t height, wxPoint& place) = 0;
};

class TScriptParticleSystem {
public:
    virtual ~TScriptParticleSystem() = default;
    // Sets one system or emitter property by key and the Lua type of the value at the index;
    // unknown keys and emitter keys without an emitter are logged.
    virtual void SetProperty(const char* key, lua_State* state, int index) = 0;
    // image and alphaImage serve the image emitter only.
    virtual void SetEmitter(ParticleEmitterKind kind, const wxString& image, bool alphaImage) = 0;
    virtual void AddImagePath(const wxString& path) = 0;
    // Loads the system's own picture, drawn directly when the system has one image.
    virtual bool LoadOwnPicture(const wxString& path, int32_t& width, int32_t& height) = 0;
    virtual void CreateAtlas(int32_t side) = 0;
    virtual void UploadToAtlas(int32_t x, int32_t y, const TParticlePicture& picture) = 0;
    virtual std::vector<TParticleFrame>& GetFrames() = 0;
    virtual int32_t GetWarmup() const = 0;
    // Sets the last update time 16 ms back and updates once.
    virtual void WarmupStep() = 0;
    virtual void Update() = 0;
    // With the identity transform.
    virtual void Draw(float opacity) = 0;
};

class TScriptParticleServices {
public:
    virtual ~TScriptParticleServices() = default;
    // A system with the default settings.
    virtual TScriptParticleSystem* CreateSystem() = 0;
    virtual bool LoadPicture(const wxString& path, TParticlePicture& picture) = 0;
    // The side of the largest texture the device can create.
    virtual int32_t GetMaxTextureSize() = 0;
    virtual std::unique_ptr<TRectanglePacking> CreatePacker(int32_t side) = 0;

    // Not owned; null removes the services.
    static void Install(TScriptParticleServices* services);
    static TScriptParticleServices* Get();
};
