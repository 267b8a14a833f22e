// TScriptResultRunner: the installed runner.
#include "data/game/TScriptResultRunner.h"

#include <atomic>

namespace {

// Holds one process-wide runner pointer, atomic so that installing and reading it on different
// threads needs no lock.
std::atomic<TScriptResultRunner*> installedRunner{nullptr};

} // namespace

void TScriptResultRunner::Install(TScriptResultRunner* runner) {
    installedRunner.store(runner);
}

TScriptResultRunner* TScriptResultRunner::Get() {
    return installedRunner.load();
}
