// Opening the audio device of the audio layer: three attempts 200 ms apart, once per
// process; it stays open until the process exits.
#pragma once

namespace soundengine {

// One series of attempts; true when a context is current.
bool OpenAudioDevice();
// Runs OpenAudioDevice once per process, whichever thread asks first.
void EnsureAudioDevice();
bool AudioContextExists();

} // namespace soundengine
