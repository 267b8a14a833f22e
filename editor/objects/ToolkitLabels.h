// ToolkitLabels: the words the toolkit's own dialogs show (the message boxes' buttons, the file
// chooser's titles, buttons and message), taken from the language file each time it is loaded.
#pragma once

void SetToolkitLabels();
