// PluginSettingsSheet: the settings sheet that the plug-in manager's panels show for a plug-in's
// component: a component panel in the "EditorPlugin" context, whose rows are the fields of the
// plug-in's main class.
#pragma once

// Installs the sheet's maker into the plug-in manager; repeated calls change nothing.
void InstallPluginSettingsSheets();
