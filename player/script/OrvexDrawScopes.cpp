/*
 * Keeps script draw functions in three ordered lists and calls one list per drawing stage. The
 * lists own a reference per entry, while the function being called is noted in currentScope so
 * that a script can remove itself without naming itself. Scripts may add and remove entries during
 * a run, which is why the walk and the clearing both work on detached data.
 */
#include "player/script/OrvexDrawScopes.h"

#include <algorithm>
#include <vector>

#include "player/script/OrvexFunctionCalls.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameNatives.h"

namespace {

std::vector<void*> scopeLists[3];
void* currentScope = nullptr;

// Shifts the position to an index, so -1, 0 and 1 give lists 0, 1 and 2; anything else gives null.
std::vector<void*>* ScopeList(int32_t position) {
    return position < -1 || position > 1 ? nullptr : &scopeLists[position + 1];
}

// Outside a run currentScope is null and the removal does nothing.
void RemoveCurrentScope() {
    RemoveOrvexDrawScope(currentScope);
}

} // namespace

void AddOrvexDrawScope(void* scope, int32_t position) {
    std::vector<void*>* list = ScopeList(position);
    if (!list || !scope || std::find(list->begin(), list->end(), scope) != list->end()) return;
    RetainScriptObject(scope);
    list->push_back(scope);
}

void RemoveOrvexDrawScope(void* scope) {
    if (!scope) return;
    for (int32_t position : {1, 0, -1}) {
        std::vector<void*>& list = *ScopeList(position);
        for (auto entry = list.begin(); entry != list.end();) {
            if (*entry != scope) {
                ++entry;
                continue;
            }
            entry = list.erase(entry);
            ReleaseScriptObject(scope);
        }
    }
}

void RunOrvexDrawScopes(int32_t position) {
    std::vector<void*>* list = ScopeList(position);
    if (!list || list->empty()) return;
    // Scopes may edit the lists while the walk runs: it goes over a copy, each held for its call.
    const std::vector<void*> walk = *list;
    for (void* scope : walk) {
        // The copy may still name a scope that an earlier call took out, so the live list decides.
        if (std::find(list->begin(), list->end(), scope) == list->end()) continue;
        RetainScriptObject(scope);
        // Saved and put back so that a run started from inside a scope leaves the outer scope
        // current again.
        void* const previous = currentScope;
        currentScope = scope;
        CallOrvexFunction(scope);
        currentScope = previous;
        ReleaseScriptObject(scope);
    }
}

size_t OrvexDrawScopeCount(int32_t position) {
    const std::vector<void*>* list = ScopeList(position);
    return list ? list->size() : 0;
}

void ClearOrvexDrawScopes() {
    for (std::vector<void*>& list : scopeLists) {
        // The list is emptied before the releases, so script code run by a release finds no entry
        // that is about to go.
        const std::vector<void*> held = std::move(list);
        list.clear();
        for (void* scope : held)
            ReleaseScriptObject(scope);
    }
}

void FillOrvexDrawScopeNatives(GameNatives& natives) {
    natives.addDrawFunc = &AddOrvexDrawScope;
    natives.removeDrawFunc = &RemoveOrvexDrawScope;
    natives.removeCurrentDrawFunc = &RemoveCurrentScope;
}
