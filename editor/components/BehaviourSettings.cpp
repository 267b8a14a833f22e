#include "editor/components/BehaviourSettings.h"

#include <memory>
#include <vector>

#include "data/game/TQuelvarineGame.h"
#include "editor/components/BehaviourClasses.h"
#include "editor/components/ComponentKindTable.h"
#include "editor/objects/FieldHelpers.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"

namespace {

// The scalar kinds as their setting codes: bool, integer, float, enumeration, string, point,
// path; 0 for others.
int32_t ScalarCode(const bpType& type) {
    switch (type.kind) {
    case TypeKind::Bool: return kSettingBool;
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Long:
    case TypeKind::Byte: return kSettingInt;
    case TypeKind::Float:
    case TypeKind::Double: return kSettingFloat;
    case TypeKind::Enum: return kSettingEnum;
    case TypeKind::String: return kSettingString;
    case TypeKind::Struct: {
        const std::string name = type.classDef ? ClassName(*type.classDef) : GetSymbolName(type.symbol);
        return name == "Point" ? kSettingPoint : name == "Path" ? kSettingPath : 0;
    }
    default: return 0;
    }
}

const EnumDef* EnumerationOf(const bpType& type) {
    if (type.kind == TypeKind::Enum) return type.enumDef;
    if (type.kind == TypeKind::Array && !type.typeArgs.empty()) return type.typeArgs[0].enumDef;
    return nullptr;
}

} // namespace

int32_t BehaviourSettingType(const bpType& type) {
    if (type.kind == TypeKind::Array) {
        if (type.typeArgs.empty()) return 0;
        switch (ScalarCode(type.typeArgs[0])) {
        case kSettingBool: return kSettingBoolArray;
        case kSettingInt: return kSettingIntArray;
        case kSettingFloat: return kSettingFloatArray;
        case kSettingEnum: return kSettingEnumArray;
        case kSettingString: return kSettingStringArray;
        case kSettingPoint: return kSettingPointArray;
        case kSettingPath: return kSettingPathList;
        default: return 0;
        }
    }
    if (type.kind == TypeKind::Class) {
        // An engine object: a class named like a table of the project.
        TQuelvarineGame* game = GetEditorGame();
        const std::string name = type.classDef ? ClassName(*type.classDef) : GetSymbolName(type.symbol);
        const int32_t table = game ? game->GetTableIdBySingularName(Utf8ToWxString(name), false) : -1;
        return table >= 0 && kSettingTableLinkFirst + table <= kSettingTableLinkLast ? kSettingTableLinkFirst + table : 0;
    }
    return ScalarCode(type);
}

namespace {

void AppendSetting(int16_t symbol, const bpType& type, ComponentKind& kind) {
    ComponentSetting setting;
    setting.type = BehaviourSettingType(type);
    if (setting.type == 0) return;
    setting.label = setting.key = GetSymbolName(symbol);
    if (const EnumDef* definition = EnumerationOf(type)) {
        auto entries = std::make_unique<ComponentEnumeration>();
        for (const EnumDef::Value& value : definition->values)
            entries->emplace_back(value.name, value.value);
        setting.enumeration = entries.get();
        kind.enumerations.push_back(std::move(entries));
    }
    kind.settings.push_back(setting);
}

} // namespace

void AppendBehaviourSettings(const ClassDef& cls, const std::string& contextClassName, ComponentKind& kind) {
    std::vector<const ClassDef*> chain;
    for (const ClassDef* c = &cls; c && !c->noSource && ClassName(*c) != contextClassName; c = c->baseClass)
        chain.push_back(c);
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        for (const auto& variable : (*c)->memberVariables)
            if (variable && variable->type && !variable->isStatic) AppendSetting(variable->symbol, *variable->type, kind);
        for (const auto& field : (*c)->fields)
            if (field) AppendSetting(field->symbol, field->type, kind);
    }
}
