// The tempo grid of a sync container's markers: the beat length at a time, snapping a time to
// the next beat (or, without tempo markers, onto a nearby named marker), and closing up empty
// marker rows. Tempo markers count in list order; one with a tempo or beat unit of 0 or less
// has no beat and is left out of the grid (its stored values stay as they are).
#pragma once

#include <vector>

#include "audio/bus/BusRecords.h"

// 60 / tempo × 4 / beat unit seconds; 0 for a marker without a beat.
double BeatLength(const soundengine::SyncMarker& marker);
// 1.0 without tempo markers.
double BeatLengthAt(const std::vector<soundengine::SyncMarker>& markers, double t);
double SnapToBeat(const std::vector<soundengine::SyncMarker>& markers, double t);
// Every marker's row is lowered by the number of rows above it that hold no marker.
void CompactRows(std::vector<soundengine::SyncMarker>& markers);
