/*
 * Plays one game text part by part. Start stores the text and starts its speech, PrepareText cuts
 * off the part up to the next pause tag and sets how long it stays, and Update calls PrepareText
 * again once that time is over or the speech has ended. The parts, the wait and the flags are
 * fields of the referenced state object; the speech path, cues and sound id are members here. A
 * wait of -1 means no time limit.
 */
#include "text/TSText.h"

#include <algorithm>
#include <climits>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "files/GameFileAccess.h"
#include "files/TMemoryFile.h"
#include "platform/ContainerMode.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/TSignalSlot.h"

namespace {

constexpr int32_t kMsPerCharacter = 130;
constexpr int32_t kIsPlaying = 4096, kSoundsOff = 4099, kStartSound = 4104, kStopSound = 4111,
                  kAudioOutput = 4114;
constexpr int32_t kSpeechKind = 2;
constexpr int32_t kCuesInSpeechFile = 0x40;

// Counts UTF-16 units, so 20 units give 2600 ms and a surrogate pair counts twice.
int32_t LengthTime(size_t units) {
    return int32_t(float(units) * float(kMsPerCharacter));
}

bool HasFileName(const wxString& path) {
    return !path.empty() && path.back() != u'\\' && path.back() != u'/';
}

} // namespace

// Works on the character code: 'C' (67) gives 2, '7' (55) gives 7, and 'X' (88) first becomes 23
// and then 8.
int32_t MapMouthShape(int32_t c) {
    if (c >= 65) c -= 65;
    if (c >= 48) c -= 48;
    return c == 23 ? 8 : c;
}

// The loop also runs for a last line without a line feed. Carriage returns are dropped first, so
// one right after the tab is not taken for a mouth shape; a line that ends with its tab gives no
// cue.
void ParseLipSyncCues(std::string_view text, std::vector<TLipSyncCue>& cues) {
    std::string line;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        line.clear();
        for (char c : text.substr(start, end - start))
            if (c != '\r') line.push_back(c);
        const size_t tab = line.find('\t');
        if (tab != std::string::npos && tab + 1 < line.size())
            cues.push_back({float(ParseDecimalUtf8(line.c_str())), MapMouthShape(uint8_t(line[tab + 1]))});
        start = end + 1;
    }
}

// The final byte is neither tested nor returned: for the bytes a, 0, b, c, 0 the result is "bc".
// The view points into the caller's buffer and is valid only as long as that buffer.
std::string_view TrailingCueText(const uint8_t* data, size_t size) {
    if (!data || size < 2) return {};
    // Scanning stops at the buffer's start: a file without a zero byte has no cues.
    for (size_t i = size - 1; i-- > 0;)
        if (data[i] == 0) return {reinterpret_cast<const char*>(data + i + 1), size - 1 - (i + 1)};
    return {};
}

TSText::TSText(const TQelObjRef& state, const TTextRef& text, TSignalSlot* sound, bool autoEnd)
    : TQelObjRef(state), autoEnd_(autoEnd), text_(text), sound_(sound) {}

// The fallback is used only without a sound system; otherwise the answer is the reply's value1.
// The request carries the current speech path, so the path must still be set when a sound is asked
// about or stopped.
int32_t TSText::Request(int32_t type, int32_t fallback) const {
    if (!sound_) return fallback;
    TSignal signal, reply;
    signal.type = type;
    signal.path = speechPath_;
    sound_->OnSignal(signal, reply);
    return reply.value1;
}

bool TSText::SpeechExists() const {
    return HasFileName(speechPath_) && GameFileExists(speechPath_);
}

// 100 is the neutral speed, at which PrepareText leaves waits unscaled.
int32_t TSText::TextSpeed() const {
    TQuelvarine* project = GetProject();
    return project ? project->GetGameObject().GetInt(XmlId::GameTextSpeed) : 100;
}

void TSText::Assign(const TTextRef& text) {
    text_ = text;
    TQuelvarine* project = GetProject();
    Start(project ? project->GetGameObject().GetInt(XmlId::GameTextOutput) : 0, 0, TQelObjRef());
}

