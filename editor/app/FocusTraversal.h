// FocusTraversal: Tab and Shift+Tab move the keyboard focus to the next or previous component
// that takes typed input or clicks, through nested containers, without wrapping around.
#pragma once

class Component;
class Container;

// Starting after (or before) the given child, or at the container's first (last) child when
// there is none, then in the parents; true when a component took the focus.
bool MoveFocus(Container* container, Component* from, bool backwards);
