/*
 * Turns the project's tables into script classes. DeclareTableClasses drives the work: it enters a
 * class per named table, with table id -1 standing for the game, adds properties made from the
 * data fields, and then publishes the classes. Properties carry a field id and collection methods
 * a table id, so a few shared accessors and natives can serve many tables. The schema is read from
 * the project passed in, while the collection natives ask GetQelProject again on each call. The
 * order of the passes matters, because properties, lists and collections refer to other classes by
 * name.
 */
#include "script/orvex/library/TableClasses.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "files/XmlNameTable.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/BuiltinEnumerations.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/FieldProperties.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelEnumerators.h"
#include "script/orvex/library/QelLinks.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/TextHookLists.h"
#include "script/orvex/library/QelServices.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// One row of the map from a link field's id to a class name. The name has to be the singular name
// of a table, since PropertyType turns it into a class symbol and no check here shows whether such
// a class exists.
struct LinkTarget {
    int32_t field;
    const char* singularName;
};

// Link fields typed by the class of the table they point into; any other link is a QelObj.
const LinkTarget LinkTargetTable[] = {{121, "Scene"},
                                      {358, "Loading"},
                                      {303, "Character"},
                                      {306, "Language"},
                                      {368, "Action"},
                                      {337, "Action"},
                                      {379, "Action"},
                                      {381, "Action"},
                                      {386, "Action"},
                                      {468, "Character"},
                                      {469, "Scene"},
                                      {476, "Dialog"},
                                      {477, "ActiveText"},
                                      {481, "Action"},
                                      {482, "Action"},
                                      {483, "Button"},
                                      {484, "Object"},
                                      {611, "Character"},
                                      {563, "Action"},
                                      {579, "Dialog"},
                                      {610, "Button"},
                                      {589, "Font"},
                                      {633, "Action"},
                                      {685, "Font"},
                                      {686, "Object"},
                                      {735, "Font"},
                                      {755, "Language"},
                                      {766, "Action"},
                                      {767, "Action"},
                                      {768, "Action"},
                                      {851, "AudioBus"},
                                      {924, "AudioBus"},
                                      {852, "AudioBus"},
                                      {853, "AudioBus"},
                                      {854, "AudioBus"},
                                      {856, "Cursor"},
                                      {880, "Cursor"},
                                      {271, "Text"},
                                      {275, "Font"},
                                      {276, "Outfit"},
                                      {277, "CommentSet"},
                                      {283, "Cursor"},
                                      {311, "Object"},
                                      {457, "Font"},
                                      {581, "Font"},
                                      {920, "Font"},
                                      {919, "Font"},
                                      {503, "Scene"},
                                      {504, "Character"},
                                      {505, "Character"},
                                      {506, "Character"},
                                      {517, "Button"},
                                      {855, "AudioBus"},
                                      {298, "Button"},
                                      {320, "Font"},
                                      {388, "Action"},
                                      {607, "Button"},
                                      {659, "InterfaceClass"},
                                      {342, "Sprite"},
                                      {343, "Sprite"},
                                      {229, "Cursor"},
                                      {295, "Text"},
                                      {296, "Text"},
                                      {543, "Condition"},
                                      {545, "Animation"},
                                      {882, "Value"},
                                      {770, "Font"},
                                      {364, "Text"},
                                      {293, "Cursor"},
                                      {348, "Font"},
                                      {441, "ParticleContainer"},
                                      {641, "WaySystem"},
                                      {879, "Character"},
                                      {251, "Text"},
                                      {169, "Condition"},
                                      {170, "Sprite"},
                                      {171, "Animation"},
                                      {467, "ParticleContainer"},
                                      {665, "Animation"},
                                      {846, "Value"},
                                      {160, "Object"},
                                      {161, "Button"},
                                      {190, "Action"},
                                      {284, "Animation"},
                                      {825, "Character"},
                                      {204, "Condition"},
                                      {205, "Text"},
                                      {206, "Action"},
                                      {655, "Action"},
                                      {286, "Text"},
                                      {289, "Dialog"},
                                      {465, "Text"},
                                      {885, "Value"},
                                      {647, "Animation"},
                                      {648, "Animation"},
                                      {258, "Language"},
                                      {824, "Scene"},
                                      {624, "Text"},
                                      {526, "Font"},
                                      {625, "Action"},
                                      {626, "Animation"},
                                      {559, "Text"},
                                      {560, "Button"},
                                      {575, "Action"},
                                      {678, "Character"},
                                      {680, "Action"},
                                      {850, "AudioBus"}};

