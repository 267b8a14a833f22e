// EditorWindowList: the open editor windows in opening order, and the windows closed since the
// main loop's last turn, which it deletes at the start of the next. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class QelWindow;

namespace EditorWindowList {

// Takes ownership.
void Add(QelWindow* window);
// Off the open list and onto the closed list once, however often it is closed; the last
// window closed ends the main loop.
void Remove(QelWindow* window);
const std::vector<QelWindow*>& Windows();
QelWindow* Find(uint32_t windowId);
// Deletes the closed windows.
void DeleteClosed();
// Deletes every window, open or closed.
void Clear();

} // namespace EditorWindowList