// Stop comes first because it needs the old speech path to end the old sound. With sounds off,
// kind 1 falls through to the text branch, so the player reads what can't be heard.
void TSText::Start(int32_t kind, int32_t soundArgument, const TQelObjRef& speaker) {
    Stop();
    if (IsEmpty()) return;
    SetBool(XmlId::TextActive, true, 0);
    wxString text;
    text_.GetTextAndSpeech(text, speechPath_);
    const bool soundsOff = Request(kSoundsOff, 0) != 0;
    if (kind == 1 && !soundsOff) {
        // Both texts stay empty and the wait is -1, so only the end of the speech moves this on:
        // Update then calls PrepareText, which finds nothing left and stops.
        SetString(XmlId::TextRemainingText, wxString(), 0);
        SetString(XmlId::TextCurrentText, wxString(), 0);
        SetBool(XmlId::TextWaitForAudio, true, 0);
        SetInt(XmlId::TextTimeToWait, -1, 0);
    } else {
        // speechDropped_ records that the speech was left out on purpose, which keeps PrepareText
        // from warning about <pa> tags without a speech file.
        if (kind == 2 || soundsOff) {
            speechPath_.clear();
            speechDropped_ = true;
        }
        if (TQuelvarine* project = GetProject(); project && !ReplaceValueTags(text, *project))
            QEL_LOG(LOG_WARNING, u"Invalid tag in text: '%s'", text);
        SetString(XmlId::TextRemainingText, text, 0);
        PrepareText();
    }
    ReadCues();
    if (sound_ && SpeechExists()) {
        TSignal signal, reply;
        signal.type = kStartSound;
        signal.path = speechPath_;
        signal.value1 = 100;
        signal.value2 = soundArgument;
        signal.value3 = 0;
        signal.value4 = kSpeechKind;
        signal.object = speaker.Get();
        sound_->OnSignal(signal, reply);
        speechSoundId_ = reply.value1;
    }
}

// Outside container mode the cues are in a separate file, the speech path plus ".tsv". In
// container mode a member flag tells whether they are at the end of the speech file itself, so the
// file is loaded only when the flag is set.
void TSText::ReadCues() {
    if (!HasFileName(speechPath_)) return;
    TMemoryFile file;
    if (!IsContainerMode()) {
        const wxString cuePath = speechPath_ + u".tsv";
        if (!GameFileExists(cuePath) || !TMemoryFile::Load(file, cuePath) || file.GetLength() == 0) return;
        ParseLipSyncCues({reinterpret_cast<const char*>(file.GetData()), size_t(file.GetLength())}, cues_);
        return;
    }
    int32_t flags = 0;
    if (!GetMemberFlags(speechPath_, flags) || !(flags & kCuesInSpeechFile)) return;
    if (!TMemoryFile::Load(file, speechPath_) || file.GetLength() == 0) return;
    ParseLipSyncCues(TrailingCueText(file.GetData(), size_t(file.GetLength())), cues_);
}

