// The lock around the generated lexers and parsers. Their DFA caches are shared by all
// instances and not thread-safe in this runtime, so whoever lexes or parses (the editor's
// analysis on the main thread, the project index's workers) holds this for the whole run.
#pragma once

#include <mutex>

std::mutex& RecognizerMutex();
