// The previews that draw on the editor's renderer: texts, particle systems, movies and tile
// maps. Each flushes the renderer's batch at its end, so that it lands inside the canvas's clip
// and under what the canvas draws after it.
#include "editor/components/ComponentData.h"

#include <vector>

#include "audio/movie/MoviePlayer.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "editor/controls/MoviePreviewBox.h"
#include "graphics/Matrix3.h"
#include "graphics/particles/TParticles.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/RedrawRequests.h"
#include "platform/PathFunctions.h"
#include "runtime/tilemaps/TMXRenderer.h"
#include "runtime/tilemaps/TmxMapLoader.h"
#include "script/player/TPlayerComponentScripts.h"
#include "script/player/TPlayerParticleServices.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"

namespace {

// Running previews (particles, movies) want the next canvas frame this soon.
constexpr uint32_t kRunningFrameMs = 16;

void FlushRenderer() {
    if (GraphicsInterface* renderer = GetMoviePreviewRenderer()) renderer->FlushBatch();
}

std::unique_ptr<TParticles> SystemOf(const TQelObjRef& container) {
    const std::string settings = container.GetString(XmlId::ParticleContainerSettings).ToUtf8();
    return settings.empty() ? nullptr : CreateSettingsParticleSystem(settings);
}

} // namespace

TextComponent::TextComponent() = default;
TextComponent::~TextComponent() = default;

void TextComponent::Draw(const Matrix3& transform, PreviewPainter&) {
    if (text.IsEmpty() || font.IsEmpty()) return;
    if (!fonts) {
        fonts = std::make_unique<TFontManager>();
        fonts->LoadFonts({font});
    }
    TCFont* shown = fonts->FindFont(font);
    if (!shown) return;
    wxString lines = TTextRef(text).GetText();
    lines.Replace(u"<br/>", u"\n");
    fonts->MaintainGlyphAtlases();
    shown->DrawText(transform, lines, alignment, int32_t(offset.x), int32_t(offset.y), 1.0f, -1, applyRotateScale);
    FlushRenderer();
}

ParticleComponent::ParticleComponent() = default;
ParticleComponent::~ParticleComponent() = default;

void ParticleComponent::Draw(const Matrix3& transform, PreviewPainter&) {
    if (!started) {
        started = true;
        if (container.IsEmpty()) return;
        InstallParticleServicesWhenMissing();
        system = SystemOf(container);
        if (!system) return;
        std::vector<TQelObjRef> subs;
        container.GetLinksSorted(XmlId::ParticleContainerSubParticles, subs);
        for (const TQelObjRef& sub : subs)
            if (std::unique_ptr<TParticles> made = SystemOf(sub)) subSystems.push_back(std::move(made));
    }
    if (!system) return;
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

MovieComponent::~MovieComponent() {
    if (player) player->Close();
}

void MovieComponent::Draw(const Matrix3& transform, PreviewPainter&) {
    if (file.empty()) return;
    if (!started) {
        started = true;
        player = std::make_unique<MoviePlayer>();
        const TQuelvarine* project = component.GetProject();
        const TQelObjRef game = project ? project->GetGameObject() : TQelObjRef();
        TQelObjRef subtitleFont = game.GetLink(XmlId::GameVideoSubtitleFont);
        if (subtitleFont.IsEmpty()) subtitleFont = game.GetLink(XmlId::GameActionTextFont);
        MovieOpenRequest request;
        request.path = file;
        MakeNativePath(request.path);
        request.renderer = GetMoviePreviewRenderer();
        request.subtitlePosition = game.GetPoint(XmlId::GameVideoSubtitlePosition);
        request.subtitleLanguage = game.GetString(XmlId::GameVideoSubtitleLanguage);
        request.audioLanguage = game.GetString(XmlId::GameVideoAudioLanguage);
        request.subtitleFont = subtitleFont.GetId().id;
        request.audioBus = audioBus;
        if (!player->Init(false) || !player->Open(request)) {
            player.reset();
            return;
        }
    }
    if (!player) return;
    player->SetBlendMode(additive ? 1 : 0);
    player->SetLoop(loop);
    const TRect area = Area(transform, player->GetWidth(), player->GetHeight());
    // A movie that ended or failed has closed itself: it shows no more.
    if (!player->StartPlayback(float(area.x), float(area.y), float(area.width), float(area.height))) {
        player.reset();
        return;
    }
    FlushRenderer();
    RequestRedrawIn(kRunningFrameMs);
}

TMXComponent::TMXComponent() = default;
TMXComponent::~TMXComponent() = default;

void TMXComponent::Draw(const Matrix3& transform, PreviewPainter&) {
    if (file.empty()) return;
    if (!loaded) {
        loaded = true;
        map = LoadTmxMapFile(file);
    }
    if (!map) return;
    map->Draw(transform);
    FlushRenderer();
}
