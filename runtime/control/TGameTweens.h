// TGameTweens: the game control's tweens and delays, all stepped once per frame by the
// milliseconds of the frame (never while the engine update is paused).
// - Object tweens write a field of an object without notification: an int field takes the
//   first value truncated, a float field the first value, a point field both truncated. One per
//   object and field (a new one replaces it, at the end of the list); dropped when both tweens are finished,
//   the object is gone or the field is of another type.
// - Variable tweens set a script variable; one per name (byte-equal); dropped when finished.
// - Callback tweens call a script function with the value; dropped at the end or when the
//   call gives false, the reference released. Those of Orvex scripts hold a function object
//   with the two calls that call it (under the script guard) and release it; they run to their
//   end.
// - Delays call a script function or chunk once their time is used up (0: the next frame).
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "graphics/tweens/TTween.h"
#include "platform/wxString.h"

class TGameScripts;

struct TObjectTween {
    TQelObjRef object;
    int32_t field = 0;
    TTween a, b;
    int32_t easeA = 0, easeB = 0; // kept beside the functions for savegames
};

class TGameTweens {
public:
    explicit TGameTweens(TGameScripts* scripts) : scripts(scripts) {}
    ~TGameTweens();
    TGameTweens(const TGameTweens&) = delete;
    TGameTweens& operator=(const TGameTweens&) = delete;

    // Nothing for an empty object.
    void AddObjectTween(const TObjectTween& tween);
    void AddVariableTween(const TTween& tween, const wxString& name);
    void AddCallbackTween(const TTween& tween, int32_t reference);
    // The tween holds the callback's reference, which release gives back.
    void AddScriptCallbackTween(const TTween& tween, void* callback, void (*call)(void* callback, float value),
                                void (*release)(void* callback));
    // reference < 0: the chunk is run instead.
    void AddDelay(int32_t ms, int32_t reference, const wxString& chunk);

    // Steps everything by ms. A script call may reset the game: the walk ends when the
    // generation no longer matches.
    void Update(int32_t ms, const uint64_t& generation);
    // Drops everything, releasing the script references.
    void Clear();

    const std::vector<TObjectTween>& ObjectTweens() const { return objectTweens; }
    size_t VariableTweenCount() const { return variableTweens.size(); }
    size_t CallbackTweenCount() const { return callbackTweens.size(); }
    size_t DelayCount() const { return delays.size(); }
    // The variables being tweened, and the chunks of the delays given by name, in start order.
    std::vector<wxString> VariableTweenNames() const;
    std::vector<wxString> NamedDelays() const;

private:
    struct VariableTween {
        TTween tween;
        wxString name;
    };
    struct CallbackTween {
        TTween tween;
        int32_t reference;
        void* script = nullptr; // an Orvex function object in place of the reference
        void (*call)(void*, float) = nullptr;
        void (*release)(void*) = nullptr;
    };
    struct Delay {
        int32_t ms;
        int32_t reference;
        wxString chunk;
    };

    void UpdateObjectTweens(int32_t ms);
    void UpdateVariableTweens(int32_t ms, const uint64_t& generation);
    void UpdateCallbackTweens(int32_t ms, const uint64_t& generation);
    void UpdateDelays(int32_t ms, const uint64_t& generation);
    void Release(int32_t reference);
    void Release(const CallbackTween& entry);
    bool CallCallback(const CallbackTween& entry);

    TGameScripts* scripts;
    std::vector<TObjectTween> objectTweens;
    std::vector<VariableTween> variableTweens;
    std::vector<CallbackTween> callbackTweens;
    std::vector<Delay> delays;
};
