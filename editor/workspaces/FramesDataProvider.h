// FramesDataProvider: the rows of the characters workspace's frame list: one row per picture
// of the shown animation. Dragging a row moves the frame and deleting removes the selected
// frames, each as one undo step that keeps the per-frame records and walk steps in step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "files/TSprite.h"
#include "gui/widgets/DataProvider.h"
#include "platform/EventHandler.h"

class TQelLink;

class FramesDataProvider : public DataProvider, public EventHandler {
public:
    FramesDataProvider();
    ~FramesDataProvider() override;
    FramesDataProvider(const FramesDataProvider&) = delete;
    FramesDataProvider& operator=(const FramesDataProvider&) = delete;

    uint64_t GetCount(bool forSizing) override;
    // "%03d: %s": the row and the picture's path.
    const char* GetText(uint64_t row) override;
    // The list's move: to counts after the row's removal.
    void MoveItem(uint64_t from, uint64_t to) override;
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>& rows) override { selectedRows = rows; }
    // A change of the shown animation: the frames are read again.
    bool HandleEvent(Event* event) override;

    void SetAnimation(const TQelObjRef& shown);
    // The frame dragged from row a dropped before row b (b = count: after the last).
    void MoveFrame(int32_t a, int32_t b);
    // Each selected frame as an undo step of its own.
    void DeleteSelectedFrames();
    const TQelObjRef& GetAnimation() const { return animation; }

private:
    void Reload();

    std::vector<TSprite> frames;
    TQelLink* frameLink;
    TQelObjRef animation;
    std::vector<uint64_t> selectedRows;
    std::string text;
};
