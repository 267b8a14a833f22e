// The default container password shared by the build and the player.
#include "files/ContainerPassword.h"

const wxString& DefaultContainerPassword() {
    // Keeps casual readers out of a game's files; it protects nothing from a determined one.
    static const wxString password = u"QelPackedGm5";
    return password;
}
