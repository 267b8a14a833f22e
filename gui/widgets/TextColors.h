// The colours a text widget gives the font before it draws: the background it blends
// against comes from the nearest skinned ancestor that has one.
#pragma once

class Component;
class GuiFont;

// Walks up from the component while the level is below 6; the first skinned component with
// its own background colour sets the font's background colour.
void ApplyInheritedTextColor(Component* component, GuiFont* font, int level);
// The parent's own background colour when set, else the walk from the parent's parent.
void ResolveTextBackground(Component* widget, GuiFont* font);
