// InspectorPageContext: what a tab's builder is handed; every pointer stays the inspector's.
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
