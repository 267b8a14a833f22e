// BuildPackedGame: turns a project loaded for the build into the packed game the player runs:
// the build rules pack every referenced file into their containers, references become
// member names, the database is saved into the main container as game.qxx, and report.txt
// and config.ini are written beside it; then the platform exporter takes the result.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"

class EventHandler;
class ExporterSettings;
class PlatformExporter;
class TQuelvarine;
struct BuildContext;

// The default rules a game without rules gets, in order.
extern const char* const kDefaultBuildRules[7];

// True when the game database reached the main container, every container was written and
// the exporter succeeded; false after a failure or a cancel (progressTarget receives the
// events; null posts nothing). targetSize (-1, -1) keeps the game's resolution.
bool BuildPackedGame(BuildContext& context, TQuelvarine& game, const wxString& outputFile,
                     PlatformExporter& exporter, const wxString& reserved, const ExporterSettings& settings,
                     const wxPoint& targetSize, bool convertToWebP, bool keepJpeg,
                     EventHandler* progressTarget);
