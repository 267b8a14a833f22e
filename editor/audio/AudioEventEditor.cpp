// The audio event page.
#include "editor/audio/AudioEventEditor.h"

#include "data/game/GameXmlIds.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/controls/QelLinkCtrl.h"
#include "gui/core/AlignSizer.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

AudioEventEditor::AudioEventEditor() : Container("") {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    column->Add(startBus = new QelLinkCtrl);
    column->Add(stopBus = new QelLinkCtrl);
    startBus->Hide();
    stopBus->Hide();
    column->Add(action = new EditorActionProperties("Audio"));
}

void AudioEventEditor::ShowEvent(const TQelObjRef& event) {
    if (event.IsEmpty()) return;
    if (event.GetLink(XmlId::EventAction).IsEmpty())
        ExecuteCommandString(wxString::Format(u"createObject(eActions,'%s',VEventAction)", GetObjectIdText(event)),
                             nullptr, TCommand::kNoMark, wxString());
    action->SetObject(event.GetLink(XmlId::EventAction));
    startBus->SetObject(event, XmlId::EventStartBus);
    stopBus->SetObject(event, XmlId::EventStopBus);
    startBus->Component::Show();
    stopBus->Component::Show();
    Layout();
}
