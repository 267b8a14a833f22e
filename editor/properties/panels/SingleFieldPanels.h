// The field panels that hold one field control each: boolean, integer, text, path, float,
// point, rectangle and link.
#pragma once

#include "editor/properties/panels/PanelField.h"

// Forward declarations suffice for the pointers here; code that calls into a control has to
// include that control's header.
class QelCheckBox;
class QelLinkCtrl;
class QelPathCtrl;
class QelPointCtrl;
class QelRectCtrl;
class QelSpinCtrl;
class QelTextCtrl;

// In this and the following panels, the typed pointer and the inherited control refer to the same
// object. It is set once in the constructor and rebound by the inherited SetField.
class PanelBool : public PanelField {
public:
    PanelBool();
    QelCheckBox* GetControl() const { return checkBox; }

private:
    QelCheckBox* checkBox;
};

class PanelInteger : public PanelField {
public:
    PanelInteger();
    QelSpinCtrl* GetControl() const { return spin; }

private:
    QelSpinCtrl* spin;
};

class PanelString : public PanelField {
public:
    PanelString();
    QelTextCtrl* GetControl() const { return text; }

private:
    QelTextCtrl* text;
};

class PanelPath : public PanelField {
public:
    PanelPath();
    QelPathCtrl* GetControl() const { return path; }

private:
    QelPathCtrl* path;
};

// Shares its control class with PanelString, but accepts only float fields.
class PanelFloat : public PanelField {
public:
    PanelFloat();
    QelTextCtrl* GetControl() const { return text; }

private:
    QelTextCtrl* text;
};

class PanelPoint : public PanelField {
public:
    PanelPoint();
    QelPointCtrl* GetControl() const { return point; }

private:
    QelPointCtrl* point;
};

class PanelRect : public PanelField {
public:
    PanelRect();
    QelRectCtrl* GetControl() const { return rect; }

private:
    QelRectCtrl* rect;
};

// Holds one link; fields with a list of links go to PanelLinks.
class PanelLink : public PanelField {
public:
    PanelLink();
    QelLinkCtrl* GetControl() const { return link; }

private:
    QelLinkCtrl* link;
};
