// TToolBox: the canvas of the views that show a picture. A scrolled paint box that owns a
// list of tools, draws a background picture from a sprite field of the current object, routes
// pointer events to the innermost tool under them in canvas coordinates, lets every tool draw
// and follows change notifications of the current object.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/canvas/TScrolledPaintBox.h"
#include "editor/objects/SelectionContext.h"
#include "graphics/pictures/TPictureIO.h"

class TQelLink;
class TTool;

class TToolBox : public TScrolledPaintBox {
public:
    TToolBox();
    ~TToolBox() override;

    bool HandleEvent(Event* event) override;

    void AddTool(TTool* tool, bool active, bool removeUnpinned);
    void RemoveTools(bool release, bool force);
    void RemoveTools(bool force) { RemoveTools(true, force); }
    void RemoveTool(TTool* tool);
    // Names joined by '|': a tool of the list, then its sub-tools by name.
    TTool* FindTool(const wxString& path);
    void SetObject(const TQelObjRef& object);
    void SetBackgroundField(int32_t fieldId);
    void SetFrame(int32_t width, int32_t height, int32_t pointFieldId);
    // Takes the sprite.
    void SetBackground(TSprite* sprite);
    TPictureIO& GetBackground() { return background; }
    // The background stands at its own position, as the player draws it (an interface bar at
    // the bottom of the screen): the canvas reaches from the origin to its far edges.
    int32_t GetCanvasWidth() override { return std::max(background.GetPosition().x, 0) + background.GetWidth(); }
    int32_t GetCanvasHeight() override { return std::max(background.GetPosition().y, 0) + background.GetHeight(); }

    const std::vector<TTool*>& GetTools() const { return tools; }
    // Selections of connected lists arrive here; the objects tool selects its edited item.
    SelectionContext& GetSelectionContext() { return selection; }
    const TQelObjRef& GetCurrentObject() const { return currentObject; }

private:
    static void Paint(void* data);
    void Update();
    void LoadBackground();
    void FitCanvasToBackground() { SetCanvasSize(GetCanvasWidth(), GetCanvasHeight()); }
    void HandleLinkEvent(Event* event);
    void KeyToActiveTool(Event* event, TTool* tool);

    std::vector<TTool*> tools;
    bool objectChanged = false;
    TQelObjRef currentObject;
    TQelLink* changeLink = nullptr;
    TPictureIO background;
    bool backgroundFieldChanged = false;
    int32_t backgroundFieldId = -1;
    int32_t frameWidth = 0, frameHeight = 0;
    int32_t pointFieldId = -1;
    int32_t originX = 0, originY = 0;
    SelectionContext selection{this};
};
