// SyncMarkerPopups: the four small property popups of the marker bar (tempo, name, event and
// transition), each a floating overlay of the root made when first needed. A popup the user
// closes is taken from the root and deleted; the next click on a marker of its kind makes it
// again. Every control writes the bar's edited marker and reports the change.
#pragma once

#include <cstdint>

class ComboBox;
class OverlayHandler;
class QelObjComboBox;
class Spinner;
class SyncMarkerBar;
class TextBox;

class SyncMarkerPopups {
public:
    enum Kind : int32_t { kTempo, kName, kEvent, kTransition, kCount };

    explicit SyncMarkerPopups(SyncMarkerBar& bar);
    // Takes the popups it still holds from the root.
    ~SyncMarkerPopups();
    SyncMarkerPopups(const SyncMarkerPopups&) = delete;
    SyncMarkerPopups& operator=(const SyncMarkerPopups&) = delete;

    void Hide(Kind kind);
    void HideAll();
    // Fills the popup of the edited marker's kind and shows it at the global position; a loop
    // has none.
    void OpenFor(int32_t x, int32_t y);
    // Null while that popup is not made.
    OverlayHandler* Get(Kind kind) const { return overlays[kind]; }

    Spinner* tempo = nullptr;
    Spinner* beats = nullptr;
    Spinner* beatUnit = nullptr;
    TextBox* name = nullptr;
    QelObjComboBox* event = nullptr;
    ComboBox* target = nullptr;
    QelObjComboBox* value = nullptr;
    ComboBox* operatorChoice = nullptr;
    Spinner* comparison = nullptr;
    ComboBox* transitionType = nullptr;

private:
    OverlayHandler* Make(Kind kind);
    void MakeTempo();
    void MakeName();
    void MakeEvent();
    void MakeTransition();
    void Adopt(Kind kind, class Container* row, float x, float y, float width);
    void Forget(Kind kind);
    void FillTransition();

    SyncMarkerBar& bar;
    OverlayHandler* overlays[kCount] = {};
};
