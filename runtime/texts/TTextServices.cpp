// TTextServices: the installed instance.
#include "runtime/texts/TTextServices.h"

namespace {
// Holds one shared pointer, not owned here and null until something is installed.
TTextServices* installed = nullptr;
}

TTextServices* TTextServices::Get() { return installed; }
void TTextServices::Install(TTextServices* services) { installed = services; }
