// TSelectPosTool: picks a point on a dialog's canvas. It shows a cross (or a horizontal line
// across the canvas) at the point, follows the left button, and can show an object's graphic
// behind the marker so that the point is chosen relative to it. The dialog sets "x", "y",
// "select" and "objId" and reads "x" and "y" back.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/canvas/TTool.h"

class TPictureIO;

class TSelectPosTool : public TTool {
public:
    explicit TSelectPosTool(IPaintBox* box);
    ~TSelectPosTool() override;

    bool HandleEvent(Event* event) override;
    void Draw(IPaintBox* box) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    bool GetParameter(const wxString& key, wxString& value) override;

    // 0 cross, 1 horizontal line.
    int32_t GetMarker() const { return marker; }

private:
    void SetPreviewObject(const wxString& idText);

    int32_t x = 0, y = 0;
    int32_t marker = 0;
    // The first frame of the object's animation at the animation's position, or its sprite.
    std::unique_ptr<TPictureIO> previewFrame;
    wxPoint framePosition;
    std::unique_ptr<TPictureIO> previewPicture;
};
