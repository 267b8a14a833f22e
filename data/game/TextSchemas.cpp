// TextSchemas: the fields of scenes, texts and running texts, the defaults of a new scene and
// the display name of a text.
#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TextDisplayName.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Rows are positional: after the field and its type come plain integers, so a value placed one
// column off still compiles. The third column names the table of the linked objects or holds -2.
// In this table every link list names its table, while single links such as SceneCursor and
// SceneCurrentWaySystem may hold -2. The array takes its length from the rows, so a new row needs
// no count.
constexpr FieldRow kScenesFields[] = {
    {XmlId::SceneSprite, eDataSprite, -2, 0, 18, -1, -1, -1},
    {XmlId::SceneName, eDataLink, -2, 0, 28, -1, -1, -1},
    {XmlId::SceneBackgroundMusic, eDataPath, -2, 2, 1, -1, 43, -1},
    {XmlId::SceneContinueMusic, eDataBool, -2, 0, 29, -1, -1, -1},
    {XmlId::CDTrack, eDataInt, -2, 0, 1, -1, -1, -1},
    {XmlId::SceneMusicVolume, eDataInt, -2, 2, 23, -1, 100, -1},
    {XmlId::SceneMusicBalance, eDataInt, -2, 2, 23, -1, 100, -1},
    {XmlId::SceneObjects, eDataLinkList, TableId::Objects, 0, 1, -1, -1, -1},
    {XmlId::SceneScrollOnEdges, eDataBool, -2, 2, 17, -1, 100, -1},
    {XmlId::SceneIsMenu, eDataBool, -2, 0, 23, -1, -1, -1},
    {XmlId::SceneCursor, eDataLink, -2, 0, 23, -1, -1, -1},
    {XmlId::SceneSavegameAreas, eDataRectList, -2, 0, 23, -1, -1, -1},
    {XmlId::SceneSavegameScrollStep, eDataInt, -2, 0, 23, -1, -1, -1},
    {XmlId::SceneValues, eDataLinkList, TableId::Values, 0, 24, -1, -1, -1},
    {XmlId::SceneConditions, eDataLinkList, TableId::Conditions, 0, 24, -1, -1, -1},
    {XmlId::SceneActions, eDataLinkList, TableId::Actions, 0, 24, -1, -1, -1},
    {XmlId::SceneSavegameFont, eDataLink, TableId::Fonts, 0, 25, -1, -1, -1},
    {XmlId::SceneParticleSystem, eDataLink, TableId::ParticleContainers, 0, 41, -1, -1, -1},
    {XmlId::SceneLightMap, eDataPath, -2, 2, 46, -1, 46, -1},
    {XmlId::SceneScrollableArea, eDataRect, -2, 2, 54, -1, 54, -1},
    {XmlId::SceneBrightness, eDataInt, -2, 1, -1, -1, 100, -1},
    {XmlId::SceneWaySystems, eDataLinkList, TableId::WaySystems, 0, 99, -1, -1, -1},
    {XmlId::SceneCurrentWaySystem, eDataLink, -2, 2, 99, -1, 99, -1},
    {XmlId::SceneActionAreas, eDataLinkList, TableId::ActionAreas, 0, 120, -1, -1, -1},
    {XmlId::SceneSavegameScreenshot, eDataPath, -2, 0, 170, -1, -1, -1},
    {XmlId::SceneShaderSet, eDataInt, -2, 1, -1, -1, 179, -1},
    {XmlId::SceneAudioBusses, eDataLinkList, TableId::AudioBusses, 0, 184, -1, -1, -1},
    {XmlId::SceneTestCharacter, eDataLink, -2, 0, 193, -1, -1, -1},
    {XmlId::SceneCurves, eDataLinkList, TableId::Curves, 0, 1, -1, -1, -1},
    {XmlId::SceneComponents, eDataLinkList, TableId::Components, 0, 197, -1, -1, -1},
    {XmlId::SceneSaveTextOffset, eDataPoint, -2, 0, 204, -1, -1, -1},
    {XmlId::SceneSaveTextAlignment, eDataInt, -2, 0, 204, -1, -1, -1},
};

// Unlike the link lists of a scene, TextAll holds -2 in the table column, so the row itself
// doesn't tell which table its objects belong to.
constexpr FieldRow kTextsFields[] = {
    {XmlId::TextAll, eDataLinkList, -2, 0, 23, 167, -1, -1},
    {XmlId::TextTextLanguages, eDataTextList, -2, 0, 167, -1, -1, -1},
};

// No row names a table, not even the links to the saved object, font, speaker and owner. Mind the
// columns when editing: TextSpeaker has its 124 in the last one, TextOwner and TextAlignment have
// their numbers one before it.
constexpr FieldRow kActiveTextsFields[] = {
    {XmlId::TextSavedObject, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::TextRemainingText, eDataString, -2, 1, 1, -1, -1, -1},
    {XmlId::TextCurrentText, eDataString, -2, 1, 1, -1, -1, -1},
    {XmlId::TextPosition, eDataPoint, -2, 1, 1, -1, -1, -1},
    {XmlId::TextTimeToWait, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::TextTimeElapsed, eDataInt, -2, 1, 1, -1, -1, -1},
    {XmlId::TextFont, eDataLink, -2, 1, 1, -1, -1, -1},
    {XmlId::TextBackground, eDataBool, -2, 1, 1, -1, -1, -1},
    {XmlId::TextSpeaker, eDataLink, -2, 1, -1, -1, -1, 124},
    {XmlId::TextActive, eDataBool, -2, 1, 1, -1, -1, -1},
    {XmlId::TextWaitForAudio, eDataBool, -2, 1, 1, -1, -1, -1},
    {XmlId::TextOwner, eDataLink, -2, 1, -1, -1, 125, -1},
    {XmlId::TextAlignment, eDataInt, -2, 1, -1, -1, 155, -1},
};

// Gives a new scene its own name object and its starting values. The row of SceneName holds no
// table id, so the texts table has to be named here; changing the row alone would not change what
// is created.
void CreateScene(TQuelvarineObject* scene) {
    CreateOwnedObject(scene, TableId::Texts, XmlId::SceneName);
    // These values are written explicitly, even false and 0, and each write passes kNotifyChange.
    // Fields not listed here get no value from this function.
    scene->SetBool(XmlId::SceneScrollOnEdges, false, kNotifyChange);
    scene->SetInt(XmlId::SceneMusicVolume, 0, kNotifyChange);
    scene->SetInt(XmlId::SceneMusicBalance, 0, kNotifyChange);
    scene->SetInt(XmlId::SceneSavegameScrollStep, 1, kNotifyChange);
}

} // namespace

// A const at namespace scope is local to its file unless an extern declaration comes first, so a
// schema added here needs one in a header to be usable elsewhere.
const GroupSchema kScenesSchema = MakeSchema(kScenesFields, CreateScene);
// The two null arguments only hold the places before the display name function. Texts get their
// name from their owners through GetTextDisplayName, and nothing is run to set up a new text.
const GroupSchema kTextsSchema = MakeSchema(kTextsFields, nullptr, nullptr, GetTextDisplayName);
const GroupSchema kActiveTextsSchema = MakeSchema(kActiveTextsFields);
