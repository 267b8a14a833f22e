// The JIT session: module sequence, runtime import table, prototype cache and the batch.
#include "script/orvex/codegen/MirSession.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/FunctionDef.h"

namespace {

constexpr double KitVersion = 0.1;

// The linker takes a plain function, so the lookup goes through the process's one session.
void* ResolveNativeSymbol(const char* name) {
    return MirSession::Get().FindRuntimeImport(name);
}

} // namespace

MirSession& MirSession::Get() {
    static MirSession* const session = new MirSession; // lives as long as code it made may run
    return *session;
}

void MirSession::ReportCodeFault(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    QEL_LOG(LOG_ERROR, u"%s", Utf8ToWxString(text));
}

MirSession::MirSession() {
    // The comparison is exact, and a mismatch ends the process before a context exists.
    if (MIR_get_api_version() != KitVersion) {
        std::fprintf(stderr,
                     "mir.h header has version %g different from used mir code version %g -- good bye!\n",
                     KitVersion, MIR_get_api_version());
        std::exit(1);
    }
    context = MIR_init();
    MIR_gen_set_written_hook(context, &MirSession::ModuleWritten, this);
    module = MIR_new_module(context, "M0");
}

// Called by the kit with a module's outcome. Only modules that StartMirModule listed in unwritten
// are handled; others return at once.
void MirSession::ModuleWritten(MIR_context_t context, MIR_module_t module, const char* error, void* data) {
    MirSession& session = *static_cast<MirSession*>(data);
    const auto found = session.unwritten.find(module);
    if (found == session.unwritten.end()) return;
    // The list is moved out before the erase, which would destroy it.
    const std::vector<MIR_item_t> items = std::move(found->second);
    session.unwritten.erase(found);
    // The instructions are kept on this path, since the interpreter still runs them.
    if (error) {
        // The game goes on, slower.
        ReportCodeFault(std::string(error) + "; the functions of that code run in the interpreter");
        return;
    }
    for (MIR_item_t item : items) {
        void* start = nullptr;
        size_t length = 0;
        // Asks for each function's code range to pass to the handler, which has to happen before
        // the instructions are released below.
        MIR_gen(context, item, &start, &length);
        if (session.codeWritten) session.codeWritten(item, start, length);
    }
    MIR_release_insns(context, module);
}

void MirSession::DropUnwritten(const MIR_item* item) {
    if (!item) return;
    // A null return means there was no module to drop. Otherwise its list goes too, so that no
    // items of a dropped module stay behind.
    if (MIR_module_t dropped = MIR_gen_drop_unwritten(context, const_cast<MIR_item_t>(item)))
        unwritten.erase(dropped);
}

void MirSession::OpenModule() {
    ++moduleCounter;
    // Forwards belong to the module they were made in, so they cannot carry over; prototypes are
    // kept across modules.
    forwards.clear();
    const std::string name = "M" + std::to_string(moduleCounter);
    module = MIR_new_module(context, name.c_str());
}

// Names are looked up when a module links, so an address must be entered before that.
void MirSession::SetRuntimeImport(const char* name, void* address) {
    imports[name] = address;
}

MIR_item_t MirSession::Import(const char* name) {
    return MIR_new_import(context, name);
}

const char* MirSession::KeepText(const std::string& text) {
    // Equal texts share one copy. Set elements do not move when the set grows, so earlier pointers
    // stay valid.
    return texts.insert(text).first->c_str();
}

const int32_t* MirSession::KeepOffsets(std::vector<int32_t> offsets) {
    // Offsets 8 and 24 become 8, 24, -1, and an empty list becomes just -1. The deque leaves
    // earlier lists in place as it grows, so their addresses hold.
    offsets.push_back(-1);
    offsetLists.push_back(std::move(offsets));
    return offsetLists.back().data();
}

void* MirSession::FindRuntimeImport(const char* name) const {
    auto it = imports.find(name);
    return it == imports.end() ? nullptr : it->second;
}

MIR_item_t MirSession::Prototype(const std::string& name, MIR_type_t result,
                                 const std::vector<MIR_type_t>& args) {
    // The name alone is the key: on a hit, result and args are ignored. A name must therefore
    // spell out the whole signature, or a call would get another one's prototype.
    if (auto it = prototypes.find(name); it != prototypes.end()) return it->second;
    std::vector<std::string> names;
    std::vector<MIR_var_t> vars;
    for (size_t i = 0; i < args.size(); ++i)
        names.push_back("v" + std::to_string(i));
    // A second loop on purpose: while names still grows, its strings can move, and pointers taken
    // earlier would dangle.
    for (size_t i = 0; i < args.size(); ++i)
        vars.push_back(MIR_var_t{args[i], names[i].c_str()});
    MIR_item_t proto = MIR_new_proto_arr(context, name.c_str(), result == MIR_T_UNDEF ? 0 : 1, &result,
                                         vars.size(), vars.data());
    prototypes[name] = proto;
    return proto;
}

