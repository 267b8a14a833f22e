// TPlayerParticleSystem: textures are made on the device the renderer installed; without one
// the system simulates but has no pictures.
#include "player/script/TPlayerParticleSystem.h"

#include "graphics/GraphicsTypes.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TTexture.h"
#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ImageEmitter.h"
#include "graphics/particles/ParticleSettingReader.h"
#include "graphics/particles/TParticles.h"
#include "player/script/TPlayerParticleServices.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"

namespace {

// The image and its mode matter only for kImage, which loads its picture before the emitter is
// handed out. A kind outside the list gives null, and SetEmitter stores that in place of the
// previous emitter.
std::unique_ptr<Emitter> MakePlayerEmitter(ParticleEmitterKind kind, const wxString& image, bool alphaImage) {
    switch (kind) {
    case ParticleEmitterKind::kLine:
        return std::make_unique<LineEmitter>();
    case ParticleEmitterKind::kBasic:
        return std::make_unique<Emitter>();
    case ParticleEmitterKind::kCircle:
        return std::make_unique<CircleEmitter>();
    case ParticleEmitterKind::kSquare:
        return std::make_unique<SquareEmitter>();
    case ParticleEmitterKind::kBox:
        return std::make_unique<BoxEmitter>();
    case ParticleEmitterKind::kPoint:
        return std::make_unique<PointEmitter>();
    case ParticleEmitterKind::kImage: {
        auto emitter = std::make_unique<ImageEmitter>();
        emitter->LoadImage(image.ToUtf8(), alphaImage ? ImageEmitter::MODE_ALPHA : ImageEmitter::MODE_COLOR);
        return emitter;
    }
    }
    return nullptr;
}

// A linear RGBA texture of the size, or null without a device.
std::unique_ptr<TTexture> CreateParticleTexture(int32_t width, int32_t height) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (!device || width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<TTexture> texture(device->CreateTexture());
    if (!texture) return nullptr;
    texture->Create(false, false, false, false, PIXEL_RGBA, width, height);
    // A texture the device could not create is destroyed here with the local pointer, so callers
    // need to test only for null.
    return texture->IsValid() ? std::move(texture) : nullptr;
}

} // namespace

TPlayerParticleSystem::TPlayerParticleSystem() : particles(std::make_unique<TParticles>()) {}

// Leaves particles null. That marks the system as belonging to the entity: HandFramesOver does
// nothing, and TakeParticles and GetParticles return null.
TPlayerParticleSystem::TPlayerParticleSystem(uint32_t entity) : entity(entity) {}

TPlayerParticleSystem::~TPlayerParticleSystem() = default;

// Tests whether an entity was given, not its value, so entity 0 counts as one. The result is null
// once the component is gone or an owned system has been taken, so each caller checks it and must
// not keep the pointer between calls.
TParticles* TPlayerParticleSystem::System() const {
    if (!entity) return particles.get();
    TEntityRegistry& registry = GetEntityRegistry();
    return registry.Has<RParticles>(*entity) ? registry.Get<RParticles>(*entity).system : nullptr;
}

void TPlayerParticleSystem::SetProperty(const char* key, lua_State* state, int index) {
    if (TParticles* system = System()) ApplyParticleSetting(state, *system, key, index);
}

void TPlayerParticleSystem::SetEmitter(ParticleEmitterKind kind, const wxString& image, bool alphaImage) {
    if (TParticles* system = System()) system->emitter = MakePlayerEmitter(kind, image, alphaImage);
}

void TPlayerParticleSystem::AddImagePath(const wxString& path) {
    if (TParticles* system = System()) system->imagePaths.push_back(path.ToUtf8());
}

// Decodes the picture and makes its texture before touching the system, so a failure at any stage
// keeps the previous texture and leaves width and height unwritten.
bool TPlayerParticleSystem::LoadOwnPicture(const wxString& path, int32_t& width, int32_t& height) {
    TParticles* system = System();
    TParticlePicture picture;
    if (!system || !LoadParticlePicture(path, picture)) return false;
    std::unique_ptr<TTexture> texture = CreateParticleTexture(picture.width, picture.height);
    if (!texture) return false;
    texture->UpdateAll(picture.pixels.data());
    system->pictureTexture = std::move(texture);
    width = picture.width;
    height = picture.height;
    return true;
}

void TPlayerParticleSystem::CreateAtlas(int32_t side) {
    TParticles* system = System();
    if (!system) return;
    // The old atlas is given up even when the new one cannot be made. UploadToAtlas then finds no
    // texture and does nothing.
    system->atlasTexture = CreateParticleTexture(side, side);
    if (!system->atlasTexture) return;
    // Transparent where no picture lands.
    const std::vector<uint8_t> clear(size_t(side) * size_t(side) * 4, 0);
    // Uploads side x side x 4 zero bytes, for example 1,048,576 for a side of 512. This has to
    // precede the uploads of pictures, which it would erase.
    system->atlasTexture->UpdateAll(clear.data());
}

void TPlayerParticleSystem::UploadToAtlas(int32_t x, int32_t y, const TParticlePicture& picture) {
    TParticles* system = System();
    if (system && system->atlasTexture && !picture.pixels.empty())
        system->atlasTexture->Update(x, y, picture.width, picture.height, picture.pixels.data());
}

int32_t TPlayerParticleSystem::GetWarmup() const {
    const TParticles* system = System();
    return system ? system->warmup : 0;
}

void TPlayerParticleSystem::WarmupStep() {
    TParticles* system = System();
    if (!system) return;
    // WarmUp runs its steps 16 ms apart; one of them.
    const int32_t steps = system->warmup;
    // WarmUp takes its step count from this field, so it is set to 1 for the call and put back
    // afterwards. GetWarmup therefore keeps reporting the full count while the caller works
    // through the steps one at a time.
    system->warmup = 1;
    system->WarmUp();
    system->warmup = steps;
}

void TPlayerParticleSystem::Update() {
    // Repeated on each update and draw, so a centre changed by the script in between takes effect.
    HandFramesOver();
    if (TParticles* system = System()) system->Update();
}

void TPlayerParticleSystem::Draw(float opacity) {
    HandFramesOver();
    if (TParticles* system = System()) system->Draw(Matrix3(), opacity, nullptr);
}

std::unique_ptr<TParticles> TPlayerParticleSystem::TakeParticles() {
    // Must come before the move: once particles is null, HandFramesOver returns at once and the
    // new owner would get stale frames.
    HandFramesOver();
    return std::move(particles);
}

TParticles* TPlayerParticleSystem::GetParticles() {
    HandFramesOver();
    return particles.get();
}

// The class fills its frames after the images load and may set centres afterwards; a system
// of its own gets them whenever it is about to use them.
void TPlayerParticleSystem::HandFramesOver() {
    // An entity's system ends here, which keeps the component's own frames untouched.
    if (!particles) return;
    // Matches the count in both directions, so frames the class has dropped disappear from the
    // system too.
    particles->frames.resize(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        ParticleFrame& to = particles->frames[i];
        const TParticleFrame& from = frames[i];
        to.u = from.left;
        to.v = from.top;
        to.width = from.width;
        to.height = from.height;
        to.pivotX = from.centerX;
        to.pivotY = from.centerY;
        to.ratio = from.aspect;
    }
}
