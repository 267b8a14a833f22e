// ActionInterpreter: StepAction's part loop, branch walking and plug-in dispatch.
#include "runtime/actions/ActionInterpreter.h"

#include <array>

#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/actions/TActionScriptHost.h"
#include "runtime/actions/TActionServices.h"

namespace {

// Runs an action's parts in order until one waits, the run is paused or the list ends. StepAction
// is the entry: it restores the position from the run, offers each part to the script hooks, then
// lets ExecuteActionPart choose a registered handler or a plug-in. Handlers steer the loop through
// the shared context, by stopping it, moving to another part or skipping a branch. The position is
// written back to the run at each move, which is how a later step finds its place.
constexpr int32_t kMaxPartsPerStep = 10000;
constexpr int32_t kInterpreterQuiet = TQuelvarineObject::kQuietIfDifferent;

// The table is created on first use, so handlers can be registered before this file's own statics
// are ready. Its entries start as null, meaning no handler.
std::array<ActionCommandHandler, ActionCommand::MaxActionpartCommand>& CommandCases() {
    static std::array<ActionCommandHandler, ActionCommand::MaxActionpartCommand> cases{};
    return cases;
}

int32_t Command(const TQelObjRef& part) {
    return part.GetInt(XmlId::ActionPartCommand);
}
bool IsDisabled(const TQelObjRef& part) {
    return part.GetBool(XmlId::ActionPartDisabled);
}

// An ELSE, or an IF marked as ELSE-IF (IfCharacterIsAlignedTo uses the mark for another thing).
bool IsElseOrElseIf(const TQelObjRef& part) {
    const int32_t command = Command(part);
    if (command == ActionCommand::Else) return true;
    return command != ActionCommand::IfCharacterIsAlignedTo && TActionPartRef::IsIfCommand(command) &&
           part.GetInt(XmlId::ActionPartAltInt2) == 1;
}

// The position lives both in the context and in the run; changing one without the other would make
// the next step resume at the wrong part.
void Advance(TActionStepContext& context) {
    ++context.position;
    context.run.SetInt(XmlId::ActionActionPartIndex, static_cast<int32_t>(context.position),
                       kInterpreterQuiet);
}

// From inside a branch to the END-IF that closes it (depth 1), or to the end of the list.
// With stopAtElse the walk ends on an ELSE or ELSE-IF of the same depth and enters it.
void WalkBranch(TActionStepContext& context, bool stopAtElse) {
    int32_t depth = 1;
    for (; context.position < context.parts.size(); Advance(context)) {
        const TQelObjRef& part = context.parts[context.position];
        // Disabled parts do not count as structure: a disabled IF opens no block and a disabled
        // END-IF closes none.
        if (IsDisabled(part)) continue;
        const int32_t command = Command(part);
        if (IsElseOrElseIf(part)) {
            // In IF, A, ELSE, B, END-IF, a false condition at 0 walks from 1 and stops on the ELSE
            // at 2. The mark tells the main loop that this branch was chosen, so it runs the part
            // there instead of passing the block.
            if (stopAtElse && depth == 1) {
                context.enteredElse = true;
                return;
            }
        } else if (TActionPartRef::IsIfCommand(command)) {
            // An ELSE-IF does not get here, because it continues the block of its IF and needs no
            // END-IF of its own.
            ++depth;
        } else if (command == ActionCommand::Endif) {
            if (depth == 1) return;
            --depth;
        }
    }
}

// Skip mode enters a run in the middle: what its earlier parts since the cutscene began left
// on screen or playing is taken back.
void UndoSkippedParts(TGAction& run, const std::vector<TQelObjRef>& parts, size_t end, int32_t deltaMs,
                      TActionSkipState& skipState) {
    // The search takes the first part that begins a cutscene (number 0). Without one, everything
    // from the start of the action up to the current part is taken back.
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        if (Command(parts[i]) == ActionCommand::BeginEndCutscene &&
            parts[i].GetInt(XmlId::ActionPartInt) == 0) {
            start = i;
            break;
        }
    TActionServices* services = TActionServices::Get();
    for (size_t i = start; i < end && i < parts.size(); ++i) {
        const TQelObjRef& part = parts[i];
        const int32_t command = Command(part);
        const int32_t number = part.GetInt(XmlId::ActionPartInt);
        // Only showing parts (number 0) are undone; a part that hid an animation left nothing on
        // screen.
        if (command == ActionCommand::ShowHideAnimation && number == 0) {
            if (services) services->HideAnimation(part.GetLink(XmlId::ActionPartLink));
        } else if ((command == ActionCommand::ShowText && number == 1) ||
                   (command == ActionCommand::ShowTextXy && part.GetInt(XmlId::ActionPartAltInt2) == 1)) {
            if (services) services->RemoveText(part.GetLink(XmlId::ActionPartLink));
        } else if (command == ActionCommand::PlaySound) {
            if (services) services->StopSoundIfPlaying(part.GetPath(XmlId::ActionPartPath));
        } else if (command == ActionCommand::CallExitAction && number == 0) {
            if (TGAction* called = FindRunningAction(part.GetLink(XmlId::ActionPartLink));
                called && called != &run)
                StepAction(*called, deltaMs, true, skipState);
        }
    }
}

// Lua, then Orvex: a registered plug-in handles the command; without one it is an error.
void ExecutePluginPart(TActionStepContext& context, int32_t command) {
    TActionScriptHost* host = TActionScriptHost::Get();
    if (host) {
        const bool isIf = TActionPartRef::IsIfCommand(command);
        const TPluginPartOutcome lua = host->CallLuaPlugin(command, context.run, context.part, isIf);
        if (lua.registered) {
            // A Lua plug-in that is registered but fails still ends the search: Orvex is not
            // asked, no branch is skipped and the run goes on with the next part.
            if (lua.succeeded) {
                if (isIf && !lua.condition) SkipBranch(context);
                if (lua.wait) context.stop = true;
            }
            return;
        }
        const TPluginPartOutcome orvex = host->CallOrvexPlugin(command, context.run, context.part);
        if (orvex.registered) {
            if (orvex.succeeded && orvex.wait) context.stop = true;
            return;
        }
    }
    QEL_LOG(LOG_ERROR, u"no plugin registered action part %d", command);
}

void FinishCutsceneOf(TGAction& run, const TQelObjRef& game) {
    // Only the action that holds the cutscene may end it. The empty check matters because an empty
    // link and an empty run could otherwise count as equal.
    if (game.GetLink(XmlId::GameCutsceneAction) != run || run.IsEmpty()) return;
    // Cursor and interfaces are given back, since an action that ended without closing its
    // cutscene would leave them hidden.
    game.SetBool(XmlId::GameHideCursor, false, TQuelvarineObject::kNotifyIfDifferent);
    game.SetBool(XmlId::GameHideInterfaces, false, TQuelvarineObject::kNotifyIfDifferent);
    game.StoreEmptyLink(XmlId::GameCutsceneAction, true);
    const int32_t level = IsActionTraceOn() ? LOG_WARNING : LOG_INFO;
    QEL_LOG(level, u"A cutscene was started in action \"%s\" (data id: %ld) but was not terminated",
            run.GetSourceAction().GetQualifiedName(3), static_cast<long>(run.GetSourceAction().GetId().id));
}

} // namespace

