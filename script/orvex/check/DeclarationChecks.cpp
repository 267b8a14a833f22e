// Checks of local variable definitions, member variables, properties and extensions.
#include "script/orvex/check/DeclarationChecks.h"
#include "script/orvex/check/ImplicitBoxing.h"

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/TypeResolution.h"

// The result is false only when the initial value fails its check or gives no usable type; a
// failed conversion is reported and still returns true.
bool CheckVarDef(INode& node, CheckContext& context) {
    auto& definition = static_cast<VarDefNode&>(node);
    // Declared before the first return, so later code finds the name even when the initial value
    // fails its check.
    context.DeclareName(&definition, definition.symbol);
    // Void counts as no type. This also drops the placeholder set below for a definition with
    // neither type nor value, so a second check starts from the same state.
    if (definition.type && definition.type->kind == TypeKind::Void) definition.type.reset();
    if (definition.type) {
        ResolveType(*definition.type, context, &definition);
        if (definition.init) {
            // Lets the value adapt to the declared type: an integer literal under Float becomes a
            // float. The pop comes before the failure return to keep the stack balanced.
            context.PushExpectedType(definition.type.get());
            const bool checked = definition.init->Check(context);
            context.PopExpectedType();
            if (!checked) return false;
        }
    } else if (definition.init) {
        if (!definition.init->Check(context)) return false;
        const bpType* inferred = definition.init->GetType();
        if (!inferred || inferred->kind == TypeKind::Void) {
            context.ReportError(&definition, "type can't be infered");
            return false;
        }
        // A copy, so the definition owns its type apart from the value's node.
        definition.type = std::make_unique<bpType>(*inferred);
        definition.typeInferred = 1;
        ResolveType(*definition.type, context, &definition);
    } else {
        definition.type = std::make_unique<bpType>(VoidType);
    }
    if (definition.init) {
        // The conversion is tested on the bare value; only an accepted one is boxed, which
        // replaces the node in init.
        if (context.CheckConversion(definition.type.get(), definition.init->GetType(), &definition, false))
            BoxImplicitly(definition.init, definition.type.get());
    } else if (definition.type->kind == TypeKind::Struct && definition.type->classDef) {
        // A struct without an initial value is still constructed, here with no arguments.
        CheckConstruction(*definition.type->classDef, context, {}, {}, &definition);
    }
    return true;
}

bool CheckVariableDef(INode& node, CheckContext& context) {
    auto& variable = static_cast<VariableDef&>(node);
    if (variable.type) ResolveType(*variable.type, context, &variable);
    // The field pass has checked the initial value against the type already.
    if (variable.init) variable.init->Check(context);
    return true;
}

bool CheckProperty(INode& node, CheckContext& context) {
    auto& property = static_cast<FieldDef&>(node);
    if (property.nativeGetter) return true;
    if (!property.getter) return false;
    // Set before the accessors are checked, so their checks can already read it.
    property.isInstance = property.isStatic ? 0 : 1;
    property.getter->Check(context);
    if (property.setter) property.setter->Check(context);
    if (property.init) {
        if (!property.isAutoProperty)
            context.ReportError(property.init.get(), "non auto-property cannot have a default value");
        property.init->Check(context);
    }
    return true;
}

bool CheckExtension(INode& node, CheckContext& context) {
    auto& extension = static_cast<ExtensionDef&>(node);
    // A template extension is skipped whole, since its parameters have no concrete types yet.
    if (!extension.templateParamNames.empty()) return true;
    for (auto& method : extension.methods)
        method->Check(context);
    return true;
}
