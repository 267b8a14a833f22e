// ConfirmDelete: the deletion confirmation of the object lists and trees.
#pragma once

#include <functional>

class Component;

// With "General/AskDelete" on, asks over the parent's window and runs the action only when
// the user confirms (never without a window to ask in); otherwise runs it at once.
void ConfirmDelete(Component* parent, std::function<void()> action);
