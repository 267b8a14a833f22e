// OrvexFunctionTable: script functions kept by a command id, each holding one script reference
// while it is in the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class OrvexFunctionTable {
public:
    // Replaces (releasing) the id's function; a null function only removes it.
    void Set(int64_t id, void* function);
    // The id's function with a reference of the caller's, who releases it after the call (the
    // call may replace the function); null when the id has none.
    void* Acquire(int64_t id) const;
    size_t Count() const { return functions.size(); }
    // Releases every function.
    void Clear();

private:
    std::unordered_map<int64_t, void*> functions;
};
