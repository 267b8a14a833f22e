// TActionScene: what the light-map, snoop and button parts ask of the runtime scene and the
// runtime buttons. The runtime scenes install their implementation; without one the parts
// change only the data fields.
#pragma once

#include <cstdint>

class TActionScene {
public:
    // The current scene's light-map transition starts again, lasting ms.
    virtual void StartLightmapTransition(int32_t ms) = 0;
    // The current scene's snoop animations fade in (on) or out over ms.
    virtual void SetSnoop(bool on, int32_t ms) = 0;
    virtual void UpdateSnoop(int32_t ms) = 0;
    // The runtime button of the entity.
    virtual void SetButtonSelected(uint32_t entity, bool selected) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TActionScene* scene);
    static TActionScene* Get();

protected:
    ~TActionScene() = default;
};
