// InspectorPageContext: what each side tab's click hands to its page builder; every member is
// borrowed.
#pragma once

class Dialog;
class SwitchableComponent;
class TabBar;
class TDebugInspector;

struct InspectorPageContext {
    TDebugInspector* inspector = nullptr;
    SwitchableComponent* pageArea = nullptr;
    TabBar* tabs = nullptr;
    Dialog* dialog = nullptr; // the Overview tab's copy only
};
