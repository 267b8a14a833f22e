// The command execution dialog: a typed command string (or one of the history) runs through
// the editor's command set; a run that succeeds goes to the top of the history, a failure is
// shown and changes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/Dialog.h"

class Button;
class ComboBox;
class Label;
class TextBox;

// The editor-wide history of commands run with "Do it && Close", newest first; each dialog
// starts its list from it.
std::vector<std::string>& ExecutedCommandHistory();

class DlgExecuteCommand : public Dialog {
public:
    DlgExecuteCommand();
    ~DlgExecuteCommand() override;

    void ToggleDetails();
    // False, with the failure shown, when the command string does not run.
    bool Run();
    void RunAndClose();
    bool HasCommand() const;

    TextBox* GetCommandBox() const { return commandBox; }
    ComboBox* GetHistory() const { return history; }
    TextBox* GetLogBox() const { return logBox; }
    // Shows a failure; the default opens a message over the root.
    std::function<void(const std::string& text, const std::string& title)> reportFailure;

private:
    TextBox* commandBox = nullptr;
    ComboBox* history = nullptr;
    Button* detailsButton = nullptr;
    Label* resultLabel = nullptr;
    TextBox* resultBox = nullptr;
    Label* logLabel = nullptr;
    TextBox* logBox = nullptr;
};
