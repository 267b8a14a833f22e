// TextDrawFlags: the one set of text drawing switches.
#include "text/TextDrawFlags.h"

TextDrawFlags& GetTextDrawFlags() {
    static TextDrawFlags flags;
    return flags;
}
