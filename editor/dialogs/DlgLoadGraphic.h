// DlgLoadGraphic: the modal dialog in which the author picks the picture file of a sprite and
// sees it on a zoomable canvas; for an animation frame it also edits the frame's sound, volume,
// balance and action, which its controls write themselves. The result is a sprite: the chosen
// path and picture size with the offset point and pause it was given.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "files/TSprite.h"
#include "platform/wxPoint.h"
#include "gui/widgets/Dialog.h"

class Bitmap;
class Component;
class Label;
class QelActionLinkCtrl;
class QelPathCtrl;
class QelSpinCtrl;
class TextBox;
class TLoadGraphicTool;
class TToolBox;

class DlgLoadGraphic : public Dialog {
public:
    DlgLoadGraphic();
    ~DlgLoadGraphic() override;

    // Takes effect at the next SetObject.
    void SetGraphicMode(bool on) { graphicMode = on; }
    // Binds the frame part to a frame object and shows it; an empty handle does nothing.
    void SetObject(const TQelObjRef& frame);
    // A sprite with an empty path keeps the offset point, pause and path.
    void SetSprite(const TSprite& given);
    // The sprite a sprite field holds, or the sprite of the object a link field names.
    void SetSpriteFromField(const TQelObjRef& object, int32_t fieldId);
    TSprite GetSprite();

    // The browse button's work once a file was chosen (OS or engine form); false when the
    // project does not take the path, leaving the sprite as it was.
    bool TakeChosenFile(const wxString& chosen);
    void Browse();
    void ShowPath();
    void ClearPath();
    // A path typed into the path box counts as a chosen file once the author presses Enter,
    // leaves the box or closes the dialog; an emptied box clears the path.
    void TakeTypedPath();

    TToolBox* GetToolBox() const { return toolBox; }
    TLoadGraphicTool* GetTool() const { return tool; }
    TextBox* GetPathBox() const { return pathBox; }
    const wxPoint& GetOffset() const { return offset; }
    int32_t GetPause() const { return pause; }
    bool IsFramePartShown() const;
    bool IsGraphicPartShown() const;

private:
    void RefreshPreview();
    void ResetCanvasView();
    void ShowGraphicPart(bool show);

    TSprite sprite;
    wxPoint offset{0, 0};
    // A frame added without a sprite gets the sprite default.
    int32_t pause = -1;
    TLoadGraphicTool* tool = nullptr;
    bool graphicMode = true;
    TToolBox* toolBox = nullptr;
    TextBox* pathBox = nullptr;
    Bitmap* browseButton = nullptr;
    Bitmap* clearButton = nullptr;
    Label* soundLabel = nullptr;
    QelPathCtrl* soundControl = nullptr;
    Label* volumeLabel = nullptr;
    QelSpinCtrl* volumeControl = nullptr;
    Label* balanceLabel = nullptr;
    QelSpinCtrl* balanceControl = nullptr;
    Label* actionLabel = nullptr;
    QelActionLinkCtrl* actionControl = nullptr;
};