// The one integer field that PropertyType gives an enumeration type.
constexpr int32_t ActionPartCommandField = 179;

const char* LinkTargetOf(int32_t field) {
    // The rows are in no id order, hence the scan. The first match wins, so a second row for the
    // same id would have no effect.
    for (const LinkTarget& row : LinkTargetTable)
        if (row.field == field) return row.singularName;
    // Null makes PropertyType fall back to QelObj.
    return nullptr;
}

// The registered names of a table's fields start with the table's stem, which properties drop.
size_t StemLength(const TQuelvarine& project, int32_t tableId) {
    // Stem lengths that the plural-name rule below would not give, so they are matched first. The
    // game, id -1, drops 4 characters and table 27 drops 15.
    static const struct {
        int32_t table;
        size_t length;
    } special[] = {{-1, 4}, {24, 4}, {25, 6}, {26, 9}, {27, 15}, {31, 14}, {37, 8}};
    for (const auto& row : special)
        if (row.table == tableId) return row.length;
    // Otherwise the stem is the plural name less its last character: a plural of 10 characters
    // gives 9. The test for an empty name keeps 0 - 1 from wrapping round to a huge size_t.
    const size_t plural = std::strlen(project.GetTablePluralName(tableId, false).CStr());
    return plural > 0 ? plural - 1 : 0;
}

// Finds or makes the class of one table and derives it from QelObj. A table without a singular
// name gives null, which the caller keeps in its array and skips in the later passes.
ClassDef* ObjectClass(const TQuelvarine& project, int32_t tableId, ClassDef& qelObj) {
    const std::string name = project.GetTableSingularName(tableId, false).CStr();
    if (name.empty()) return nullptr;
    const int16_t symbol = InternSymbol(name.c_str());
    ClassDef* cls = nullptr;
    // A class of this name may already be in the map. It is then extended and not replaced, so
    // pointers to it held elsewhere stay good.
    if (ClassDef** existing = LibraryClassMap().Find(symbol)) {
        cls = *existing;
    } else {
        cls = NewLibraryClass(name.c_str());
        // Entered now, well before PublishLibraryClass, so that the name can be found while the
        // classes are still getting their members.
        LibraryClassMap().Set(symbol, cls);
    }
    // Set on both paths, so a class that was found in the map also gets QelObj as its base.
    cls->baseClass = &qelObj;
    EnterTableObjectClass(tableId, *cls);
    return cls;
}

// Names the class by its symbol alone and leaves its ClassDef unbound, so a property can refer to
// a class that is not published yet.
bpType ClassTypeNamed(const std::string& name) {
    return bpType(TypeKind::Class, false, InternSymbol(name.c_str()));
}

// The property type of a field, or Void when the field gets no property.
bpType PropertyType(const TQuelvarine& project, const FieldDescriptor& field) {
    // The data type decides the property type. The field id matters in two cases, the command
    // field and single links, and the target table in one, link lists.
    switch (field.GetType()) {
    case eDataBool:
        return BoolType;
    case eDataInt:
        return field.GetId() == ActionPartCommandField
                   ? bpType(TypeKind::Enum, false, InternSymbol("ActionCommand"))
                   : IntType;
    case eDataFloat:
        return FloatType;
    case eDataString:
        return StringType;
    case eDataPoint:
        return bpType(TypeKind::Struct, false, InternSymbol("point"));
    case eDataPath:
        return bpType(TypeKind::Struct, false, InternSymbol("path"));
    case eDataRect:
        return bpType(TypeKind::Struct, false, InternSymbol("rect"));
    case eDataSprite:
        return bpType(TypeKind::Struct, false, InternSymbol("sprite"));
    // These lists become arrays whose element type comes from FieldElementType. Lists of links are
    // not among them, as they have classes of their own.
    case eDataRectList:
    case eDataSpriteList:
    case eDataPointList:
    case eDataStringList:
    case eDataIntList:
    case eDataPathList:
    case eDataFloatList:
    case eDataTextList:
    case eDataBoolList:
        return bpType::InitWithElement(TypeKind::Array, FieldElementType(field.GetType()));
    case eDataLink: {
        // Field 303 has a row and is typed Character; an id without a row, such as 999, is typed
        // QelObj.
        const char* target = LinkTargetOf(field.GetId());
        return ClassTypeNamed(target ? target : "QelObj");
    }
    case eDataLinkList: {
        const std::string target = project.GetTableSingularName(field.GetTargetTable(), false).CStr();
        // The target table decides here, not LinkTargetTable: a target with the singular name
        // Character gives CharacterList. The test for a negative target is needed because id -1 is
        // the game, for which DeclareTableClasses makes no list class.
        return ClassTypeNamed(field.GetTargetTable() >= 0 && !target.empty() ? target + "List"
                                                                             : "QelObjList");
    }
    // Void makes AddFieldProperties leave the field without a property.
    default:
        return VoidType;
    }
}

