// The editor benchmarks' game: one scene, the editor's field names and command set started on
// it, errors only in the log; the command set is shut down when it goes.
#pragma once

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "platform/MessageLog.h"

class EditorGame {
public:
    EditorGame() {
        SetLogLevel(LOG_ERROR);
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        InitEditorCommandSystem(&game);
    }
    ~EditorGame() {
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        SetEditorGame(nullptr);
    }
    EditorGame(const EditorGame&) = delete;
    EditorGame& operator=(const EditorGame&) = delete;

    TQuelvarineGame game;
    TQelObjRef scene;
};
