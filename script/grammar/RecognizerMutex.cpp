// The process-wide lock of the generated recognisers.
#include "script/grammar/RecognizerMutex.h"

std::mutex& RecognizerMutex() {
    static std::mutex mutex;
    return mutex;
}
