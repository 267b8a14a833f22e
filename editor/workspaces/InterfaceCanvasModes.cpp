/*
 * Translates toolbar clicks into canvas state and keeps the record of which buttons are down.
 * Buttons up to kGraphics exclude one another: a click on one clears the others and the tools
 * before setting up its own. The resolution and playback buttons are independent switches.
 * Listeners hear through toolbarChanged once everything is in place.
 */
#include "editor/workspaces/InterfaceCanvasModes.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelObjFilter.h"

InterfaceCanvasModes::InterfaceCanvasModes(TToolBox& canvas, TTool& objects) : box(canvas), objectsTool(objects) {
    objectsTool.pinned = true;
}

void InterfaceCanvasModes::SwitchObjectsToolOff() {
    // Switched off but not removed, as the pinned tool is needed again when the graphics mode
    // returns.
    objectsTool.enabled = objectsTool.active = false;
    objectsTool.justActivated = true;
}

void InterfaceCanvasModes::ButtonClicked(int32_t button, bool nowChecked) {
    if (button < 0 || button >= int32_t(checked.size())) return;
    checked[size_t(button)] = nowChecked;
    TQuelvarineGame* game = GetEditorGame();
    // Runs for unchecking too, so clicking the active mode again leaves the canvas with no mode at
    // all.
    if (button <= kGraphics) {
        SwitchObjectsToolOff();
        for (int32_t other = kButtonPolygons; other <= kGraphics; ++other)
            if (other != button) checked[size_t(other)] = false;
        // The graphics mode also drops the resolution toggle; a shown frame stays.
        if (button == kGraphics) checked[kResolution] = false;
        box.RemoveTools(true, false);
    }
    // The tables below are indexed by the button, so their order must follow the enum values 0 to
    // 2.
    if (nowChecked && button <= kActionText) {
        // The class and the given name differ for button 0: it creates an ObjectsTool that goes by
        // the name PolygonTool.
        static const char16_t* const kClasses[] = {u"ObjectsTool", u"PolygonTool", u"RectangleTool"};
        static const char16_t* const kNames[] = {u"PolygonTool", u"PolygonTool", u"RectangleTool"};
        TTool* tool = CreateTool(kClasses[button], &box);
        if (tool) {
            tool->name = kNames[button];
            if (button == kButtonPolygons) {
                tool->Init(XmlId::InterfaceButtons, XmlId::ButtonPolygon, u"PolygonTool", {});
                tool->SetFilter(TQelObjFilter(game, "\\eInterfaces"));
            } else if (button == kInterfaceBorder) {
                tool->tableId = TableId::Interfaces;
                tool->Init(0, XmlId::InterfaceBorder, u"PolygonTool", {});
            } else {
                tool->Init(0, XmlId::InterfaceActionTextRect, u"", {});
                tool->SetFilter(TQelObjFilter(game, "\\eInterfaces"));
            }
            box.AddTool(tool, true, true);
        }
    } else if (nowChecked && button == kGraphics) {
        objectsTool.enabled = objectsTool.active = true;
        objectsTool.justActivated = objectsTool.activationMark = true;
    } else if (button == kResolution) {
        // Unchecking, or having no game to ask for a size, clears the frame with zero sizes and
        // field -1.
        if (nowChecked && game) {
            const wxPoint size = game->GetGameObject().GetPoint(XmlId::GameWindowResolution);
            box.SetFrame(size.x, size.y, XmlId::InterfaceOffset);
        } else {
            box.SetFrame(0, 0, -1);
        }
    } else if (button == kPlayAnimations) {
        objectsTool.SetParameter(u"PlayAnimations", nowChecked ? u"true" : u"false");
    }
    if (toolbarChanged) toolbarChanged();
}
