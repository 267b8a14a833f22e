// EditorGameProperties: the page of the game object itself, in three scrolled columns: first
// scene and character, languages, names, start action, graphics, audio busses, the values and
// conditions kept in the player's configuration, behaviour and action text. The resolution
// combo offers fixed presets; the company and game names warn of characters that cannot stand
// in a folder name; the action-text font and rectangle follow the action-text mode.
#pragma once

#include <string>

#include "editor/objects/QelEditor.h"

class QelComboBox;
class QelComboBoxPoint;
class QelLinkComboBox;
class QelObjListCtrl;
class QelPathCtrl;
class QelRectCtrl;
class QelTextCtrl;
class Tooltip;

class EditorGameProperties : public QelEditor {
public:
    EditorGameProperties();
    ~EditorGameProperties() override;

    void Refresh() override;
    void Fit() override;
    void CheckGameName();
    void CheckCompanyName();

    QelTextCtrl* GetCompanyName() const { return companyName; }
    QelTextCtrl* GetGameName() const { return gameName; }
    QelComboBoxPoint* GetResolution() const { return resolution; }
    QelComboBox* GetDrawActionText() const { return drawActionText; }
    QelLinkComboBox* GetActionTextFont() const { return actionTextFont; }
    QelRectCtrl* GetActionTextRect() const { return actionTextRect; }
    QelPathCtrl* GetLoadingSprite() const { return loadingSprite; }
    QelObjListCtrl* GetLanguages() const { return languages; }
    Tooltip* GetWarning() const { return warning; }

    static const char* const kForbiddenText;

private:
    void CheckName(QelTextCtrl* box);

    QelTextCtrl* companyName;
    QelTextCtrl* gameName;
    QelComboBoxPoint* resolution;
    QelComboBox* drawActionText;
    QelLinkComboBox* actionTextFont;
    QelRectCtrl* actionTextRect;
    QelPathCtrl* loadingSprite;
    QelObjListCtrl* languages;
    Tooltip* warning;
};
