// LinkChooserDialogs: the object choosers as the link controls' chooser: a field and its
// owner open the advanced chooser on the field's rules, caller rules open it on them (on the
// preselected object), a bare filter opens the plain chooser.
#pragma once

void InstallLinkChooserDialogs();
