// The default movie-file password shared by the build and the player.
#include "files/MoviePassword.h"

const wxString& DefaultMoviePassword() {
    // Ten characters, as exported movies of every build are scrambled with; never logged.
    static const wxString password = u"QvMovieKey";
    return password;
}
