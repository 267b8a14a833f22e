// EditorCommandSyntax: the records as one table, walked by one routine.
#include "editor/commands/EditorCommandSyntax.h"

#include <cstring>

#include "lua/TScriptValue.h"
#include "script/commands/TArgSyntax.h"

namespace {

// Holds a constant record for each command name, with arguments, flags and documentation texts,
// and copies the matching record into a syntax object. BuildEditorCommandSyntax finds the record
// by name, then declares its positional arguments in order, its flags, and the result
// documentation. A record names its flags only as bits; their names and value kinds come from a
// second table shared by the records. The texts of the flags are fixed strings, except for the
// index flag, whose text the record supplies.
constexpr int32_t kSyntaxBool = TScriptValue::kBool;
constexpr int32_t kSyntaxInt = TScriptValue::kInt;
constexpr int32_t kSyntaxString = TScriptValue::kString;
constexpr int32_t kSyntaxObject = TScriptValue::kObject;
constexpr int32_t kSyntaxIntList = TScriptValue::kIntList;
constexpr int32_t kSyntaxObjectList = TScriptValue::kObjectList;
// Taken from the argument syntax, not from the value kinds: insertValue and setValue use it
// because the type they accept depends on the field.
constexpr int32_t kSyntaxVariant = kArgVariant;

// Each flag owns one bit so that a record can combine them: kFlagAmount | kFlagFlush in
// changeOrder is 8 | 4 = 12.
enum FlagBits : unsigned { kFlagIndex = 1, kFlagName = 2, kFlagFlush = 4, kFlagAmount = 8 };

// One positional argument. Its place in the record's array is its position in the call.
struct ArgSpec {
    // Zero marks an unused slot and ends the argument list, so a real kind must not be zero and
    // the used slots must stand together at the front.
    int32_t kind = 0;
    // The records put optional arguments behind the mandatory ones, so that leaving one out does
    // not shift a mandatory argument.
    bool mandatory = false;
    const char16_t* docName = nullptr; // null: the argument has no documentation entry
    // Read only when docName is set.
    const char16_t* docText = nullptr;
};

// The records fill this by position, so a member added in the middle shifts the later initializers
// of every record.
struct SyntaxSpec {
    // Must match the name passed to BuildEditorCommandSyntax exactly, including case. For data
    // commands that is the class's kName.
    const char* name;
    // Null leaves the description unset. Only the four cfg records give one.
    const char16_t* description;
    // Shorter lists leave the remaining slots at their defaults, with kind 0. textUpdate fills all
    // six, so a command with a seventh argument needs a larger array.
    ArgSpec args[6];
    // A combination of FlagBits, or 0 for a command without flags.
    unsigned flags;
    // Kept per record because the index means different things: insertValue inserts at it,
    // setValue replaces the element there. It has to be set wherever flags contains kFlagIndex.
    const char16_t* indexDoc;
    // Null means that no result is documented, and resultText is then not read.
    const char16_t* resultName;
    const char16_t* resultText;
};

constexpr const char16_t* kFlushDoc = u"If true then the pending notifications will be flushed immediately. "
                                      u"By default notifications of commands "
                                      u"inside a command group will be sent after the group is closed.";
constexpr const char16_t* kSetIndexDoc = u"If specified then an existing list element at the given index "
                                         u"will modified. In this case the field type "
                                         u"must be of a list-type (t_vint, t_links, ...).";
// setValue and textUpdate share this text and the index text above, so a change of wording shows
// up in both commands.
constexpr const char16_t* kValueDoc = u"Value to set. The type of the value must match the type of the "
                                      u"field. E.g. if the field type is t_int then "
                                      u"the value type must also be t_int.";
// This text and the two after it are shared by pasteObjects and pasteObjectsFromString.
constexpr const char16_t* kPasteParentDoc = u"Object where the pasted object(s) will be added to.If no "
                                            u"parent object is given the object(s) will be added "
                                            u"to the game object.";
constexpr const char16_t* kPasteFieldDoc =
    u"Data field where the pasted object(s) will be added to the parent object.";
constexpr const char16_t* kPasteResultDoc = u"List of newly created pasted objects.";

// The order of the records has no effect on the lookup, but names must be unique because the first
// match wins.
const SyntaxSpec kSyntaxRecords[] = {
    {"addLink",
     nullptr,
     {{kSyntaxInt, true, u"field",
       u"The t_links field of the data structure were the object will be added to. The added link is of "
       u"course a "
       u"non-parent link. Parent links can only be created with createObject."},
      {kSyntaxObject, true, u"linkedObject",
       u"Object which will be added to the t_links-field of an object."},
      {kSyntaxObject, false, u"object",
       u"Object were the linked object will be added to (in the specified field). If no object is given the "
       u"selected object is used"}},
     kFlagFlush,
     nullptr,
     nullptr,
     nullptr},
    {"changeOrder",
     nullptr,
     {{kSyntaxString, true, u"\"up\"|\"down\"", u"Defines how the order is changed."},
      {kSyntaxObject, false, u"object",
       u"The order of this object is changed in the list it is stored in. If no object is given the selected "
       u"object is used."}},
     kFlagAmount | kFlagFlush,
     nullptr,
     nullptr,
     nullptr},
    {"clearValue",
     nullptr,
     {{kSyntaxInt, true, u"field",
       u"The data field to clear. For links (t_link and t_links field type) this is only allowed for "
       u"non-parent "
       u"links! To remove a parent link use deleteObject (the link is automatically removed when the object "
       u"is "
       u"deleted), otherwise Undo will not work correctly!"},
      {kSyntaxObject, false, u"object",
       u"The object which contains the data field to clear. If no object is given the selected object is "
       u"used."}},
     kFlagFlush,
     nullptr,
     nullptr,
     nullptr},
    {"copyObjects",
     nullptr,
     {{kSyntaxObjectList, true, u"objects", u"Copies one or multiple object(s)."}},
     0,
     nullptr,
     nullptr,
     nullptr},
    {"copyValue",
     nullptr,
     {{kSyntaxObject, true, u"object", u"Owner object."},
      {kSyntaxIntList, true, u"indizes", u"Index of frames."}},
     0,
     nullptr,
     nullptr,
     nullptr},
    {"createObject",
     nullptr,
     {{kSyntaxInt, true, u"tableId", u"Table identifier which defines type of created object."},
      {kSyntaxObject, false, u"parentObject",
       u"Object where the created object will be added to.If no parent object is given the created object "
       u"will be "
       u"added to the game object."},
      {kSyntaxInt, false, u"field",
       u"Data field where the created object will be added to the parent object."}},
     kFlagName | kFlagFlush,
     nullptr,
     nullptr,
     nullptr},
    {"deleteObject",
     nullptr,
     {{kSyntaxObject, true, u"object",
       u"Object to delete. The object is automatically removed from the parent."}},
     kFlagFlush,
     nullptr,
     nullptr,
     nullptr},
    {"duplicateObject",
     nullptr,
     {{kSyntaxObject, true, u"object", u"Object to duplicate."},
      {kSyntaxString, true, u"name", u"Name of new duplicated object."}},
     kFlagFlush,
     nullptr,
     u"object",
     u"newly created duplicated object."},
    {"getString",
     nullptr,
     {{kSyntaxString, true, u"label", u"Label which will be translated with current language of editor"}},
     0,
     nullptr,
     u"translatedLabel",
     u"The translated label or the original label if the label could not be translated because the "
     u"translation "
     u"is missing."},
    {"insertValue",
     nullptr,
     {{kSyntaxInt, true, u"field",
       u"A data field which must be of a list-type (t_vint, t_links, ...) where the value will be inserted."},
      {kSyntaxVariant, true, u"value",
       u"Value to insert. The type of the value must match the element type of the list field. E.g. if the "
       u"field "
       u"type is t_vint then the value type must be t_int."},
      {kSyntaxObject, false, u"object",
       u"Object which contains the list (specified by the field) where the value will be inserted into. If "
       u"no "
       u"object is given the selected object is used."}},
     kFlagIndex | kFlagFlush,
     u"Position (starting with 0) were the value will be inserted into the list.",
     nullptr,
     nullptr},
    {"moveObject",
     nullptr,
     {{kSyntaxObject, true}, {kSyntaxObject, true}, {kSyntaxInt, true}, {kSyntaxObject, false}},
     0,
     nullptr,
     nullptr,
     nullptr},
    {"pasteObjects",
     nullptr,
     {{kSyntaxInt, true},
      {kSyntaxObject, false, u"parentObject", kPasteParentDoc},
      {kSyntaxInt, false, u"field", kPasteFieldDoc}},
     kFlagFlush,
     nullptr,
     u"objects",
     kPasteResultDoc},
    {"pasteObjectsFromString",
     nullptr,
     {{kSyntaxInt, true},
      {kSyntaxString, true, u"xml", u"XML Data"},
      {kSyntaxObject, false, u"parentObject", kPasteParentDoc},
      {kSyntaxInt, false, u"field", kPasteFieldDoc}},
     kFlagFlush,
     nullptr,
     u"objects",
     kPasteResultDoc},
    {"pasteValue",
     nullptr,
     {{kSyntaxObject, true, u"object", u"Owner object."}, {kSyntaxInt, true, u"targetIndex", u"Index"}},
     0,
     nullptr,
     nullptr,
     nullptr},
    {"removeLink",
     nullptr,
     {{kSyntaxInt, true, u"field",
       u"The t_links field of the data structure were the object will be removed from. The removed link is "
       u"of "
       u"course a non-parent link. Parent links can only be removed with deleteObject."},
      {kSyntaxObject, true, u"linkedObject",
       u"Object which will be removed from the t_links-field of an object."},
      {kSyntaxObject, false, u"object",
       u"Object were the linked object will be removed from (in the specified field). If no object is given "
       u"the "
       u"selected object is used."}},
     kFlagFlush,
     nullptr,
     nullptr,
     nullptr},
    {"removeValue",
     nullptr,
     {{kSyntaxInt, true, u"field",
       u"A data field which must be of a list-type (t_vint, t_links, ...) where a value will be removed."},
      {kSyntaxObject, false, u"object",
       u"Object which contains the list (specified by the field) where a value will be removed from. If no "
       u"object "
       u"is given the selected object is used."}},
     kFlagIndex | kFlagFlush,
     u"Position (starting with 0) of the value item which will be removed.",
     nullptr,
     nullptr},
    {"selectObject",
     nullptr,
     {{kSyntaxObject, true, u"object",
       u"Selects an object as the default object. This object can then be used for other commands which "
       u"specify no "
       u"explicit object."}},
     kFlagFlush,
     nullptr,
     nullptr,
     nullptr},
    {"setName",
     nullptr,
     {{kSyntaxObject, true, u"object", u"Specifies an object to rename."},
      {kSyntaxString, true, u"name", u"The new name of the object."}},
     kFlagFlush,
     nullptr,
     nullptr,
     nullptr},
    {"setValue",
     nullptr,
     {{kSyntaxInt, true, u"field", u"Data field which will be set."},
      {kSyntaxVariant, true, u"value", kValueDoc},
      {kSyntaxObject, false}},
     kFlagIndex | kFlagFlush,
     kSetIndexDoc,
     nullptr,
     nullptr},
    {"textUpdate",
     nullptr,
     {{kSyntaxInt, true, u"field", u"Data field which will be set."},
      {kSyntaxObject, true},
      {kSyntaxString, true, u"value", kValueDoc},
      {kSyntaxBool, true, u"deletion", u"Operation is deleting."},
      {kSyntaxInt, true, u"position", u"Position of the operation."},
      {kSyntaxInt, true, u"length", u"Length of the operation."}},
     kFlagIndex,
     kSetIndexDoc,
     nullptr,
     nullptr},
    {"cfgRead",
     u"Reads an arbitrary value from the configuration-file.",
     {{kSyntaxString, true}},
     0,
     nullptr,
     nullptr,
     nullptr},
    {"cfgString",
     u"Reads a string from the configuration-file, takes a default value.",
     {{kSyntaxString, true}, {kSyntaxString, false}},
     0,
     nullptr,
     nullptr,
     nullptr},
    {"cfgBool",
     u"Reads a bool from the configuration-file, takes a default value.",
     {{kSyntaxString, true}, {kSyntaxBool, false}},
     0,
     nullptr,
     nullptr,
     nullptr},
    {"cfgInt",
     u"Reads a int from the configuration-file, takes a default value.",
     {{kSyntaxString, true}, {kSyntaxInt, false}},
     0,
     nullptr,
     nullptr,
     nullptr},
};

// Ties a record's flag bit to what the syntax object needs to declare that flag: its two names and
// the kind of its value.
struct FlagSpec {
    unsigned bit;
    const char16_t* shortName;
    // Also the key under which the flag's documentation is added, so the declaration and the
    // documentation must use the same name.
    const char16_t* longName;
    int32_t kind;
};

// Flags are declared in this order, whatever order a record combines them in. For changeOrder,
// with flags 12, the index (12 & 1) and name (12 & 2) entries give 0 and are skipped, then flush
// and amount are declared.
constexpr FlagSpec kFlags[] = {
    {kFlagIndex, u"i", u"index", kSyntaxInt},
    {kFlagName, u"n", u"name", kSyntaxString},
    {kFlagFlush, u"fl", u"flush", kSyntaxBool},
    {kFlagAmount, u"am", u"amount", kSyntaxInt},
};

// Picks the documentation for a flag already found in the record. Only the index text varies
// between commands; the others are the same for each command that has the flag.
const char16_t* FlagDoc(const SyntaxSpec& spec, unsigned bit) {
    switch (bit) {
    case kFlagIndex:
        // Passed on without a null check, which is why a record with the index flag must bring its
        // own text.
        return spec.indexDoc;
    case kFlagName:
        return u"The name of the newly created object.";
    case kFlagFlush:
        return kFlushDoc;
    // Meant for kFlagAmount. A new flag bit needs a case of its own above, or it would be
    // documented with this text.
    default:
        return u"Defines the number of positions the object will be moved up/down. Default is 1.";
    }
}

} // namespace

