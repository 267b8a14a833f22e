/*
 * Keeps a process-wide list of class names with binder functions, which the registration runs
 * class by class until it closes the list.
 */
#include "script/orvex/library/HostMembers.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/MessageLog.h"
#include "platform/wxString.h"

namespace {

struct HostBinders {
    // A class may have several binders; they run in the order they were added.
    std::vector<std::pair<std::string, HostMemberBinder>> binders;
    bool closed = false;
};

HostBinders& Binders() {
    static HostBinders* const binders = new HostBinders;
    return *binders;
}

} // namespace

bool AddHostMemberBinder(const char* className, HostMemberBinder binder) {
    HostBinders& all = Binders();
    // Tested before the closed flag, so repeating an earlier registration succeeds even after
    // closing and never binds twice.
    for (const auto& [name, existing] : all.binders)
        if (name == className && existing == binder) return true;
    if (all.closed) {
        QEL_LOG(LOG_ERROR, u"orvex library: members of %s added after the classes were declared",
                Utf8ToWxString(className));
        return false;
    }
    all.binders.emplace_back(className, binder);
    return true;
}

bool BindHostMembers(const char* className, ClassDef& cls) {
    bool bound = false;
    for (const auto& [name, binder] : Binders().binders)
        if (name == className) {
            binder(cls);
            bound = true;
        }
    return bound;
}

void CloseHostMemberBinders() {
    Binders().closed = true;
}
