// InspectorPageContext: what a tab button hands to the function that builds its page; every
// member is borrowed.
#pragma once

class Dialog;
class SwitchableComponent;
class TabBar;
class TDebugInspector;

struct InspectorPageContext {
    TDebugInspector* inspector = nullptr;
    SwitchableComponent* pageArea = nullptr;
    TabBar* tabs = nullptr;
    Dialog* dialog = nullptr; // set for the first page only
};
