// The record rows of the bus page: one row per automation, send and blend track of the bus
// shown, built by every load; the buttons that append a record with its row; and the delete
// picture of each row. Every change is written back at once as one undo step.
#pragma once

#include <cstdint>

class AudioBusPage;
struct AudioBusPageState;

// Rows for the records of the runtime, in the areas whose buttons the groups show
// (BusPageGroup bits); the areas were emptied before.
void LoadRecordRows(AudioBusPage& page, AudioBusPageState& state, uint32_t groups);
// Each appends a new record with its row and writes the bus back; nothing when the bus shown
// has no such list.
void AddAutomationRow(AudioBusPage& page, AudioBusPageState& state);
void AddSendRow(AudioBusPage& page, AudioBusPageState& state);
void AddBlendTrackRow(AudioBusPage& page, AudioBusPageState& state);
// The page's three buttons run the three above.
void ConnectRecordButtons(AudioBusPage& page, AudioBusPageState& state);