MIR_item_t MirSession::Forward(const std::string& linkName) {
    // A new name starts as null in the map, which marks that its forward is still to be made.
    MIR_item_t& forward = forwards[linkName];
    if (!forward) forward = MIR_new_forward(context, linkName.c_str());
    return forward;
}

void MirSession::AddToBatch(FunctionDef* function, MIR_item_t item, bool allocating) {
    batch.push_back({function, item, nullptr, 0, allocating});
}

void MirSession::AddLiteralToBatch(const FunctionNode& literal, const ClassDef& owner, MIR_item_t item) {
    // The null function makes CompleteMirModule record no address; literals are reached by their
    // link name.
    batch.push_back({nullptr, item, nullptr, 0, false, &literal, &owner});
}

void MirSession::AddTableSlot(void** slot, MIR_item_t item) {
    tableSlots.emplace_back(slot, item);
}

bool MirSession::FinishMirModule(std::string& error, std::vector<GeneratedFunction>* linkedOut) {
    return StartMirModule(error, false) && CompleteMirModule(error, linkedOut);
}

// Each kit step runs only if the one before succeeded. Linked work moves from batch to started,
// where CompleteMirModule picks it up.
bool MirSession::StartMirModule(std::string& error, bool inBackground, const MakeOnEntry* makeOnEntry) {
    if (batch.empty()) return true;
    // Cleared before the swap, so that leftovers of an earlier module do not land back in the
    // batch.
    started.clear();
    started.swap(batch);
    startedSlots.clear();
    startedSlots.swap(tableSlots);
    startedModule = module;
    const bool linked =
        MIR_finish_module(context) && MIR_load_module(context, module) && MIR_link(context, ResolveNativeSymbol) &&
        (interpreterMode ||
         (makeOnEntry ? MIR_gen_on_entry(context, startedModule, makeOnEntry->make, makeOnEntry->data,
                                         makeOnEntry->failed)
          : eagerWriting ? !inBackground || MIR_gen_start(context, startedModule)
                         : MIR_gen_lazy(context, startedModule)));
    // Only modules written on first entry are listed, for ModuleWritten to find them.
    if (linked && !interpreterMode && !eagerWriting && !makeOnEntry) {
        std::vector<MIR_item_t>& items = unwritten[startedModule];
        for (const GeneratedFunction& f : started) items.push_back(f.item);
    }
    if (!linked) error = MIR_get_error(context);
    // Opened after a failure too, so new code does not land in the module that failed.
    OpenModule();
    if (!linked) started.clear(), startedSlots.clear();
    return linked;
}

bool MirSession::CompleteMirModule(std::string& error, std::vector<GeneratedFunction>* linkedOut) {
    if (started.empty()) return true;
    std::vector<GeneratedFunction> work;
    // Taken out first, so a failure below leaves nothing started behind.
    work.swap(started);
    std::vector<std::pair<void**, MIR_item_t>> slots;
    slots.swap(startedSlots);
    if (!interpreterMode && eagerWriting) {
        bool generated = true;
        for (GeneratedFunction& f : work)
            if (!MIR_gen(context, f.item, &f.codeStart, &f.codeLength)) {
                generated = false;
                break;
            }
        // Called whether or not all functions were generated. After a failure no address, table
        // slot or linked record is set.
        MIR_gen_finish(context);
        if (!generated) {
            error = MIR_get_error(context);
            return false;
        }
        // Nothing interprets machine code's functions, and nothing else reads their instructions.
        MIR_release_insns(context, startedModule);
    }
    for (GeneratedFunction& f : work)
        if (f.function && !f.allocating)
            f.function->codeAddress = MIR_item_addr(context, f.item);
        else if (f.function) {
            // The allocating variant has fields of its own, so it does not overwrite the
            // constructor's ordinary entry.
            f.function->allocatingItem = f.item;
            f.function->allocatingAddress = MIR_item_addr(context, f.item);
        }
    // Slots are filled only here, so each must stay valid from AddTableSlot until its module
    // completes.
    for (auto& [slot, item] : slots)
        *slot = MIR_item_addr(context, item);
    // Code ranges are filled in only with eager writing; otherwise they are still null and 0 here.
    if (linkedOut) linkedOut->insert(linkedOut->end(), work.begin(), work.end());
    return true;
}

// Work already started is left alone, so a module waiting for CompleteMirModule can still be
// completed.
void MirSession::AbandonModule() {
    batch.clear();
    tableSlots.clear();
    OpenModule();
}
