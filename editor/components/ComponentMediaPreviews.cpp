// The previews that draw on the editor's renderer: texts, particle systems, movies and tile
// maps, and the shader preview's program. Those that draw flush the renderer's batch, so that
// their pictures keep the canvas's order and clip.
#include "editor/components/ComponentData.h"

#include <vector>

#include <rapidjson/document.h>

#include "audio/movie/MoviePlayer.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "editor/canvas/IPaintBox.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/components/ComponentSettings.h"
#include "editor/controls/MoviePreviewBox.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/particles/TParticles.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Component.h"
#include "gui/core/RedrawRequests.h"
#include "platform/PathFunctions.h"
#include "player/script/TPlayerComponentScripts.h"
#include "player/script/TPlayerParticleServices.h"
#include "runtime/objects/ComponentShader.h"
#include "runtime/tilemaps/TMXRenderer.h"
#include "runtime/tilemaps/TmxMapLoader.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"

namespace {

// Running previews (particles, movies) want the next canvas frame this soon.
constexpr uint32_t kRunningFrameMs = 16;

// Does nothing without a renderer, so the draws can call it unchecked.
void FlushRenderer() {
    if (GraphicsInterface* renderer = GetMoviePreviewRenderer()) renderer->FlushBatch();
}

// A container with empty settings gives null, which callers take as nothing to show.
std::unique_ptr<TParticles> SystemOf(const TQelObjRef& container) {
    const std::string settings = container.GetString(XmlId::ParticleContainerSettings).ToUtf8();
    return settings.empty() ? nullptr : CreateSettingsParticleSystem(settings);
}

} // namespace

// Constructors and destructors of these records stand here because the header only
// forward-declares the types they own, and a unique_ptr needs the full type to delete it.
TextComponent::TextComponent() = default;
TextComponent::~TextComponent() = default;

void TextComponent::Draw(const Matrix3& transform, PreviewPainter&) {
    if (text.IsEmpty() || font.IsEmpty()) return;
    // Filled once, with the font held at this first draw; later draws reuse the manager.
    if (!fonts) {
        fonts = std::make_unique<TFontManager>();
        fonts->LoadFonts({font});
    }
    TCFont* shown = fonts->FindFont(font);
    if (!shown) return;
    // Read anew at each draw, so an edited text shows without a reload. Break tags become newlines
    // before the font sees the text.
    wxString lines = TTextRef(text).GetText();
    lines.Replace(u"<br/>", u"\n");
    fonts->MaintainGlyphAtlases();
    // The casts cut the offset towards zero: 10.7 draws at 10 and -3.5 at -3.
    shown->DrawText(transform, lines, alignment, int32_t(offset.x), int32_t(offset.y), 1.0f, -1, applyRotateScale);
    FlushRenderer();
}

ParticleComponent::ParticleComponent() = default;
ParticleComponent::~ParticleComponent() = default;

void ParticleComponent::Draw(const Matrix3& transform, PreviewPainter&) {
    if (!started) {
        // Set before anything can fail, so a container that is empty or makes no system is tried
        // once and not at every frame.
        started = true;
        if (container.IsEmpty()) return;
        InstallParticleServicesWhenMissing();
        system = SystemOf(container);
        if (!system) return;
        std::vector<TQelObjRef> subs;
        // The sub-systems are kept, and later drawn, in the order of the links, after the main
        // system. One that can't be made is dropped and the others still run.
        container.GetLinksSorted(XmlId::ParticleContainerSubParticles, subs);
        for (const TQelObjRef& sub : subs)
            if (std::unique_ptr<TParticles> made = SystemOf(sub)) subSystems.push_back(std::move(made));
    }
    if (!system) return;
    // Time advances by draws, not by the clock: a redraw for another reason also moves the system
    // one step. The request at the end asks for the next step in 16 ms, about 60 a second.
    system->Update();
    system->Draw(transform, 1.0f, nullptr);
    for (const std::unique_ptr<TParticles>& sub : subSystems) {
        sub->Update();
        sub->Draw(transform, 1.0f, nullptr);
    }
    FlushRenderer();
    RequestRedrawIn(kRunningFrameMs);
}

