// TObjectMoviePlayer: the scene objects' and scripts' movie player (TMoviePlayer) over the
// movie player of the audio library. The two name some operations differently; this adapter
// owns the mapping:
//   TMoviePlayer::Open(TMovieOpening)      -> MoviePlayer::Init(false) + Open(MovieOpenRequest)
//   TMoviePlayer::StartPlayback(x,y,w,h)   -> MoviePlayer::StartPlayback (embedded drawing)
//   TMoviePlayer::SetAdditive(false/true)  -> MoviePlayer::SetBlendMode(0 replace / 1 add)
//   Script blend numbers 0/1/2 (destination factor zero / one / source colour) are the renderer's
//   blend modes 1/2/3 of the script documentation.
//   TMoviePlayer::SetColor, GetColor, SetLoop, GetLoop, IsBlended, GetWidth, GetHeight, Close, Seek, GetTime, GetDuration,
//   Pause, Resume, SetBlendMode -> the same names; SetOpenTraceback -> openTraceback.
#pragma once

#include "audio/movie/MoviePlayer.h"
#include "runtime/objects/TMoviePlayer.h"

class TObjectMoviePlayer final : public TMoviePlayer {
public:
    // The font manager draws the subtitles.
    TObjectMoviePlayer(GraphicsInterface* renderer, soundengine::TSoundBase* sound, TSignalSlot* fontManager);

    bool Open(const TMovieOpening& opening) override;
    void SetAdditive(bool additive) override;
    void SetLoop(bool loop) override;
    bool GetLoop() const override;
    bool IsBlended() const override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    void SetColor(const uint8_t rgba[4]) override;
    void GetColor(uint8_t rgba[4]) const override;
    bool StartPlayback(float x, float y, float width, float height) override;
    void Close() override;
    void Seek(float seconds) override;
    float GetTime() const override;
    float GetDuration() const override;
    void Pause() override;
    void Resume() override;
    void SetBlendMode(int32_t mode) override;
    void SetOpenTraceback(const wxString& traceback) override;

    MoviePlayer& Player() { return player; }

private:
    MoviePlayer player;
    GraphicsInterface* renderer;
    soundengine::TSoundBase* sound;
    TSignalSlot* fontManager;
};