// The stripped name, renamed where it would clash with the members of QelObj.
std::string PropertyName(const char* registered, size_t stem, int32_t type) {
    // With a stem of 9, the string field CharacterName is cut to Name and then becomes NameField
    // below. A name no longer than the stem gives an empty result, and the caller then adds no
    // property.
    std::string name = std::strlen(registered) > stem ? registered + stem : "";
    if (name == "Remove") return "PartRemoved";
    // The type tests keep the renaming narrow: an Id that is not a string stays Id, and a Name
    // that is neither a string nor a link stays Name.
    if (type == eDataString && name == "Id") return "GameId";
    if (type == eDataString && name == "Name") return "NameField";
    if (type == eDataLink && name == "Name") return "NameLink";
    return name;
}

// Walks the fields of one table, entering each named one in the enumeration and, where its type
// allows, adding a property to the class. The class must not be published yet.
void AddFieldProperties(const TQuelvarine& project, int32_t tableId, ClassDef& cls, EnumDef& fields) {
    TDataGroup* group = project.GetDataGroup(tableId);
    // A table without a data group leaves both the class and the enumeration as they were.
    if (!group) return;
    const size_t stem = StemLength(project, tableId);
    for (const FieldDescriptor& field : group->GetFields()) {
        const char* registered = GetXMLNameChars(field.GetId());
        if (!registered || !*registered) continue;
        // Comes before the type is looked at, so QelField also holds fields that get no property.
        // The full registered name is used, stem included, which keeps the Name fields of two
        // tables apart.
        AddEnumValue(fields, registered, field.GetId());
        const bpType type = PropertyType(project, field);
        const FieldAccessors accessors = FieldAccessorsOf(field.GetType());
        // A property needs both a script type and a getter; a field lacking either is skipped.
        if (type.kind == TypeKind::Void || !accessors.getter) continue;
        const std::string name = PropertyName(registered, stem, field.GetType());
        if (name.empty()) continue;
        // The accessors are chosen by data type and not by field, so the field id passed here is
        // what tells them which field to use.
        AddClassProperty(cls, name.c_str(), type, accessors.getter, accessors.setter, field.GetId());
    }
}

// Looks the table up afresh on each call, so no table pointer outlives a change of project. Null
// when no project is open.
TTable* ScriptTable(int32_t tableId) {
    TQuelvarine* project = GetQelProject();
    return project ? project->GetTable(tableId) : nullptr;
}

// Gives 0 without a project or table, so a script that counts positions up to Len does nothing.
int32_t TableLen(int32_t tableId) {
    TTable* table = ScriptTable(tableId);
    return table ? table->GetObjectCount() : 0;
}

// New wrappers each time, outside the cache; null out of range.
void* TableIndex(int32_t position, int32_t tableId) {
    TTable* table = ScriptTable(tableId);
    TQuelvarineObject* object = nullptr;
    // A negative position is refused before the table is asked. The object is tested as well as
    // the result, so a null object gives null and not a wrapper around nothing.
    if (!table || position < 0 || !table->GetObjectAt(position, object) || !object) return nullptr;
    return CreateUncachedQelObj(TQelObjRef(object));
}

// Finds an object by its name and wraps it anew, as TableIndex does. Null when there is no
// project, no table or no such name. The script's UTF-8 text is converted first, because the
// search takes a wxString.
void* TableIndexByName(const ScriptString* name, int32_t tableId) {
    TTable* table = ScriptTable(tableId);
    TQelObjRef object;
    if (!table || !table->FindObjectByName(Utf8ToWxString(std::string(name->View())), object)) return nullptr;
    return CreateUncachedQelObj(object);
}

