/*
 * Gives scripts movie objects of two kinds behind one type. An owned movie holds a player that was
 * opened from a file and is deleted with the object, while a handle holds only an entity number
 * and finds that entity's player at each use. Nearly all members first ask OrvexMoviePlayer for
 * the player, and without one they do nothing or return zero, false or null. The script callback
 * stored on a player holds one reference of its own.
 */
#include "player/script/OrvexMovie.h"

#include <new>

#include "data/game/GameTableIds.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/ComponentMovie.h"
#include "runtime/objects/ComponentReading.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TMoviePlayer.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/PathMembers.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

// The object as the script runtime sees it: the method table pointer and the reference count come
// first, so their place must not change. The owned flag decides whether player or entity is the
// field in use.
struct oq_Movie {
    void* const* table;
    uint64_t references;
    bool owned;
    TMoviePlayer* player; // owned movies
    uint32_t entity;      // handles on an entity's movie
};

namespace {

// Runs as the object's destroy slot. A handle leaves the entity's player alone. For an owned movie
// the player is closed and deleted first, and the callback is released last, when neither the
// object nor the player points to it any more.
void DestroyMovie(void* object, int32_t) {
    auto* movie = static_cast<oq_Movie*>(object);
    if (!movie->owned || !movie->player) return;
    TMoviePlayer* player = movie->player;
    movie->player = nullptr;
    void* const callback = player->scriptCallback;
    player->scriptCallback = nullptr;
    player->Close();
    delete player;
    ReleaseScriptObject(callback);
}

const TypeLocator MovieLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
// Objects point at the second slot, so the destroy function is entry 0 of their table and the type
// locator sits just before it, at entry -1.
void* const MovieSlots[2] = {const_cast<TypeLocator*>(&MovieLocator), reinterpret_cast<void*>(&DestroyMovie)};

// ScriptObjectNew supplies the memory and the placement new fills it. The count starts at 1, which
// is the reference the caller receives.
oq_Movie* NewMovie(bool owned, TMoviePlayer* player, uint32_t entity) {
    return new (ScriptObjectNew(sizeof(oq_Movie))) oq_Movie{MovieSlots + 1, 1, owned, player, entity};
}

using MovieColor = ScriptColor;

// A movie player opened on the file with the game's settings, owned by the new object.
oq_Movie* MovieOpen(const ScriptString* file) {
    TMovieServices* services = TMovieServices::Get();
    // Without movie services the script still gets an object, one with a null player whose calls
    // do nothing. The release() passes the player to that object, and DestroyMovie deletes it.
    TMoviePlayer* player = services ? services->CreateMoviePlayer().release() : nullptr;
    if (player) {
        TGameControl* control = GetPlayerGameControl();
        OpenGameMovie(*player, control ? &control->GetGame() : nullptr,
                      Utf8ToWxString(std::string(file ? file->View() : "")), TQelObjRef());
    }
    return NewMovie(true, player, 0);
}

bool MovieDrawAt(const oq_Movie* movie, float x, float y, float w, float h) {
    TMoviePlayer* player = OrvexMoviePlayer(movie);
    return player && player->StartPlayback(x, y, w, h);
}
bool MovieDraw(const oq_Movie* movie) {
    // Starts at the origin with -1 for width and height, leaving the size to StartPlayback.
    return MovieDrawAt(movie, 0, 0, -1, -1);
}
void MoviePause(const oq_Movie* movie) {
    if (TMoviePlayer* player = OrvexMoviePlayer(movie)) player->Pause();
}
void MovieResume(const oq_Movie* movie) {
    if (TMoviePlayer* player = OrvexMoviePlayer(movie)) player->Resume();
}
// Closed, not deleted: the object deletes what it owns.
void MovieFinish(const oq_Movie* movie) {
    if (TMoviePlayer* player = OrvexMoviePlayer(movie)) player->Close();
}
float MovieTime(const oq_Movie* movie) {
    const TMoviePlayer* player = OrvexMoviePlayer(movie);
    return player ? player->GetTime() : 0.0f;
}
void MovieSeek(const oq_Movie* movie, float seconds) {
    if (TMoviePlayer* player = OrvexMoviePlayer(movie)) player->Seek(seconds);
}
float MovieDuration(const oq_Movie* movie) {
    const TMoviePlayer* player = OrvexMoviePlayer(movie);
    return player ? player->GetDuration() : 0.0f;
}
bool MovieLoop(const oq_Movie* movie) {
    const TMoviePlayer* player = OrvexMoviePlayer(movie);
    return player && player->GetLoop();
}
void MovieSetLoop(const oq_Movie* movie, bool loop) {
    if (TMoviePlayer* player = OrvexMoviePlayer(movie)) player->SetLoop(loop);
}
bool MovieBlend(const oq_Movie* movie) {
    const TMoviePlayer* player = OrvexMoviePlayer(movie);
    return player && player->IsBlended();
}
void MovieSetBlend(const oq_Movie* movie, bool blend) {
    if (TMoviePlayer* player = OrvexMoviePlayer(movie)) player->SetAdditive(blend);
}
void MovieGetColor(const oq_Movie* movie, MovieColor* result) {
    const TMoviePlayer* player = OrvexMoviePlayer(movie);
    // Without a player the result is still written, as black with zero alpha, so the script never
    // reads an unset color.
    if (!player) {
        *result = {0, 0, 0, 0};
        return;
    }
    uint8_t rgba[4];
    player->GetColor(rgba);
    *result = {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}
// Scales 0 to 1 up to 0 to 255 and cuts off the fraction, so 0.5 gives 127.5 and then 127.
// Clamping comes before the cast because converting a float outside the byte range is undefined in
// C++.
uint8_t ColorByte(float component) {
    const float scaled = component * 255.0f;
    return !(scaled > 0.0f) ? 0 : scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled); // NaN too
}
void MovieSetColor(const oq_Movie* movie, const MovieColor* color) {
    TMoviePlayer* player = OrvexMoviePlayer(movie);
    if (!player || !color) return;
    const uint8_t rgba[4] = {ColorByte(color->r), ColorByte(color->g), ColorByte(color->b), ColorByte(color->a)};
    player->SetColor(rgba);
}
void* MovieCallback(const oq_Movie* movie) {
    const TMoviePlayer* player = OrvexMoviePlayer(movie);
    if (!player || !player->scriptCallback) return nullptr;
    // The script receives a reference of its own; the player keeps the one it has.
    RetainScriptObject(player->scriptCallback);
    return player->scriptCallback;
}
void MovieSetCallback(const oq_Movie* movie, void* callback) {
    TMoviePlayer* player = OrvexMoviePlayer(movie);
    if (!player) return;
    // The new callback is retained before the old one is released, so setting the same callback
    // again cannot drop its last reference in between. The release comes last because it may run
    // script code, which then finds the new callback in place.
    RetainScriptObject(callback);
    void* const previous = player->scriptCallback;
    player->scriptCallback = callback;
    ReleaseScriptObject(previous);
}

// The running entity of a scene object; -1 for anything else.
int32_t SceneObjectEntity(const void* self) {
    TGameControl* control = GetPlayerGameControl();
    const TQelObjRef& object = QelObjHandle(self);
    // The table test limits this to scene objects: wrappers of entries from other tables give -1
    // even if something is running for them.
    if (!control || IsEmptyQelObj(self) || object.GetId().table != TableId::Objects) return -1;
    return control->FindEntityOfObject(object);
}

// A handle on the movie of the object's entity; null without an entity or a movie.
void* ObjectMovie(const void* self) {
    const int32_t entity = SceneObjectEntity(self);
    if (entity < 0 || !GetEntityRegistry().Has<RMovie>(uint32_t(entity))) return nullptr;
    // Only the entity number is stored, so the handle does not keep the movie alive. Each call
    // makes a new handle object, and two handles on one entity reach the same player.
    return NewMovie(false, nullptr, uint32_t(entity));
}

using MoviePoint = ScriptPoint;

// Whatever the videos switch says; nothing without a path or a running entity.
void ObjectStartMovie(const void* self, const PathValue* path, bool additive, float scale, const MoviePoint* offset,
                      bool loop) {
    const int32_t entity = SceneObjectEntity(self);
    // An empty path counts as no path, and a movie already on the entity is not touched in that
    // case.
    if (entity < 0 || !path || !path->data || path->length <= 0) return;
    TMovieSettings settings;
    // The text is taken by its length, so it need not end in a zero character.
    settings.file = wxString(path->data, static_cast<size_t>(path->length));
    settings.additive = additive;
    settings.scale = scale;
    settings.offset = offset ? wxPoint(offset->x, offset->y) : wxPoint(0, 0);
    settings.loop = loop;
    AttachObjectMovie(uint32_t(entity), QelObjHandle(self), settings);
}

} // namespace

