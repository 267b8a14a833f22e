// TextTransferParts: the text export and import dialogs, the exporters of the four formats and
// the text import, installed behind the main window's text entries.
#pragma once

void InstallTextTransferParts();
