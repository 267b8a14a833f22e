// TAudioBusRebuilder: the installed rebuilder.
#include "data/game/TAudioBusRebuilder.h"

#include <atomic>

namespace {

// Holds one process-wide rebuilder pointer, null until Install stores one; it is atomic, so
// threads may swap and read it.
std::atomic<TAudioBusRebuilder*> installedRebuilder{nullptr};

} // namespace

void TAudioBusRebuilder::Install(TAudioBusRebuilder* rebuilder) {
    installedRebuilder.store(rebuilder);
}

TAudioBusRebuilder* TAudioBusRebuilder::Get() {
    return installedRebuilder.load();
}
