// The packed units of the standard library written in Orvex (lists, sequence operations and
// sorting, random numbers, maps, coroutine bases), in the order they are to be loaded.
#pragma once

#include <vector>

const std::vector<const char*>& StandardLibraryUnits();