MovieComponent::MovieComponent() = default;

// The player is closed before its unique_ptr frees it; it is null when no movie was opened or the
// last one ended.
MovieComponent::~MovieComponent() {
    if (player) player->Close();
}

void MovieComponent::Draw(const Matrix3& transform, PreviewPainter&) {
    if (file.empty()) return;
    if (!started) {
        // Stays true after a failure or the movie's end, so the file is opened at most once per
        // record.
        started = true;
        player = std::make_unique<MoviePlayer>();
        const TQuelvarine* project = component.GetProject();
        const TQelObjRef game = project ? project->GetGameObject() : TQelObjRef();
        TQelObjRef subtitleFont = game.GetLink(XmlId::GameVideoSubtitleFont);
        // A game without a subtitle font of its own lends its action text font.
        if (subtitleFont.IsEmpty()) subtitleFont = game.GetLink(XmlId::GameActionTextFont);
        MovieOpenRequest request;
        request.path = file;
        // Converts the request's copy; the file member keeps the stored form.
        MakeNativePath(request.path);
        request.renderer = GetMoviePreviewRenderer();
        request.subtitlePosition = game.GetPoint(XmlId::GameVideoSubtitlePosition);
        request.subtitleLanguage = game.GetString(XmlId::GameVideoSubtitleLanguage);
        request.audioLanguage = game.GetString(XmlId::GameVideoAudioLanguage);
        request.subtitleFont = subtitleFont.GetId().id;
        request.audioBus = audioBus;
        // Open runs only after Init succeeded. If either fails the player is dropped, and later
        // draws stop at the null check below.
        if (!player->Init(false) || !player->Open(request)) {
            player.reset();
            return;
        }
    }
    if (!player) return;
    // Mute, blend mode and loop are passed on at every draw, so changing them acts on a running
    // movie. Path and audio bus are read only when it is opened.
    player->SetMuted(TGraphicsTool::MutesMovies());
    player->SetBlendMode(additive ? 1 : 0);
    player->SetLoop(loop);
    const TRect area = Area(transform, player->GetWidth(), player->GetHeight());
    // The frame is drawn at once: what the canvas batched before goes first. The clip goes
    // too: the picture is made in a target of its own, which the canvas's clip would cut away.
    FlushRenderer();
    if (GraphicsInterface* renderer = GetMoviePreviewRenderer()) renderer->GetDevice()->DisableScissor();
    // The result is kept rather than tested at once, because the clip has to be restored whether
    // or not the movie still plays.
    const bool playing = player->StartPlayback(float(area.x), float(area.y), float(area.width), float(area.height));
    // The canvas's clip holds again for what follows.
    if (auto* box = dynamic_cast<Component*>(canvas))
        if (BaseContainer* root = box->GetRoot()) root->ReapplyClipRect();
    // A movie that ended or failed has closed itself: it shows no more.
    if (!playing) {
        player.reset();
        return;
    }
    RequestRedrawIn(kRunningFrameMs);
}

TMXComponent::TMXComponent() = default;
TMXComponent::~TMXComponent() = default;

void TMXComponent::Draw(const Matrix3& transform, PreviewPainter&) {
    if (file.empty()) return;
    if (!loaded) {
        // A map that failed to load leaves a null pointer and isn't read again at each frame.
        loaded = true;
        map = LoadTmxMapFile(file);
    }
    if (!map) return;
    map->Draw(transform);
    FlushRenderer();
}

ShaderComponent::ShaderComponent() = default;
ShaderComponent::~ShaderComponent() = default;

void ShaderComponent::Draw(const Matrix3&, PreviewPainter&) {
    // An empty link doesn't count as started, so a shader linked later still gets its program at
    // the next draw.
    if (started || shader.IsEmpty()) return;
    started = true;
    rapidjson::Document settings;
    // Settings that can't be parsed become an empty object, so the program is still requested,
    // just without stored values.
    if (!ParseComponentSettings(component.GetString(XmlId::ComponentData), settings)) settings.SetObject();
    bool usable = false;
    program = CreateComponentShader(shader, settings, usable);
}
