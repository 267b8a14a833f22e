// The password with which a game build scrambles the heads of exported movie files and with
// which the player reads them, unless the player's config.ini names another (MOVIEPASSWORD).
#pragma once

#include "platform/wxString.h"

const wxString& DefaultMoviePassword();
