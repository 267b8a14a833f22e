// ConsoleListings: one routine walks a table by name; each listing gives its lines per object.
#include "data/game/ConsoleListings.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "platform/ShownPath.h"

namespace {

using Lines = std::vector<wxString>;

// Turns tables of the game into readable lines, appended to whatever the caller's vector already
// holds. Each public listing passes ListTable a table id, a heading, a sentence for the empty
// table and a lambda. ListTable fetches and sorts the objects and hands them one by one to the
// lambda, which reads the current field values and formats them.
const char16_t* BoolText(bool value) {
    return value ? u"True" : u"False";
}

// The callback receives the object, its name and its id, and pushes its own lines, so a listing is
// free to use one line or several per object.
template <typename AppendObject>
void ListTable(TQuelvarine& project, int32_t tableId, const char16_t* header, const char16_t* emptyLine,
               Lines& lines, AppendObject appendObject) {
    std::vector<TQelObjRef> objects;
    project.GetObjects(tableId, objects, false);
    if (objects.empty()) {
        // An empty table gives this sentence alone, without the heading.
        lines.push_back(emptyLine);
        return;
    }
    lines.push_back(header);
    // Sorting reorders just the local list of handles made for this listing.
    std::sort(objects.begin(), objects.end(), CompareObjectsByName);
    for (const TQelObjRef& object : objects)
        appendObject(object, wxString(object.GetName()), object.GetId().id);
}

} // namespace

void ListScenes(TQuelvarine& project, Lines& lines) {
    ListTable(project, TableId::Scenes, u"All Scenes:", u"This Game Has No Scenes", lines,
              [&lines](const TQelObjRef& scene, const wxString& name, int32_t id) {
                  // The doubled percent sign prints one: a menu scene with id 3 and brightness 80
                  // ends in "(Id: 3), Menu, Brightness: 80%".
                  lines.push_back(
                      wxString::Format(u"Scene: \"%s\" (Id: %d), %s, Brightness: %d%%", name, id,
                                       scene.GetBool(XmlId::SceneIsMenu) ? u"Menu" : u"Playable Scene",
                                       scene.GetInt(XmlId::SceneBrightness)));
                  // A person reads the path: in the system's form.
                  lines.push_back(wxString::Format(u"Background Music: %s, Volume: %d, Balance: %d",
                                                   ToShownPath(scene.GetPath(XmlId::SceneBackgroundMusic)),
                                                   scene.GetInt(XmlId::SceneMusicVolume),
                                                   scene.GetInt(XmlId::SceneMusicBalance)));
                  // An empty line closes each entry that spans several lines; conditions and
                  // values take one line each and go without it.
                  lines.push_back(wxString());
              });
}

void ListCharacters(TQuelvarine& project, Lines& lines) {
    ListTable(project, TableId::Characters, u"All Characters:", u"This Game Has No Characters", lines,
              [&lines](const TQelObjRef& character, const wxString& name, int32_t id) {
                  // Without a current scene the empty handle gives an empty name and id -1.
                  const TQelObjRef scene = character.GetLink(XmlId::CharacterScene);
                  // A character "Guard" with id 4 and no scene reads: Character: "Guard" (Id: 4),
                  // Current Scene: "" (Id: -1).
                  lines.push_back(
                      wxString::Format(u"Character: \"%s\" (Id: %d), Current Scene: \"%s\" (Id: %d)", name,
                                       id, wxString(scene.GetName()), scene.GetId().id));
                  lines.push_back(wxString::Format(u"Active: %s, Visibility: %d%%",
                                                   BoolText(character.GetBool(XmlId::CharacterActive)),
                                                   character.GetInt(XmlId::CharacterVisibility)));
                  lines.push_back(wxString());
              });
}

void ListConditions(TQuelvarine& project, Lines& lines) {
    ListTable(project, TableId::Conditions, u"All Conditions:", u"This Game Has No Conditions", lines,
              [&lines](const TQelObjRef& condition, const wxString& name, int32_t id) {
                  // Prints the value field as it stands; the entries of a combined condition are
                  // not evaluated here.
                  lines.push_back(wxString::Format(u"Condition: \"%s\" (Id: %d), Value: %s", name, id,
                                                   BoolText(condition.GetBool(XmlId::ConditionValue))));
              });
}

void ListValues(TQuelvarine& project, Lines& lines) {
    ListTable(project, TableId::Values, u"All Values:", u"This Game Has No Values", lines,
              [&lines](const TQelObjRef& value, const wxString& name, int32_t id) {
                  lines.push_back(wxString::Format(u"Value: \"%s\" (Id: %d), Value: %d", name, id,
                                                   value.GetInt(XmlId::ValueInt)));
              });
}
