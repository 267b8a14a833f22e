// ProjectSearch: the queries of the project search over the open project and the Lua symbol
// index ("ref:(", "ldef:", "lref:" and plain text), and the grouping of hits by the objects
// that own them. The caller runs them off the main thread; they read each object inside a
// project read scope and stop between objects when told.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/objects/FoldedProjectTexts.h"
#include "editor/objects/SearchHit.h"

class LuaSymbolIndex;
class TMutex;
class TQuelvarine;

// True when a newer query has arrived and this one should stop.
using SearchCancelled = std::function<bool()>;

// A reference query ("ref:(" and an object reference) or a text query, with its hits in the
// order of tables, objects, the name before the fields, and list elements. A reference query
// visits only the holders that the project's back references and the target's parent name. A
// text query reads the folded texts, brought up to date first; every word must be in one text,
// ASCII letters compared without case, and an empty word matches nothing.
std::vector<std::unique_ptr<SearchHit>> RunObjectQuery(TQuelvarine& project, const std::string& query,
                                                       const SearchCancelled& cancelled,
                                                       FoldedProjectTexts& texts);
// The same with texts folded for this query alone.
std::vector<std::unique_ptr<SearchHit>> RunObjectQuery(TQuelvarine& project, const std::string& query,
                                                       const SearchCancelled& cancelled);
// The occurrences are copied under the index lock, then resolved to objects in a read scope,
// so that the index lock is never held while waiting for the project.
std::vector<std::unique_ptr<SearchHit>> RunLuaQuery(TQuelvarine& project, const std::string& name,
                                                    bool definitions, const LuaSymbolIndex& index,
                                                    TMutex& indexMutex);
// Under the group nodes of the hit's owners, outermost first; the game level is left out for
// objects below a scene, character or other top-level object.
void PublishSearchHit(SearchHit& root, std::unique_ptr<SearchHit> hit);