// The class named by the table's plural name gives the table as a whole.
void DeclareCollectionClass(const TQuelvarine& project, int32_t tableId, const ClassDef& element,
                            CheckContext& context) {
    const std::string name = project.GetTablePluralName(tableId, false).CStr();
    // A plural name that is already taken by a library class is left alone, so that table gets no
    // collection class.
    if (name.empty() || LibraryClassMap().Find(InternSymbol(name.c_str()))) return;
    ClassDef* cls = NewLibraryClass(name.c_str());
    const bpType item = ClassType(element);
    // The natives take no object. Their table id is a trailing parameter that the parameter lists
    // given here leave out, because extraArgument supplies it below.
    AddClassMethod(*cls, "Len", NativeAddress(&TableLen), IntType, {}, true);
    AddClassMethod(*cls, "Index", NativeAddress(&TableIndex), item, {IntType}, true);
    // Shares the name Index with the method above; the parameter type, int or string, tells the
    // two apart.
    AddClassMethod(*cls, "Index", NativeAddress(&TableIndexByName), item, {StringType}, true);
    // The element type is attached first and the symbol set afterwards, which makes the result an
    // enumerator over this table's class.
    bpType enumerator = bpType::InitWithElement(TypeKind::Class, item);
    enumerator.symbol = SymEnumerator;
    AddClassMethod(*cls, "GetEnumerator", NativeAddress(&CreateTableEnumerator), enumerator, {}, true);
    // Has to reach each method before the class is published, since all four natives depend on the
    // id. For table 3, a script's Index(0) arrives as TableIndex(0, 3).
    for (auto& method : cls->methods)
        method->extraArgument = tableId;
    PublishLibraryClass(*cls, context);
}

} // namespace

// Runs the passes in a fixed order: enter the classes, make the lists, add members, publish, then
// add the collections. The class map must already hold the hook list classes from
// DeclareTextHookLists.
void DeclareTableClasses(const TQuelvarine& project, ClassDef& qelObj, CheckContext& context) {
    EnumDef* fields = DeclareLibraryEnum("QelField");
    // The filled enumeration doubles as the mark that the work is done, so a second call ends here
    // and adds nothing twice.
    if (!fields->values.empty()) return;
    // Every class is entered before any is resolved: properties and lists name one another.
    ClassDef* classes[kTableClassCount] = {};
    // Slot 0 belongs to the game and slot t + 1 to table t. With a count of 5 the ids run from -1
    // to 3.
    for (int32_t table = -1; table + 1 < kTableClassCount; ++table)
        classes[table + 1] = ObjectClass(project, table, qelObj);
    // The list for plain QelObj comes first. The loop below starts at table 0, so the game gets no
    // list class.
    std::vector<ClassDef*> lists{DeclareLinkListClass(qelObj)};
    for (int32_t table = 0; table + 1 < kTableClassCount; ++table)
        if (classes[table + 1]) lists.push_back(DeclareLinkListClass(*classes[table + 1]));
    // A separate pass, because a field of an early table may link to the class of a later one.
    for (int32_t table = -1; table + 1 < kTableClassCount; ++table)
        if (classes[table + 1]) AddFieldProperties(project, table, *classes[table + 1], *fields);
    // Must come before the game's class is published, like all additions of members. Slot 0 is
    // null if the game has no singular name.
    if (classes[0]) AddGameTextHookProperties(*classes[0]);
    for (ClassDef* cls : classes)
        if (cls) DeclareBehaviourNatives(GetSymbolName(cls->symbol), *cls);
    // Publishing starts once the table classes have all their members, and the list classes, whose
    // elements are these classes, follow.
    for (ClassDef* cls : classes)
        if (cls) PublishLibraryClass(*cls, context);
    for (ClassDef* cls : lists)
        PublishLibraryClass(*cls, context);
    MakeLinkListArrays(context);
    MakeFieldArrayClasses(context);
    // Comes last so that a plural name taken by a class entered above is found in the map and
    // skipped. Starting at 0 leaves the game without a collection.
    for (int32_t table = 0; table + 1 < kTableClassCount; ++table)
        if (classes[table + 1]) DeclareCollectionClass(project, table, *classes[table + 1], context);
}
