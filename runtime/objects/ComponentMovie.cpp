// ComponentMovie: the movie player of a movie component.
#include "runtime/objects/ComponentMovie.h"

#include <memory>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "platform/PathFunctions.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TMoviePlayer.h"

void OpenGameMovie(TMoviePlayer& player, const TQuelvarine* project, const wxString& file,
                   const TQelObjRef& audioBus) {
    const TQelObjRef game = project ? project->GetGameObject() : TQelObjRef();
    // Subtitles fall back to the game's action text font when no subtitle font is set.
    TQelObjRef font = game.GetLink(XmlId::GameVideoSubtitleFont);
    if (font.IsEmpty()) font = game.GetLink(XmlId::GameActionTextFont);
    TMovieOpening opening;
    // The prefix is eight characters long: "qelpath:intro.ogv" becomes "intro.ogv".
    opening.file = file.StartsWith(u"qelpath:") ? file.Substring(8, -1) : file;
    MakeNativePath(opening.file);
    opening.subtitlePosition = game.GetPoint(XmlId::GameVideoSubtitlePosition);
    opening.subtitleLanguage = game.GetString(XmlId::GameVideoSubtitleLanguage);
    opening.audioLanguage = game.GetString(XmlId::GameVideoAudioLanguage);
    opening.subtitleFont = font.GetId();
    opening.audioBus = audioBus;
    player.Open(opening);
}

// Checks only the videos switch; AttachObjectMovie does the other tests. Its result can be dropped
// because the entity's RMovie holds the player.
void StartComponentMovie(uint32_t entity, const TQelObjRef& owner, TMovieSettings& movie) {
    TMovieServices* services = TMovieServices::Get();
    if (services && services->AreVideosEnabled()) AttachObjectMovie(entity, owner, movie);
}

TMoviePlayer* AttachObjectMovie(uint32_t entity, const TQelObjRef& owner, TMovieSettings& movie) {
    TMovieServices* services = TMovieServices::Get();
    if (movie.file.empty() || !services) return nullptr;
    std::unique_ptr<TMoviePlayer> player = services->CreateMoviePlayer();
    if (!player) return nullptr;
    // The shortened path is written back, so the caller's settings lose the prefix as well.
    if (movie.file.StartsWith(u"qelpath:")) movie.file = movie.file.Substring(8, -1);
    // A movie that cannot be opened ends at its first playback, which calls its callbacks.
    OpenGameMovie(*player, owner.GetProject(), movie.file, movie.audioBus);
    player->SetAdditive(movie.additive);
    player->SetLoop(movie.loop);
    TEntityRegistry& registry = GetEntityRegistry();
    // The earlier movie is removed only once a new player exists, so a failure to create one
    // leaves it in place.
    registry.Remove<RMovie>(entity);
    // RMovie holds a plain pointer, so ownership passes from the unique_ptr to the entity's
    // component here.
    TMoviePlayer* attached = player.release();
    registry.Emplace<RMovie>(entity,
                             RMovie{attached, float(movie.offset.x), float(movie.offset.y), movie.scale});
    // The entity may already carry the mark from another component, hence the replacing form.
    registry.EmplaceOrReplace<ERenderable>(entity);
    return attached;
}
