/*
 * Turns a dropped picture path into editor commands: one creates an object in the scene, one
 * creates its sprite and one sets the sprite's value. Both creations go through RunCreate(), which
 * builds the command as text, runs it and reads the new object from the result with Created(). The
 * first command opens an undo group, so after it both ways out have to close that group.
 */
#include "editor/workspaces/ScenePictureDrop.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommand.h"
#include "editor/controls/ProjectPathChoice.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/QelControl.h"
#include "files/TSprite.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

// The object a creating command returned.
TQelObjRef Created(const TScriptValue* result) {
    // The new object may come back directly or as the first element of a link list; a null result
    // or an empty list gives an empty reference.
    if (!result) return TQelObjRef();
    if (result->GetObject().IsSet()) return result->GetObject();
    const std::vector<TQelObjRef>& links = result->GetLinks();
    return links.empty() ? TQelObjRef() : links.front();
}

TQelObjRef RunCreate(int32_t table, const TQelObjRef& owner, int32_t field, int32_t mark, const wxString& label) {
    TQuelvarineGame* game = GetEditorGame();
    if (!game) return TQelObjRef();
    wxString fieldName;
    FieldNameById(fieldName, field);
    // FieldNameById() gives the name without the V that script text puts before a field, so the
    // format adds it.
    const wxString text = wxString::Format(u"createObject(%s,'%s',V%s)",
                                           game->GetTableQelName(table, false).ToWxString(),
                                           GetObjectIdText(owner), fieldName);
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(text, &result, mark, label)) return TQelObjRef();
    return Created(result);
}

} // namespace

TQelObjRef DropPictureOnScene(const TQelObjRef& scene, const wxString& droppedPath, Component* messageOwner) {
    wxString path = droppedPath;
    // The path is tested before the scene, so a refused path is reported even when no scene is
    // selected.
    if (!TakeProjectPath(path, messageOwner)) return TQelObjRef();
    if (scene.IsEmpty() || scene.GetId().table != TableId::Scenes) return TQelObjRef();
    // The object's creation opens the group that the sprite's commands join: one undo step.
    const TQelObjRef object = RunCreate(TableId::Objects, scene, XmlId::SceneObjects, 1, wxString());
    if (object.IsEmpty()) return TQelObjRef();
    // Kept for CloseGroupOpenedBy(), which has to be told which command opened the group.
    TCommand* opener = CurrentUndoCommand();
    // The creation's own undo label ("create object") names the step, as in the object lists.
    if (TCommandQueue* queue = GetCommandQueue(); queue && queue->Count() > 0)
        if (auto* newest = dynamic_cast<EditorCommand*>(queue->GetCommand(queue->GetCurrentIndex())))
            newest->SetDescription(newest->GetUndoLabel());
    object.SetName(TUtf8String(ExtractFileBaseName(path)));
    TSprite sprite;
    sprite.SetPath(TUtf8String(path));
    sprite.SetPosition({0, 0});
    const TQelObjRef spriteObject = RunCreate(TableId::Sprites, object, XmlId::ObjectSprite, 0,
                                              LinkedSpriteUndoLabel(object, XmlId::ObjectSprite));
    // The object stays and is returned without a sprite; its group is closed first so that later
    // commands do not join the step.
    if (spriteObject.IsEmpty()) {
        CloseGroupOpenedBy(opener);
        return object;
    }
    wxString field;
    FieldNameById(field, XmlId::SpriteSprite);
    ExecuteCommandString(wxString::Format(u"setValue(V%s,%s,'%s')", field, sprite.ToLuaString(),
                                          GetObjectIdText(spriteObject)),
                         nullptr, 0, wxString());
    CloseGroupOpenedBy(opener);
    return object;
}
