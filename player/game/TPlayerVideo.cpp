// The full-screen video over the movie player, with the game's video settings.
#include "player/game/TPlayerVideo.h"

#include <SDL2/SDL.h>

#include "audio/movie/MoviePlayer.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/pictures/TPictureIO.h"

// Plays one full-screen video at a time through a MoviePlayer, whose existence is the playing
// state. Play fills an open request from the game's settings and creates the player. Paint then
// advances it frame by frame, and TakeEvent passes it key releases and window events. A video ends
// through Skip, through a new Play or when Update reports its end in Paint. Forget drops the
// player without closing it, so code that ends a running video calls Close first.
TPlayerVideo::TPlayerVideo(TQuelvarine& game, GraphicsInterface* renderer, soundengine::TSoundBase* sound,
                           TSignalSlot* fontManager)
    : game(game), renderer(renderer), sound(sound), fontManager(fontManager) {}

TPlayerVideo::~TPlayerVideo() {
    if (player) player->Close();
}

void TPlayerVideo::Play(const wxString& path, bool canSkip, int32_t mode) {
    if (player) player->Close();
    Forget();
    const TQelObjRef settings = game.GetGameObject();
    MovieOpenRequest request;
    request.path = path;
    request.soundSystem = sound;
    request.renderer = renderer;
    request.subtitlePosition = settings.GetPoint(XmlId::GameVideoSubtitlePosition);
    request.subtitleLanguage = settings.GetString(XmlId::GameVideoSubtitleLanguage);
    request.audioLanguage = settings.GetString(XmlId::GameVideoAudioLanguage);
    TQelObjRef font = settings.GetLink(XmlId::GameVideoSubtitleFont);
    if (font.IsEmpty()) font = settings.GetLink(XmlId::GameActionTextFont);
    // The game's action text font stands in for a missing subtitle font; -1 is sent when neither
    // link is set.
    request.subtitleFont = font.IsEmpty() ? -1 : font.GetId().id;
    request.fontManager = fontManager;
    const wxString pausePath = settings.GetPath(XmlId::GameVideoPauseScreen);
    if (!pausePath.empty()) {
        pauseScreen = std::make_unique<TPictureIO>();
        // A picture that fails to load is dropped, and the video plays without a pause screen.
        if (pauseScreen->LoadFromFile(pausePath, 0))
            request.pausePicture = pauseScreen.get();
        else
            pauseScreen.reset();
    }
    // Mode 3 forces the black frame even when the game's setting is off.
    request.blackAfterClose =
        mode == kChangeFollows || settings.GetBool(XmlId::GameShowBlackScreenAfterVideo);
    request.scrambled = settings.GetBool(XmlId::GameVideosEncrypted);
    request.password = moviePassword;
    player = std::make_unique<MoviePlayer>();
    skippable = canSkip;
    // After a failure no player is left, so IsPlaying is false as soon as Play returns.
    if (!player->Init(false) || !player->Open(request)) Forget();
}

void TPlayerVideo::Skip() {
    if (!player) return;
    player->Close();
    Forget();
}

void TPlayerVideo::Forget() {
    player.reset();
    pauseScreen.reset(); // after the player, which no longer points to it
}

void TPlayerVideo::SetPaused(bool paused) {
    if (!player) return;
    if (paused)
        player->Pause();
    else
        player->Resume();
}

bool TPlayerVideo::Paint() {
    if (!player) return false;
    // The call in which the video ends still answers true; the next one answers false.
    if (!player->Update()) Forget(); // it has closed itself
    return true;
}

bool TPlayerVideo::TakeEvent(const SDL_Event& event) {
    if (!player) return false;
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    // The player does not see Escape when skipping is forbidden, but the event still counts as
    // taken, so the game does not react to it either. The key fields are read only for key events,
    // as SDL_Event is a union.
    if (key && event.key.keysym.sym == SDLK_ESCAPE && !skippable) return true;
    // Escape ends the video at the next paint.
    if (event.type == SDL_KEYUP || event.type == SDL_WINDOWEVENT) player->HandleEvent(event);
    // The game sees neither keys nor clicks while the video covers it.
    return key || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
           event.type == SDL_MOUSEWHEEL || event.type == SDL_TEXTINPUT;
}