void RegisterActionCommand(int32_t command, ActionCommandHandler handler) {
    // Numbers outside the table are ignored. A later handler replaces an earlier one, and null
    // clears the entry.
    if (command >= 0 && command < ActionCommand::MaxActionpartCommand) CommandCases()[command] = handler;
}

void MoveToPart(TActionStepContext& context, size_t index) {
    context.position = index;
    context.run.SetInt(XmlId::ActionActionPartIndex, static_cast<int32_t>(index), kInterpreterQuiet);
    // Marks the move as done, so the main loop does not step past the chosen part.
    context.advanced = true;
}

void SkipBranch(TActionStepContext& context) {
    // The first step leaves the IF itself; otherwise the walk would count it as a nested block and
    // miss its END-IF.
    Advance(context);
    context.advanced = true;
    WalkBranch(context, true);
}

void ExecuteActionPart(TActionStepContext& context) {
    const int32_t command = Command(context.part);
    if (command == ActionCommand::Else || command == ActionCommand::Endif ||
        command == ActionCommand::CommentAp)
        return;
    if (command >= ActionCommand::Else && command < ActionCommand::MaxActionpartCommand) {
        if (const ActionCommandHandler handler = CommandCases()[command]) {
            handler(context);
            return;
        }
    }
    ExecutePluginPart(context, command);
}

