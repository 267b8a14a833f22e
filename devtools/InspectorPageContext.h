// InspectorPageContext: the pointers a page builder needs; the inspector owns all of them.
#pragma once

class Dialog;
class SwitchableComponent;
class TabBar;
class TDebugInspector;

struct InspectorPageContext {
    TDebugInspector* inspector = nullptr;
    SwitchableComponent* pageArea = nullptr;
    TabBar* tabs = nullptr;
    Dialog* dialog = nullptr; // null except on the overview's tab
};
