// TPlayerParticleServices: what the Lua particle class asks of the player: new systems over
// the renderer's particle systems, pictures decoded to RGBA, the device's largest texture and a
// rectangle packer for atlases. The image emitter reads its pictures the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lua/graphics/TScriptParticleSystem.h"

class TPlayerParticleServices final : public TScriptParticleServices {
public:
    TScriptParticleSystem* CreateSystem() override;
    bool LoadPicture(const wxString& path, TParticlePicture& picture) override;
    int32_t GetMaxTextureSize() override;
    std::unique_ptr<TRectanglePacking> CreatePacker(int32_t side) override;
};

// Installs process-wide services of this kind, with the image emitter's picture loader, when
// none are installed (a program that never removes them: the editor).
void InstallParticleServicesWhenMissing();

// A game picture by its path as RGBA rows, top first; false when it does not load.
bool LoadParticlePicture(const wxString& path, TParticlePicture& picture);
// The same for the image emitter (a ParticlePictureLoader), with a UTF-8 path.
bool LoadEmitterPicture(const std::string& path, int32_t& width, int32_t& height, std::vector<uint8_t>& rgba);
