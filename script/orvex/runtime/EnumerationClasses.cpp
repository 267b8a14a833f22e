/*
 * Builds the enumeration protocol's generic classes by parsing script text held in a constant,
 * marking the parsed methods abstract and handing the whole unit to the library. The context lives
 * only for this call and serves the parse and its messages.
 */
#include "script/orvex/runtime/EnumerationClasses.h"

#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/LibraryUnit.h"

namespace {

// The functions are made abstract below: a derived class overrides each of them.
constexpr char EnumerationSource[] = "class Enumerator<T> {\n"
                                     "  virtual bool MoveNext() { return false; }\n"
                                     "  virtual void Reset() { }\n"
                                     "  virtual T Current { get { T none; return none; } }\n"
                                     "}\n"
                                     "class Enumerable<T> {\n"
                                     "  virtual Enumerator<T> GetEnumerator() { return null; }\n"
                                     "}\n";

} // namespace

void RegisterEnumerationClasses() {
    CheckContext context;
    context.libraryMode = 1;
    CompileResult unit = ParseSource(EnumerationSource, context);
    // Messages of any kind are logged as errors, and registration goes on with the classes that
    // were parsed.
    for (const Diagnostic& d : context.diagnostics)
        QEL_LOG(LOG_ERROR, u"enumeration classes: %s", Utf8ToWxString(d.text));
    // Must come before the hand-over below, which moves the unit away.
    for (auto& cls : unit.classes)
        for (auto& method : cls->methods)
            method->modifier = ModifierAbstract;
    AddLibraryUnitClasses(std::move(unit));
}