// Looks a handle's player up afresh, so once the entity has lost its movie the answer is null and
// not an old pointer. The result is borrowed: callers may use it at once but must not keep or
// delete it.
TMoviePlayer* OrvexMoviePlayer(const void* object) {
    const auto* movie = static_cast<const oq_Movie*>(object);
    if (!movie) return nullptr;
    if (movie->owned) return movie->player;
    TEntityRegistry& registry = GetEntityRegistry();
    return registry.Has<RMovie>(movie->entity) ? registry.Get<RMovie>(movie->entity).player : nullptr;
}

void FillOrvexMovieNatives(GameNatives& natives) {
    natives.objectMovie = &ObjectMovie;
    natives.objectStartMovie = &ObjectStartMovie;
    natives.movieOpen = &MovieOpen;
    natives.movieDraw = &MovieDraw;
    natives.movieDrawAt = &MovieDrawAt;
    natives.moviePause = &MoviePause;
    natives.movieResume = &MovieResume;
    natives.movieFinish = &MovieFinish;
    natives.movieTime = &MovieTime;
    natives.movieSeek = &MovieSeek;
    natives.movieDuration = &MovieDuration;
    natives.movieLoop = &MovieLoop;
    natives.movieSetLoop = &MovieSetLoop;
    natives.movieBlend = &MovieBlend;
    natives.movieSetBlend = &MovieSetBlend;
    natives.movieColor = &MovieGetColor;
    natives.movieSetColor = &MovieSetColor;
    natives.movieCallback = &MovieCallback;
    natives.movieSetCallback = &MovieSetCallback;
}
