// CanvasInputSteps: an author's steps in the editor's main window by pointer and keys alone.
// Every step pushes SDL motion, buttons or keys to the window at places taken from the
// editor's own layout and then turns the editor's main loop, which takes them as a person's
// input. On a tool canvas: select by click, drag an object, draw a polygon, add way points
// (each click after the first chains a connected point); around it: clicks on components, list
// rows, tree rows, a docked window's tab and a workspace button, a file chooser answered, arrow
// keys and Ctrl+Z. Pushed events carry the current time, so two clicks at one place within a
// second make a double click: the steps never click one place twice in a row. WindowShot reads
// what the author sees in a screenshot of the window.
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/app/TMainFrame.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TToolBox.h"
#include "gui/core/Component.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/TreeItem.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"

class EditorInput {
public:
    // turn: one turn of the editor's main loop, false once the loop has ended.
    EditorInput(uint32_t windowId, std::function<bool()> turn) : window(windowId), turn(std::move(turn)) {}

    bool Turns(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            if (!turn()) return false;
        return true;
    }
    // Turns until the condition holds, at most that many.
    bool TurnsUntil(const std::function<bool()>& condition, int32_t most = 2000) {
        for (int32_t i = 0; i < most && !condition(); ++i)
            if (!turn()) return false;
        return condition();
    }
    void Move(wxPoint at) {
        PushMove(at);
        Turns(1);
    }
    void Button(wxPoint at, bool down, uint8_t button = SDL_BUTTON_LEFT) {
        PushButton(at, down, button);
        Turns(1);
    }
    // The pointer comes to the place first, as a hand's does: hover and the tools' first-press
    // rules follow it.
    void Click(wxPoint at, uint8_t button = SDL_BUTTON_LEFT) {
        Move(at + wxPoint(-2, 0));
        Move(at);
        Button(at, true, button);
        Button(at, false, button);
        Turns(2);
    }
    void ClickOn(Component& component) { Click(CentreOf(component)); }
    void Key(SDL_Keycode key, bool down) {
        PushKey(key, down);
        Turns(1);
    }
    void Tap(SDL_Keycode key) {
        Key(key, true);
        Key(key, false);
    }
    void WithControl(SDL_Keycode key) {
        Key(SDLK_LCTRL, true);
        Tap(key);
        Key(SDLK_LCTRL, false);
    }
    void Undo() { WithControl(SDLK_z); }
    void Text(const std::string& text) {
        PushText(text);
        Turns(1);
    }
    // A click on a button that opens a file chooser, and the chooser answered with the path
    // typed into its name box and Return. The chooser runs a loop of its own, which takes the
    // answer from the queue: it is queued with the click.
    void ChooseFile(Component& button, const std::string& path) {
        const wxPoint at = CentreOf(button);
        PushMove(at);
        PushButton(at, true, SDL_BUTTON_LEFT);
        PushButton(at, false, SDL_BUTTON_LEFT);
        // The name box takes at most 31 bytes from one text event.
        for (size_t from = 0; from < path.size(); from += 31)
            PushText(path.substr(from, 31));
        PushKey(SDLK_RETURN, true);
        PushKey(SDLK_RETURN, false);
        Turns(3);
    }

    // The window pixel of a component-local point.
    static wxPoint OnWindow(Component& component, wxPoint local) {
        component.LocalToGlobal(local.x, local.y);
        return local;
    }
    static wxPoint CentreOf(Component& component) {
        const auto [width, height] = component.GetSize();
        return OnWindow(component, {int32_t(width / 2), int32_t(height / 2)});
    }

    // The workspace button of the window's toolbars; true once the workspace shows.
    bool ClickWorkspaceButton(TMainFrame& frame, int32_t id) {
        Toolbar* toolbar = id == -1 || id >= -2 ? frame.GetLeftToolbar() : frame.GetRightToolbar();
        ClickOn(*toolbar->GetButtonBitmap(frame.GetWorkspaceButton(id)));
        return TurnsUntil([id] { return CurrentWorkspaceId() == id; });
    }
    // The tab of a docked window; true once the window is the one its container shows.
    bool ClickDockTab(DockManager& view, const std::string& windowId) {
        DockableContainer* holder = view.GetWindowContainer(windowId);
        if (!holder) return false;
        const std::vector<std::string>& ids = holder->GetWindowIds();
        const size_t index = size_t(std::find(ids.begin(), ids.end(), windowId) - ids.begin());
        std::vector<TabButton*> tabs;
        for (Component* child : holder->GetTabBar()->GetChildren())
            if (auto* tab = dynamic_cast<TabButton*>(child)) tabs.push_back(tab);
        if (index >= tabs.size()) return false;
        ClickOn(*tabs[index]);
        return TurnsUntil([&] { return ids[size_t(holder->GetActiveWindow())] == windowId; });
    }
    // The mouse wheel over a point, by steps (negative ones scroll down).
    void Wheel(wxPoint at, int32_t steps) {
        PushMove(at);
        Turns(2);
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = window;
        event.wheel.y = steps;
        SDL_PushEvent(&event);
        Turns(3);
    }
    // A list's row, clicked a little right of its left edge.
    void ClickRow(ListBox& list, int32_t row) {
        Click(OnWindow(list, {20, row * list.GetRowHeight() + list.GetRowHeight() / 2}));
    }
    // A tree row: its text selects it; left of the text, its expander opens or closes it.
    void ClickTreeRow(TreeView& tree, TreeItem* item) { Click(OnWindow(tree, TreeRowPoint(tree, item, 20))); }
    void ClickTreeExpander(TreeView& tree, TreeItem* item) { Click(OnWindow(tree, TreeRowPoint(tree, item, -5))); }
    // The item reached through the texts of its rows from the top; null when a step is missing.
    static TreeItem* FindTreeItem(TreeView& tree, const std::vector<std::string>& texts) {
        TreeItem* item = tree.GetRootItem();
        for (const std::string& text : texts) {
            if (!item) return nullptr;
            TreeItem* found = nullptr;
            for (TreeItem* child : item->children)
                if (child->text == text) {
                    found = child;
                    break;
                }
            item = found;
        }
        return item;
    }

