// The script classes made from the project's tables: one class per table and one for the game,
// named by the singular name, derived from QelObj, with a property per data field bound to the
// field id; a link-list class per table; and the enumeration QelField of every field id.
#pragma once

class CheckContext;
class ClassDef;
class TQuelvarine;

// Once per process: the schema is the same for every project the program opens.
void DeclareTableClasses(const TQuelvarine& project, ClassDef& qelObj, CheckContext& context);
