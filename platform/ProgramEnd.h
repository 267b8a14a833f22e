// ProgramEnd: a request, from any thread, that the program end through its normal shutdown with
// an exit status, where exiting at once would run the static destructors while other threads
// (the audio thread first) still run: a lost debugger link, a script's os.exit. The run loop
// takes the request at its next check.
#pragma once

void RequestProgramEnd(int status);
// Whether an end was requested since the last call, and its status (the first request's).
bool TakeProgramEndRequest(int& status);
