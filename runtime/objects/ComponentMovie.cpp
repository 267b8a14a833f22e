// ComponentMovie: the movie player of a movie component.
#include "runtime/objects/ComponentMovie.h"

#include <memory>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "platform/PathFunctions.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TMoviePlayer.h"

using namespace XmlId;

void StartComponentMovie(uint32_t entity, const TQelObjRef& owner, TMovieSettings& movie) {
    TMovieServices* services = TMovieServices::Get();
    if (movie.file.empty() || !services || !services->AreVideosEnabled()) return;
    std::unique_ptr<TMoviePlayer> player = services->CreateMoviePlayer();
    if (!player) return;
    const TQuelvarine* project = owner.GetProject();
    const TQelObjRef game = project ? project->GetGameObject() : TQelObjRef();
    TQelObjRef font = game.GetLink(GameVideoSubtitleFont);
    if (font.IsEmpty()) font = game.GetLink(GameActionTextFont);
    if (movie.file.StartsWith(u"qelpath:")) movie.file = movie.file.Substring(8, -1);
    TMovieOpening opening;
    opening.file = movie.file;
    MakeNativePath(opening.file);
    opening.subtitlePosition = game.GetPoint(GameVideoSubtitlePosition);
    opening.subtitleLanguage = game.GetString(GameVideoSubtitleLanguage);
    opening.audioLanguage = game.GetString(GameVideoAudioLanguage);
    opening.subtitleFont = font.GetId();
    opening.audioBus = movie.audioBus;
    // A movie that cannot be opened ends at its first playback, which calls its callbacks.
    player->Open(opening);
    player->SetAdditive(movie.additive);
    player->SetLoop(movie.loop);
    TEntityRegistry& registry = GetEntityRegistry();
    registry.Remove<RMovie>(entity);
    registry.Emplace<RMovie>(entity, RMovie{player.release(), float(movie.offset.x), float(movie.offset.y), movie.scale});
    registry.EmplaceOrReplace<ERenderable>(entity);
}