bool BuildEditorCommandSyntax(const char* name, TArgSyntax& syntax) {
    // A linear search is enough for a table this small, and it needs no sorted order.
    for (const SyntaxSpec& spec : kSyntaxRecords) {
        if (std::strcmp(spec.name, name) != 0) continue;
        // From here on the syntax object is filled. An unknown name never gets this far, so it
        // leaves the object untouched.
        if (spec.description) syntax.SetDescription(spec.description);
        for (const ArgSpec& arg : spec.args) {
            // Stops at the first unused slot. moveObject declares four arguments and stops at the
            // fifth slot; textUpdate has no unused slot and ends with the array.
            if (!arg.kind) break;
            // The order of these calls sets the argument positions, so it has to follow the
            // record.
            syntax.AddArgument(arg.kind, arg.mandatory);
            // Without a name the argument is still declared with its kind, only undocumented, as
            // with all four arguments of moveObject.
            if (arg.docName) syntax.AddArgumentDoc(arg.docName, arg.docText);
        }
        for (const FlagSpec& flag : kFlags) {
            // Tests the single bit, so the other flags of the record do not matter here.
            if (!(spec.flags & flag.bit)) continue;
            syntax.AddFlag(flag.shortName, flag.longName, flag.kind, false);
            syntax.AddFlagDoc(flag.longName, FlagDoc(spec, flag.bit), wxString(), wxString());
        }
        if (spec.resultName) syntax.AddResultDoc(spec.resultName, spec.resultText);
        // Every record lands in the same group, the cfg ones included.
        syntax.SetNameAndGroup(Utf8CStringToWxString(name), u"DataStructCmds");
        return true;
    }
    // Reached only after the whole table was compared without a match.
    return false;
}