void StepAction(TGAction& run, int32_t deltaMs, bool skip, TActionSkipState& skipState) {
    // A paused run is left alone entirely, even in skip mode.
    if (run.paused) return;
    std::vector<TQelObjRef> parts;
    run.GetSourceAction().GetLinks(XmlId::ActionActionParts, 0, parts);
    const int32_t index = run.GetInt(XmlId::ActionActionPartIndex);
    // This comes before the next check, so what a suspended run left behind is taken back as well.
    // A negative index means that the run has not begun and has nothing to undo.
    if (skip && index >= 0) UndoSkippedParts(run, parts, static_cast<size_t>(index), deltaMs, skipState);
    // The executing mark keeps a handler from stepping the run it is called from.
    if (run.suspended || run.finished || run.executing) return;

    run.executing = true;
    size_t position = static_cast<size_t>(index);
    if (index < 0) {
        position = 0;
        run.SetInt(XmlId::ActionActionPartIndex, 0, kInterpreterQuiet);
    } else if (position > parts.size()) {
        position = parts.size();
    }
    const TQuelvarine* project = run.GetSourceAction().GetProject();
    TActionStepContext context{
        run,  deltaMs, parts, TQelObjRef(), position, project ? project->GetGameObject() : TQelObjRef(),
        skip, false,   false, false,        skipState};
    TActionScriptHost* host = TActionScriptHost::Get();
    int32_t counted = 0;
    while (context.position < parts.size()) {
        context.part = parts[context.position];
        context.advanced = false;
        const int32_t command = Command(context.part);
        if (IsDisabled(context.part)) {
            Advance(context);
            continue;
        }
        if (host) {
            // Orvex is asked first, then Lua. A hook that answers true has dealt with the part,
            // which is then passed over; false or no answer lets it run.
            const std::optional<bool> orvex = host->CallOrvexHook(command, context.part);
            if (orvex && *orvex) {
                Advance(context);
                continue;
            }
            const std::optional<bool> lua = host->CallLuaHook(command, "ActionHook", context.part);
            if (lua && *lua) {
                Advance(context);
                continue;
            }
        }
        if (!context.enteredElse && IsElseOrElseIf(context.part)) {
            // The branch before it ran to its end: the rest of the IF block is passed.
            Advance(context);
            context.advanced = true;
            WalkBranch(context, false);
        } else {
            // The mark is used up by this one part, so the next ELSE reached at the end of the
            // branch passes the rest of the block.
            context.enteredElse = false;
            ExecuteActionPart(context);
        }
        // Only parts that get this far are counted, and the count starts again with each step, so
        // a loop that waits now and then never reaches the limit.
        if (counted++ == kMaxPartsPerStep) {
            QEL_LOG(
                LOG_WARNING,
                u"Action \"%s\" (active id: %d, data id: %d) has executed more than 10000 action parts "
                u"without a pause. Action is probably in an endless loop. Execution of action is stopped.",
                run.GetName().ToWxString(), run.GetId().id, run.GetSourceAction().GetId().id);
            context.stop = true;
            run.finished = true;
        }
        // Stopping leaves the loop before the position moves on, so a waiting part is run again in
        // the next step.
        if (context.stop) break;
        if (!context.advanced) Advance(context);
        // The pause is tested after the move, so a run paused by its own part resumes with the
        // part after it.
        if (run.paused) break;
    }
    if (context.position >= parts.size()) run.finished = true;
    if (run.finished) FinishCutsceneOf(run, context.game);
    run.executing = false;
}
