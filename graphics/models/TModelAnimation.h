// TModelAnimation: the counted handle of one animation of a 3D model, held by a character
// animation. It renders the model at a time and remembers the keys of the last two renders.
#pragma once

#include <cstdint>

#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TFramebuffer;
class TModel3D;
class TPictureIO;

class TModelAnimation {
public:
    explicit TModelAnimation(TModel3D* model) : model(model) {}

    int32_t AddUse() { return ++useCount; }
    int32_t Release() { return --useCount; }
    void Render(int32_t timeMs, double ticksPerSecond, int32_t* key);
    void RenderInPlace(int32_t timeMs, double ticksPerSecond);
    // Makes this animation the model's current one.
    void Activate();
    bool IsCurrent() const;
    void Update(int32_t angle);
    // The value when above 0, else the animation's own ticks per second, 15 when that is 0.
    double GetEffectiveTicksPerSecond(double value) const;
    int32_t GetFrameCount() const { return int32_t(duration); }

    wxPoint GetOriginOnTarget() const;
    TRect GetScreenRect(const TRect& objectRect) const;
    bool IsPointTransparent(const wxPoint& point, const TRect& objectRect) const;

    int32_t GetCurrentKey() const { return currentKey; }
    int32_t GetPreviousKey() const { return previousKey; }
    int32_t GetIndex() const { return index; }
    double GetDuration() const { return duration; }
    double GetTicksPerSecond() const { return ticksPerSecond; }
    int32_t GetUseCount() const { return useCount; }
    TPictureIO* GetPicture() const { return picture; }
    TFramebuffer* GetRenderTarget() const { return renderTarget; }
    TModel3D* GetModel() const { return model; }
    const wxString& GetName() const { return name; }
    wxString GetModelPath() const { return modelPath; }

    void SetIndex(int32_t value) { index = value; }
    void SetDuration(double value) { duration = value; }
    void SetTicksPerSecond(double value) { ticksPerSecond = value; }
    void SetPicture(TPictureIO* value) { picture = value; }
    void SetRenderTarget(TFramebuffer* value) { renderTarget = value; }
    void SetModel(TModel3D* value) { model = value; }
    void SetName(wxString&& value) { name = std::move(value); }
    void SetModelPath(wxString&& value) { modelPath = std::move(value); }

private:
    TPictureIO* picture = nullptr;
    TFramebuffer* renderTarget = nullptr;
    int32_t index = 0;
    double duration = 0;
    int32_t useCount = 0;
    int32_t currentKey = 0;
    int32_t previousKey = 0;
    double ticksPerSecond = 15.0;
    wxString name;
    wxString modelPath;
    TModel3D* model;
};
