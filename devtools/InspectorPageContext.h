// InspectorPageContext: the builders' handle on the inspector; it owns none of its pointers.
#pragma once

class Dialog;
class SwitchableComponent;
class TabBar;
class TDebugInspector;

struct InspectorPageContext {
    TDebugInspector* inspector = nullptr;
    SwitchableComponent* pageArea = nullptr;
    TabBar* tabs = nullptr;
    Dialog* dialog = nullptr; // set for tab 0 only
};
