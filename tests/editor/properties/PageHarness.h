// The property pages' test setting: a small project in memory (a game scene with a door and a
// key, a menu with a button object, an item, a fixed and a random value, a character, two
// interfaces and two audio busses), or the demo project; the editor's real command path and
// undo queue; a GUI root that lays out without drawing; language lookup that returns keys;
// an object list connected to the page; and an undo and redo check of one user step.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/QelEditor.h"
#include "gui/core/BaseContainer.h"
#include "tests/editor/controls/ControlTestGame.h"

// Sends log lines up to the level to a temporary file while it lives.
class PageLog {
public:
    explicit PageLog(int32_t level);
    ~PageLog();
    int Count(const std::string& needle);

private:
    FILE* file;
    int32_t previousLevel;
};

class PageHarness : public ControlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The page, placed in the root and connected to the harness's object list.
    template <class Page> Page* Open(Page* page) {
        OpenPage(page);
        return page;
    }
    void OpenPage(QelEditor* page);
    // As the object list does when its row is chosen, and when its row is unselected.
    void Select(const TQelObjRef& object);
    void Deselect(const TQelObjRef& object);

    // Runs one user step and checks: its commands' group marks balance, one Undo restores the
    // project exactly, one Redo gives exactly the result again. Returns the step's commands.
    std::vector<std::string> ExpectOneUndoStep(const std::function<void()>& step);
    // The command string as lua5.4 parses it; empty when it parses, else the error.
    static std::string LuaParseError(const std::string& command);
    // Words of the system dictionary that hold an apostrophe.
    static std::vector<std::string> DictionaryWordsWithApostrophe(size_t count);

    TQelObjRef title, start, lamp, coins, dice, hero, commands, inventory, music, effects;
    BaseContainer root;
    QelObjListCtrl* list = nullptr;
};
