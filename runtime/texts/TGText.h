// TGText: a text on screen in the running game: a speaker's line, an object's or the game's
// text. It lays out its markup, places itself above its speaker (or lets a script place it),
// draws through the current font with the scripts' render hooks, calls hover and click handlers
// of its hover tags, and makes its speaker talk while it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/TRect.h"
#include "text/TSText.h"
#include "text/markup/FXTag.h"

class Matrix3;
class TGCharacter;

// How a text is shown: the showing constructor's arguments after the state and text objects.
struct TTextShowing {
    TGCharacter* speaker = nullptr;
    TQelObjRef owner; // the owning object of an object text
    int32_t alignment = 0;
    TQelObjRef font;
    wxPoint position{0, 0};
    bool background = false;
    bool autoEnd = true; // the text kind handed to the base: lines end by time or speech
    bool scaled = false; // the position follows the draw transform's scale
};

class TGText : public TSText {
public:
    // Showing: starts the text at once.
    TGText(const TQelObjRef& state, const TTextRef& text, const TTextShowing& showing);
    // Loading: over a saved state object; RestoreState follows.
    TGText(const TQelObjRef& state, const TTextRef& text);
    ~TGText() override;

    void RestoreState();
    // Lets go of the state object without writing to it (a loaded savegame replaced it): the
    // text can then be deleted without a trace in the project or a handler call.
    virtual void ReleaseState();
    void Update(int32_t ms) override;
    // Takes the next line and lays it out (the base splits the text at its pause tags).
    void PrepareText() override;
    void Stop() override;

    void Relayout();
    void UpdatePosition();
    // True when a hover tag under the cursor had a click handler, which was called.
    bool HandleClick();
    void SaveElapsed();
    // Moves every running transition to its end; true when one was still running.
    bool FinishTransitions();

    void SetRenderEntity(int32_t entity) { renderEntity = entity; }
    void ClearRenderEntity() { renderEntity = -1; }
    int32_t GetRenderEntity() const { return renderEntity; }
    // The speaker's runtime character as it is now: a scene change rebuilds characters, so the
    // one remembered at showing is looked up again by the text's owner.
    TGCharacter* GetSpeaker() const;
    const std::vector<wxString>& GetLines() const { return lines; }
    const std::vector<int32_t>& GetLineWidths() const { return widths; }
    const std::vector<std::unique_ptr<FXTag>>& GetTags() const { return tags; }
    const std::vector<int32_t>& GetLineBreaks() const { return lineBreaks; }
    bool IsScriptPlaced() const { return scriptPlaced; }
    bool IsEnginePlaced() const { return enginePlaced; }
    bool IsScaled() const { return scaled; }
    void SetScriptPlaced() { scriptPlaced = true; }
    // The speaker talks again (after a pause) when he stands.
    void ResumeTalking();

private:
    void Show(const TTextShowing& showing);
    void TellHover(FXTag& tag, bool inside);
    void StopText(bool callHandler);
    void StartTalking();
    void RemoveRenderComponent();

    bool scriptPlaced = false;
    std::vector<wxString> lines;
    std::vector<int32_t> widths;
    bool enginePlaced = false;
    bool scaled = false;
    TGCharacter* speaker = nullptr;
    int32_t renderEntity = -1;
    std::vector<std::unique_ptr<FXTag>> tags;
    std::vector<int32_t> lineBreaks;
};

// The running texts in creation order; not owning.
const std::vector<TGText*>& GetRunningTexts();
// Steps every running text; a text destroyed while the walk runs (by a hook or handler) is
// deleted once the walk is over.
void UpdateRunningTexts(int32_t ms);
// Deletes the text, or marks it for deletion while UpdateRunningTexts walks.
void DestroyRunningText(TGText* text);
void PauseAllTexts();
void ResumeAllTexts();
void ResumeTalkingInScene(const TQelObjRef& scene);

// Draws the text with the scripts' render hooks; colour 0xRRGGBB. A position override with
// x -1 and an alignment override of -1 mean none.
void DrawTextWithRenderHook(TGText& text, const Matrix3& transform, uint32_t colour, float alpha, bool skipHooks,
                            const wxPoint& positionOverride, int32_t alignmentOverride);
