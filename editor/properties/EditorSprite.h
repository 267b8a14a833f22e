// EditorSprite: one sprite field of an object (given at construction): its picture path and
// a scrolled preview of the picture at full size, reloaded only when the sprite changes.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/objects/QelEditor.h"

class QelPathCtrl;
class TPictureIO;
class TScrolledPaintBox;

class EditorSprite : public QelEditor {
public:
    explicit EditorSprite(int32_t fieldId);
    ~EditorSprite() override;

    void Refresh() override;
    // A linked sprite about to go, or one added to the field, refreshes the preview.
    bool HandleEvent(Event* event) override;

    QelPathCtrl* GetPath() const { return path; }
    TScrolledPaintBox* GetPreview() const { return preview; }
    const TPictureIO& GetPicture() const { return *picture; }

private:
    static void Paint(void* page);
    static void SpriteChanged(void* page);

    std::unique_ptr<TPictureIO> picture;
    QelPathCtrl* path;
    TScrolledPaintBox* preview;
};
