// TPlayerParticleSystem: a particle system of the renderer (TParticles) as the Lua particle
// class drives it: settings, emitter, pictures and atlas, warm-up, update and drawing. The
// frames the class builds are handed to the system before it draws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lua/graphics/TScriptParticleSystem.h"

class TParticles;

class TPlayerParticleSystem final : public TScriptParticleSystem {
public:
    // A new system of its own.
    TPlayerParticleSystem();
    // The system of the entity's particle component, found again on every call, so that the
    // handle outlives the entity safely; its frames stay the component's.
    explicit TPlayerParticleSystem(uint32_t entity);
    ~TPlayerParticleSystem() override;

    void SetProperty(const char* key, lua_State* state, int index) override;
    void SetEmitter(ParticleEmitterKind kind, const wxString& image, bool alphaImage) override;
    void AddImagePath(const wxString& path) override;
    bool LoadOwnPicture(const wxString& path, int32_t& width, int32_t& height) override;
    void CreateAtlas(int32_t side) override;
    void UploadToAtlas(int32_t x, int32_t y, const TParticlePicture& picture) override;
    std::vector<TParticleFrame>& GetFrames() override { return frames; }
    int32_t GetWarmup() const override;
    void WarmupStep() override;
    void Update() override;
    void Draw(float opacity) override;

    // The system with its frames, for an owner that draws it from now on; this one keeps none.
    std::unique_ptr<TParticles> TakeParticles();
    // The system it owns with its frames handed over, for a caller that draws it while this
    // handle keeps owning it; null for an entity's system and once taken.
    TParticles* GetParticles();

private:
    TParticles* System() const;
    void HandFramesOver();

    std::unique_ptr<TParticles> particles;
    std::optional<uint32_t> entity;
    std::vector<TParticleFrame> frames;
};
