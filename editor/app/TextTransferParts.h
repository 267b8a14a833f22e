// TextTransferParts: the text export and import dialogs, the exporters of the four formats, the
// text import and the speech-file import dialog, installed behind the main window's text entries.
#pragma once

void InstallTextTransferParts();