// Moves the text up to the next "<p" from the remaining to the current text and derives the wait
// from the tag. The tag belongs to the part before it: "Hello<p2s>World" shows "Hello" for 2000
// ms, then "World".
void TSText::PrepareText() {
    wxString remaining = GetString(XmlId::TextRemainingText);
    wxString current = GetString(XmlId::TextCurrentText);
    int32_t wait = GetInt(XmlId::TextTimeToWait);
    bool speed = false;
    bool timed = true;
    const size_t c = remaining.find(u"<p");
    SetBool(XmlId::TextWaitForAudio, false, 0);
    if (c == wxString::npos) {
        current = remaining;
        remaining.clear();
        wait = -1;
        // The last part ends by itself only with autoEnd_: with the speech if it can be heard,
        // otherwise after its reading time. Without autoEnd_ it stays until another call moves it
        // on.
        if (autoEnd_) {
            if (SpeechExists() && Request(kAudioOutput, 0) != 0) {
                if (!current.empty()) SetBool(XmlId::TextWaitForAudio, true, 0);
                elapsed = 0;
                timed = false;
            } else {
                wait = LengthTime(current.size());
                speed = true;
            }
        }
    } else {
        current = remaining.substr(0, c);
        const size_t close = remaining.find(u'>', c + 2);
        if (close == wxString::npos) {
            QEL_LOG(LOG_WARNING, u"Invalid tag in text: '%s'", remaining);
            timed = false;
        } else {
            size_t h = c + 2;
            const size_t i = close;
            bool number = true;
            if (remaining.compare(h, 2, u"t>") == 0) {
                wait = LengthTime(c);
                speed = true;
                number = false;
            } else if (i == h) {
                // A bare <p> has no time limit; the part stays until PrepareText is called from
                // outside Update.
                wait = -1;
                number = false;
            } else if (remaining[h] == u'a') {
                wait = -1;
                if (SpeechExists()) {
                    SetBool(XmlId::TextWaitForAudio, true, 0);
                    number = false;
                } else {
                    if (!speechDropped_) {
                        const TQelObjRef owner = text_.GetParent();
                        if (!HasFileName(speechPath_))
                            QEL_LOG(LOG_WARNING,
                                    u"text of '%s' (id: %d) has a <pa> pause tag but no speech file.",
                                    owner.GetQualifiedName(1), text_.GetId().id);
                        else
                            QEL_LOG(LOG_WARNING,
                                    u"Speech file '%s' for text of '%s' (id: %d) does not exist.",
                                    speechPath_, owner.GetQualifiedName(1), text_.GetId().id);
                    }
                    // Without a speech file <pa> falls back to the reading time, while <pa2s>
                    // skips the "a" and uses the given 2 seconds.
                    if (i == h + 1) {
                        wait = LengthTime(c);
                        number = false;
                    } else {
                        ++h;
                    }
                }
            }
            if (number) {
                // Seconds are the default unit: <p3> and <p3s> give 3000 ms, <p500ms> gives 500
                // ms.
                size_t end = i;
                int64_t unit = 1000;
                if (remaining[i - 1] == u's') {
                    end = i - 1;
                    if (end > h && remaining[end - 1] == u'm') {
                        --end;
                        unit = 1;
                    }
                }
                const wxString digits = remaining.substr(h, end - h);
                if (digits.empty() || digits.find_first_not_of(u"0123456789") != wxString::npos) {
                    QEL_LOG(LOG_WARNING, u"Invalid tag in text: '%s'", remaining);
                } else {
                    // Long numbers and the seconds factor are clamped rather than overflowing.
                    int64_t value = 0;
                    for (char16_t d : digits)
                        value = std::min<int64_t>(value * 10 + (d - u'0'), INT32_MAX);
                    wait = int32_t(std::min<int64_t>(value * unit, INT32_MAX));
                    speed = true;
                }
            }
            remaining.erase(0, i + 1);
        }
    }
    if (timed) elapsed = 0;
    // speed is set only where a time was calculated, so the -1 of an unlimited wait is not scaled.
    // At speed 200 a wait of 2600 ms becomes 1300 ms.
    const int32_t textSpeed = TextSpeed();
    // A long pause at a slow speed is clamped before it becomes an int again.
    if (speed && textSpeed > 0 && textSpeed != 100)
        wait = int32_t(std::clamp(double(wait) * 100.0 / textSpeed, double(INT32_MIN), double(INT32_MAX)));
    SetString(XmlId::TextRemainingText, remaining, 0);
    SetString(XmlId::TextCurrentText, current, 0);
    SetInt(XmlId::TextTimeToWait, wait, 0);
    // Must follow the stores above, since Stop resets the same fields.
    if (remaining.empty() && current.empty() && !GetBool(XmlId::TextWaitForAudio)) Stop();
}

// Pausing freezes only the elapsed time; the end of the speech is still noticed.
void TSText::Update(int32_t ms) {
    if (!paused) elapsed += ms;
    const int32_t wait = GetInt(XmlId::TextTimeToWait);
    if (wait >= 0 && elapsed >= wait) {
        PrepareText();
    } else if (GetBool(XmlId::TextWaitForAudio) && sound_) {
        if (Request(kIsPlaying, 0) == 0) PrepareText();
    }
}

// The sound is stopped before the path is cleared, because the request names the sound by its
// path.
void TSText::Stop() {
    if (SpeechExists()) {
        if (sound_) Request(kStopSound, 0);
        speechPath_.clear();
    }
    speechDropped_ = false;
    SetString(XmlId::TextRemainingText, wxString(), 0);
    SetString(XmlId::TextCurrentText, wxString(), 0);
    SetInt(XmlId::TextTimeToWait, 0, 0);
    SetBool(XmlId::TextWaitForAudio, false, 0);
    SetBool(XmlId::TextActive, false, 0);
}
