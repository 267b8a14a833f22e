// TextFilterChooserDialog: the object list panels' list-filter button offers the text filter
// dialog; a confirmed choice hands its object path to the panel.
#pragma once

void InstallTextFilterChooserDialog();
