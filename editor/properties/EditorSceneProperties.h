// EditorSceneProperties: the page of a scene or a menu: picture, name, music with volume and
// balance, light map, particle system, edge scrolling, audio busses and components for both;
// way system, savegame screenshot and test character for a scene; cursor, savegame scroll
// step and savegame font for a menu. The music path greys while "continue music" is ticked.
#pragma once

#include "editor/objects/QelEditor.h"

class Label;
class QelCheckBox;
class QelComponentControl;
class QelFaderCtrl;
class QelLangTextCtrl;
class QelLinkComboBox;
class QelLinkCtrl;
class QelObjLinksCtrl;
class QelPathCtrl;
class QelSpinCtrl;

class EditorSceneProperties : public QelEditor {
public:
    EditorSceneProperties();
    void Refresh() override;

    QelPathCtrl* GetSprite() const { return sprite; }
    QelLangTextCtrl* GetName() const { return name; }
    QelPathCtrl* GetMusic() const { return music; }
    QelCheckBox* GetContinueMusic() const { return continueMusic; }
    QelFaderCtrl* GetVolume() const { return volume; }
    QelSpinCtrl* GetBalance() const { return balance; }
    QelPathCtrl* GetLightMap() const { return lightMap; }
    QelLinkComboBox* GetParticleSystem() const { return particleSystem; }
    Label* GetWaySystemLabel() const { return waySystemLabel; }
    QelLinkComboBox* GetWaySystem() const { return waySystem; }
    Label* GetScreenshotLabel() const { return screenshotLabel; }
    QelPathCtrl* GetScreenshot() const { return screenshot; }
    QelCheckBox* GetScrollOnEdges() const { return scrollOnEdges; }
    Label* GetCursorLabel() const { return cursorLabel; }
    QelLinkComboBox* GetCursor() const { return cursor; }
    Label* GetScrollStepLabel() const { return scrollStepLabel; }
    QelSpinCtrl* GetScrollStep() const { return scrollStep; }
    Label* GetScrollStepUnit() const { return scrollStepUnit; }
    Label* GetSavegameFontLabel() const { return savegameFontLabel; }
    QelLinkComboBox* GetSavegameFont() const { return savegameFont; }
    Label* GetTestCharacterLabel() const { return testCharacterLabel; }
    QelLinkCtrl* GetTestCharacter() const { return testCharacter; }
    QelObjLinksCtrl* GetAudioBusses() const { return audioBusses; }
    QelComponentControl* GetComponents() const { return components; }

private:
    QelPathCtrl* sprite;
    QelLangTextCtrl* name;
    QelPathCtrl* music;
    QelCheckBox* continueMusic;
    QelFaderCtrl* volume;
    QelSpinCtrl* balance;
    QelPathCtrl* lightMap;
    QelLinkComboBox* particleSystem;
    Label* waySystemLabel;
    QelLinkComboBox* waySystem;
    Label* screenshotLabel;
    QelPathCtrl* screenshot;
    QelCheckBox* scrollOnEdges;
    Label* cursorLabel;
    QelLinkComboBox* cursor;
    Label* scrollStepLabel;
    QelSpinCtrl* scrollStep;
    Label* scrollStepUnit;
    Label* savegameFontLabel;
    QelLinkComboBox* savegameFont;
    Label* testCharacterLabel;
    QelLinkCtrl* testCharacter;
    QelObjLinksCtrl* audioBusses;
    QelComponentControl* components;
};