    // Where a canvas point of the box lies on the window at its present zoom and scroll.
    static wxPoint OnCanvas(TToolBox& box, FloatPoint canvas) {
        TPaintBox* paintBox = box.GetPaintBox();
        paintBox->CanvasToView(canvas);
        return OnWindow(*paintBox, {int32_t(std::lround(canvas.x)), int32_t(std::lround(canvas.y))});
    }
    // The canvas point under a window pixel, as the box itself works it out.
    static FloatPoint CanvasPointAt(TToolBox& box, wxPoint window) {
        TPaintBox* paintBox = box.GetPaintBox();
        int32_t left = 0, top = 0;
        paintBox->LocalToGlobal(left, top);
        FloatPoint p{float(window.x - left), float(window.y - top)};
        paintBox->ScreenToCanvas(p);
        return {std::trunc(p.x), std::trunc(p.y)};
    }

    // Select by click: the pointer over the object's canvas point, then a click there.
    void SelectByClick(TToolBox& box, FloatPoint at) { Click(OnCanvas(box, at)); }
    // Drag an object: a press on it, the pointer carried in steps, the release at the end.
    void Drag(TToolBox& box, FloatPoint from, FloatPoint to, int32_t steps = 8) {
        const wxPoint start = OnCanvas(box, from), end = OnCanvas(box, to);
        Move(start);
        Button(start, true);
        for (int32_t i = 1; i <= steps; ++i)
            Move(start + wxPoint((end.x - start.x) * i / steps, (end.y - start.y) * i / steps));
        Button(end, false);
        Turns(2);
    }
    // Draw a polygon: a click at each corner, then a click on the first corner closes it.
    void DrawPolygon(TToolBox& box, const std::vector<FloatPoint>& corners) {
        for (const FloatPoint& corner : corners)
            SelectByClick(box, corner);
        if (!corners.empty()) SelectByClick(box, corners.front());
    }
    // Add way points: with no point selected, the first click lays a point and every further
    // click a point connected to the one before.
    void AddWayPoints(TToolBox& box, const std::vector<FloatPoint>& points) {
        for (const FloatPoint& point : points)
            SelectByClick(box, point);
    }

private:
    void PushMove(wxPoint at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window;
        event.motion.x = at.x;
        event.motion.y = at.y;
        SDL_PushEvent(&event);
    }
    void PushButton(wxPoint at, bool down, uint8_t button) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window;
        event.button.button = button;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
    }
    void PushKey(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    void PushText(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        text.copy(event.text.text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    static wxPoint TreeRowPoint(TreeView& tree, TreeItem* item, int32_t pastExpander) {
        int32_t level = 0;
        for (const TreeItem* at = item; at && at != tree.GetRootItem(); at = at->parent)
            ++level;
        const int32_t expanderEnd = int32_t(float((level + 1) * 10) * GetUiScale());
        return {expanderEnd + pastExpander, tree.GetItemY(item) + tree.GetItemHeight() / 2};
    }

    uint32_t window;
    std::function<bool()> turn;
};

// A screenshot of the window, RGB rows from the top, and what the author sees in it.
class WindowShot {
public:
    WindowShot(std::vector<uint8_t> pixels, int32_t windowWidth) : rgb(std::move(pixels)), width(windowWidth) {}

    const uint8_t* At(wxPoint p) const { return &rgb[(size_t(p.y) * size_t(width) + size_t(p.x)) * 3]; }
    // The near-white pixels of a rectangle: a frame in the editor's active colours is white
    // and black dashes, the inactive one grey and black.
    int32_t WhitePixels(TRect r) const {
        int32_t count = 0;
        for (int32_t y = r.y; y < r.y + r.height; ++y)
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                const uint8_t* p = At({x, y});
                if (std::min({p[0], p[1], p[2]}) >= 0xE0) ++count;
            }
        return count;
    }
    // The pixel shows the canvas colour 0x00BBGGRR.
    bool HasColour(wxPoint p, uint32_t colour) const {
        const uint8_t* at = At(p);
        for (int32_t channel = 0; channel < 3; ++channel)
            if (std::abs(int32_t(at[channel]) - int32_t(colour >> (8 * channel) & 0xFF)) > 24) return false;
        return true;
    }
    // The mean channel difference between this shot's rectangle `here` and the other shot's
    // rectangle of the same size at `there`: small where one picture shows in both.
    double Difference(TRect here, const WindowShot& other, wxPoint there) const {
        double sum = 0;
        int64_t count = 0;
        for (int32_t y = 0; y < here.height; ++y)
            for (int32_t x = 0; x < here.width; ++x) {
                const uint8_t* a = At({here.x + x, here.y + y});
                const uint8_t* b = other.At({there.x + x, there.y + y});
                for (int32_t channel = 0; channel < 3; ++channel)
                    sum += std::abs(int32_t(a[channel]) - int32_t(b[channel]));
                count += 3;
            }
        return count ? sum / double(count) : 0;
    }
    double Difference(TRect here, const WindowShot& other) const { return Difference(here, other, {here.x, here.y}); }

private:
    std::vector<uint8_t> rgb;
    int32_t width;
};
