// FrameTimesTable: the rows of the frame-times table - pause, path and offset of each picture
// of one animation - and their write-back. The table is not modal, so it keeps the animation
// and its frame count from when it opened and writes only into that animation, and only while
// the count is unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

struct FrameTimeRow {
    wxString pause, path, x, y;
};

class FrameTimesTable {
public:
    explicit FrameTimesTable(const TQelObjRef& animation);

    const TQelObjRef& GetAnimation() const { return animation; }
    const std::vector<FrameTimeRow>& GetRows() const { return rows; }
    // Writes every row that differs from its sprite, two or more as one step described by
    // "AnimationSpriteEdited". False, writing nothing and logging why, when the animation is
    // gone or its frames were added or removed since the table opened.
    bool Apply(const std::vector<FrameTimeRow>& edited) const;

private:
    TQelObjRef animation;
    int32_t frameCount = 0;
    std::vector<FrameTimeRow> rows;
};
