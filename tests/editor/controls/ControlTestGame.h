// Test fixture: the command-set game (a hall with a door, its animation and a key) with the
// toolkit on the recording graphics and a font of blocks, and helpers that read the undo
// history and put a widget in a parent that can give it the focus.
#pragma once

#include <string>
#include <vector>

#include "editor/objects/QelLinkEvent.h"
#include "script/commands/TCommand.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/gui/widgets/EditTestSupport.h"

class ControlTest : public EditorCommandTest {
protected:
    static constexpr int32_t kModel = XmlId::AnimationModelName;
    static constexpr int32_t kLoops = XmlId::AnimationNumberOfLoops;

    ControlTest() : parent("parent") {
        InstallBlockFonts();
        DrawOrigin() = {};
    }

    // The command texts of the undo history, oldest first.
    std::vector<std::string> History() {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < Queue().Count(); ++i)
            texts.push_back(WxStringToUtf8(Queue().GetText(i)));
        return texts;
    }
    std::vector<int32_t> Marks() {
        std::vector<int32_t> marks;
        for (int32_t i = 0; i < Queue().Count(); ++i)
            marks.push_back(Queue().GetCommand(i)->GetGroupMark());
        return marks;
    }
    static bool Send(Component& target, uint32_t type) {
        Event event(type);
        return target.HandleEvent(&event);
    }
    static void SendLink(Component& control, int32_t kind, int32_t field = -1) {
        QelLinkEvent event;
        event.kind = kind;
        event.field = field;
        control.HandleEvent(&event);
    }
    template <class Control> Control* Place(Control* control) {
        Adopt(parent, control);
        return control;
    }

    RecordingGraphics graphics;
    Container parent;
};
