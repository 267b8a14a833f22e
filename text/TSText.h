// TSText: a running text of the game, shown part by part as its pause tags say, with its
// speech played alongside and the speech's lip-sync cues read. The state lives in an
// ActiveTexts object so that savegames keep it; the runtime texts derive from this class
// and draw it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/game/TTextRef.h"
#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TSignalSlot;

struct TLipSyncCue {
    float time = 0;
    int32_t mouthShape = 0;
};

// Mouth shape of a cue's character: digits 0-9, letters A-H 0-7, X 8.
int32_t MapMouthShape(int32_t c);
// Cues of a UTF-8 cue text: one per line holding a tab.
void ParseLipSyncCues(std::string_view text, std::vector<TLipSyncCue>& cues);
// The cue text stored at the end of a speech file: the bytes between the last zero byte
// before the final byte and that byte; empty when there is no zero byte.
std::string_view TrailingCueText(const uint8_t* data, size_t size);

class TSText : public TQelObjRef {
public:
    // The sound system answers the sound requests; it is not owned and may be null.
    TSText(const TQelObjRef& state, const TTextRef& text, TSignalSlot* sound, bool autoEnd);
    virtual ~TSText() = default;

    virtual void Assign(const TTextRef& text);
    // Kind 0 shows the text and plays its speech, 1 plays the speech only, 2 shows the text only.
    virtual void Start(int32_t kind, int32_t soundArgument, const TQelObjRef& speaker);
    virtual void Stop();
    virtual void Update(int32_t ms);
    virtual void PrepareText();
    TTextRef GetTextRef() const { return text_; }

    const std::vector<TLipSyncCue>& GetLipSyncCues() const { return cues_; }
    const wxString& GetSpeechPath() const { return speechPath_; }
    int32_t GetSpeechSoundId() const { return speechSoundId_; }
    int32_t elapsed = 0;
    bool paused = false;

private:
    bool SpeechExists() const;
    int32_t Request(int32_t type, int32_t fallback) const;
    void ReadCues();
    int32_t TextSpeed() const;

    wxString speechPath_;
    bool speechDropped_ = false;
    bool autoEnd_ = false;
    TTextRef text_;
    std::vector<TLipSyncCue> cues_;
    int32_t speechSoundId_ = -1;
    TSignalSlot* sound_ = nullptr;
};
