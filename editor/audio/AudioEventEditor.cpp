// The audio event page.
#include "editor/audio/AudioEventEditor.h"

#include "data/game/GameXmlIds.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

// Builds and fills the page of one audio event: two bus links in a grid, with the editor of the
// event's action below. The link rows start hidden because no event is bound yet; ShowEvent binds
// them and reveals them.
AudioEventEditor::AudioEventEditor() : Container("") {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    AddPageRow(*grid, 0, startLabel = MakePageLabel("EventStartBus"), startBus = new QelLinkCtrl);
    AddPageRow(*grid, 1, stopLabel = MakePageLabel("EventStopBus"), stopBus = new QelLinkCtrl);
    ShowComponents({startLabel, startBus, stopLabel, stopBus}, false);
    column->Add(action = new EditorActionProperties("Audio"));
}

void AudioEventEditor::ShowEvent(const TQelObjRef& event) {
    if (event.IsEmpty()) return;
    // An event with an empty action link first gets a VEventAction through a command. The link is
    // then read again below, so the action editor receives the object just created, not the empty
    // reference tested here.
    if (event.GetLink(XmlId::EventAction).IsEmpty())
        ExecuteCommandString(wxString::Format(u"createObject(eActions,'%s',VEventAction)", GetObjectIdText(event)),
                             nullptr, TCommand::kNoMark, wxString());
    action->SetObject(event.GetLink(XmlId::EventAction));
    startBus->SetObject(event, XmlId::EventStartBus);
    stopBus->SetObject(event, XmlId::EventStopBus);
    ShowComponents({startLabel, startBus, stopLabel, stopBus}, true);
    Layout();
}
