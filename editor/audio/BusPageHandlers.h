// The bus page's handlers: a bus chosen in the tree gets its runtime object built and the page
// loaded from it; play and stop audition it; teardown stops and frees everything.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class AudioBusPage;
struct AudioBusPageState;

// Items without an object change nothing. Previews stop before the runtimes are replaced.
void SelectBusForPage(AudioBusPage& page, AudioBusPageState& state, const TQelObjRef& bus);
// Shows the groups and values of the selected bus and watches it for changes made elsewhere.
void LoadBusPage(AudioBusPage& page, AudioBusPageState& state);
// Auditions the selected bus from the position (milliseconds); the pitch, pan and filter
// spinners then also change the playing voice at once.
void PlayBusPreview(AudioBusPage& page, AudioBusPageState& state, int32_t positionMs);
void StopBusPreview(AudioBusPage& page);
// Stops every preview and frees the runtimes, the watch and the handlers.
void TearDownBusPage(AudioBusPageState& state);
