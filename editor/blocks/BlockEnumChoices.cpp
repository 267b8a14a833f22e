/*
 * Builds the text and value pairs offered for an enum input and finds where the input's stored
 * value sits among them. An ordinary enumeration passes through whole, while the field enumeration
 * is narrowed by two independent filters: the field type a tween signature animates, and the data
 * table reached through the class on the object input. Both filters read the project's data
 * groups, so without an open game nothing is narrowed. In the table helpers -1 means the game and
 * -2 means no table, and the two must be kept apart.
 */
#include "editor/blocks/BlockEnumChoices.h"

#include "data/model/DataTypeCode.h"
#include "data/model/FieldDescriptor.h"
#include "data/model/TDataGroup.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/objects/FieldHelpers.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/QelObj.h"

namespace {

// The tween calls and the kind of field each animates.
constexpr struct {
    // Compared as a whole with the block's funcText, so the signature must match character for
    // character or the type filter stays off.
    const char* func;
    int32_t kind;
} TweenFields[] = {
    {"to(QelObj,QelField,int,float,Ease,void)", eDataInt},
    {"to(QelObj,QelField,point,float,Ease,void)", eDataPoint},
    {"to(QelObj,QelField,float,float,Ease,void)", eDataFloat},
};

// The enumeration whose items are field ids.
constexpr const char* FieldEnumeration = "QelField";

// The game (-1) and the tables.
template <class Visit> void ForEachTable(const TQuelvarine& project, Visit visit) {
    // Runs from -1 to kTableClassCount - 2 and skips tables without a data group, so visit only
    // gets groups that exist.
    for (int32_t table = -1; table + 1 < kTableClassCount; ++table)
        if (const TDataGroup* group = project.GetDataGroup(table)) visit(table, *group);
}

// The type code of the field, or -1.
int32_t FieldKind(const TQuelvarine& project, int32_t field) {
    int32_t kind = -1;
    ForEachTable(project, [&](int32_t, const TDataGroup& group) {
        // Once a type is found the remaining groups are not searched, so the first table that
        // holds the field id decides.
        if (const FieldDescriptor* found = kind < 0 ? group.FindField(field) : nullptr) kind = found->GetType();
    });
    return kind;
}

// The table the first class of the chain named after a table stands for; -2 for none.
int32_t TableOfClass(const TQuelvarine& project, const ClassDef* cls) {
    // Going up the bases lets a class derived from a table's class still map to that table; the
    // nearest matching name wins.
    for (; cls; cls = cls->baseClass) {
        const std::string name = GetSymbolName(cls->symbol);
        int32_t bound = -2;
        ForEachTable(project, [&](int32_t table, const TDataGroup&) {
            if (bound == -2 && std::string(project.GetTableSingularName(table, false).CStr()) == name) bound = table;
        });
        if (bound != -2) return bound;
    }
    return -2;
}

// The table of the block's object input when it is connected; -2 for none.
int32_t ObjectTable(const TQuelvarine& project, const BlocksEditor& canvas, const BlockEditor& block) {
    // A call statement has its object on input 1, the other kinds on input 0.
    const int32_t input = block.record.kind == BlockCallStatement ? 1 : 0;
    for (const BlockConnection& connection : block.record.inputConnections) {
        if (connection.pin != input) continue;
        const BlockEditor* peer = canvas.Find(connection.other);
        // A link to a block that is not found, or to an output it does not have, counts as no
        // table, which leaves the table filter off.
        if (!peer || connection.otherPin >= peer->record.OutputCount()) return -2;
        return TableOfClass(project, peer->record.GetOutput(connection.otherPin).type.classDef);
    }
    return -2;
}

} // namespace

std::vector<std::pair<std::string, int32_t>> InlineEnumItems(const BlocksEditor& canvas, const BlockEditor& block,
                                                            int32_t pin, int32_t& current) {
    std::vector<std::pair<std::string, int32_t>> items;
    current = -1;
    if (pin < 0 || pin >= block.record.InputCount()) return items;
    const EnumDef* enumeration = block.record.GetInput(pin).type.enumDef;
    if (!enumeration) return items;
    const TQuelvarine* project = GetEditorGame();
    // kind and table leave their defaults only when this holds, so the later uses of project are
    // reached only with a game open.
    const bool perField = project && std::string(GetSymbolName(enumeration->symbol)) == FieldEnumeration;
    int32_t kind = -1, table = -2;
    if (perField) {
        for (const auto& tween : TweenFields)
            if (block.record.funcText == tween.func) kind = tween.kind;
        table = ObjectTable(*project, canvas, block);
    }
    const TDataGroup* group = table != -2 ? project->GetDataGroup(table) : nullptr;
    const BlockDefault* entry = block.record.FindDefault(pin);
    for (const EnumDef::Value& value : enumeration->values) {
        // A field that no table knows has type -1 and is therefore dropped whenever a tween type
        // is set.
        if (kind >= 0 && FieldKind(*project, value.value) != kind) continue;
        if (group && !group->FindField(value.value)) continue;
        // The index counts positions in the filtered list: with values 4, 6 and 9, where 6 was
        // filtered out and 9 is stored, current becomes 1. It is taken before the append, the
        // first of equal values wins, and it stays -1 when the stored value itself was filtered
        // out.
        if (entry && value.value == entry->value.intValue && current < 0) current = int32_t(items.size());
        items.emplace_back(value.name, value.value);
    }
    return items;
}
