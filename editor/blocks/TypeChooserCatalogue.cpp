/*
 * Offers the known types as a tree, turns a chosen item back into a type and lays out the rows for
 * its template arguments. The tree and ApplyTypeSelection share an encoding: an item's userData
 * holds either a small kind number or a pointer to a definition, and its image index tells folder,
 * type and enum apart. The definitions belong to the compiler's tables, so an item is usable only
 * as long as its definition lives. A chosen type comes without arguments, which
 * CompleteTemplateArguments then fills in.
 */
#include "editor/blocks/TypeChooserCatalogue.h"

#include "editor/blocks/BlockChooserCatalogue.h"
#include "editor/blocks/BlockSymbols.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// Below this an item's data is a kind code, not a definition.
constexpr uintptr_t KindDataLimit = 100;
constexpr int32_t ArgumentCellFlags = 2;

// The number is stored in the pointer value itself and must never be dereferenced;
// ApplyTypeSelection tells it from an address by KindDataLimit.
void* KindData(TypeKind kind) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(kind));
}

// A name with "<" or "[" stands for a type whose arguments are already filled in. The tree lists
// just the generic class, and the arguments are chosen in the rows.
bool IsGenericListed(const std::string& name) {
    return name.find('<') == std::string::npos && name.find('[') == std::string::npos;
}

// Lives for a single fill, as it holds the edited type and the filter by reference. While items
// are added, selected notes the one that matches the edited type, and a later match replaces an
// earlier one. An item that the filter hides is never noted, so the tree may end up with nothing
// selected.
class TypeTreeFiller {
public:
    TypeTreeFiller(TreeView& tree, const bpType& edited, const std::string& filter)
        : tree(tree), edited(edited), filter(filter) {}

    void Fill(bool allowVoid) {
        TreeItem* root = tree.ResetRoot();
        TreeItem* basic = tree.AddItem(root, "Basic Types", TypeChooserFolder);
        if (allowVoid) Kind(basic, "void", TypeKind::Void);
        Kind(basic, "FuncPtr<>", TypeKind::FuncPtr);
        Kind(basic, "MemFuncPtr<>", TypeKind::MemFuncPtr);
        Kind(basic, "Func<>", TypeKind::Func);
        Kind(basic, "Array<>", TypeKind::Array);
        PrimitiveClassMap().ForEach([&](uint8_t, ClassDef* cls) {
            // The primitive types are listed through their classes, without "any".
            if (cls && std::string(GetSymbolName(cls->symbol)) != "any") Class(basic, cls);
        });
        TreeItem* internal = tree.AddItem(root, "Internal Classes", TypeChooserFolder);
        BuiltinEnums().ForEach([&](int16_t, EnumDef* enumeration) { Enum(internal, enumeration); });
        for (ClassDef* cls : ScriptClassTableClasses()) ListedClass(internal, cls);
        TreeItem* blocks = tree.AddItem(root, "Blocks", TypeChooserFolder);
        BlockClassTable().ForEach([&](int16_t, ClassDef* cls) { ListedClass(blocks, cls); });
        BlockEnumTable().ForEach([&](int16_t, EnumDef* enumeration) { Enum(blocks, enumeration); });
        for (TreeItem* category : root->children) {
            tree.ExpandItem(category, true);
            category->expanded = true; // an empty one too
        }
        // Selected last, because this runs the tree's selection handlers, which then find the tree
        // complete.
        if (selected) tree.SelectItem(selected);
    }

private:
    void Kind(TreeItem* parent, const char* label, TypeKind kind) {
        // The filter is matched against the whole label here, "<>" included, whereas Class matches
        // the bare name.
        if (!MatchesChooserFilter(label, filter)) return;
        TreeItem* item = tree.AddItem(parent, label, TypeChooserType, KindData(kind));
        if (edited.kind == kind) selected = item;
    }
    void Class(TreeItem* parent, ClassDef* cls) {
        const std::string name = GetSymbolName(cls->symbol);
        if (!MatchesChooserFilter(name, filter)) return;
        TreeItem* item = tree.AddItem(parent, cls->templateParams.empty() ? name : name + "<>", TypeChooserType, cls);
        // A null class never gets this far, so an edited type without a class matches no item.
        if (edited.classDef == cls) selected = item;
    }
    void ListedClass(TreeItem* parent, ClassDef* cls) {
        if (cls && IsGenericListed(GetSymbolName(cls->symbol))) Class(parent, cls);
    }
    void Enum(TreeItem* parent, EnumDef* enumeration) {
        if (!enumeration) return;
        const std::string name = GetSymbolName(enumeration->symbol);
        if (!MatchesChooserFilter(name, filter)) return;
        TreeItem* item = tree.AddItem(parent, name, TypeChooserEnum, enumeration);
        if (edited.enumDef == enumeration) selected = item;
    }

    TreeView& tree;
    const bpType& edited;
    const std::string& filter;
    TreeItem* selected = nullptr;
};

// The template parameters of the type's class, else one for arrays and function types.
size_t ExpectedTemplateArguments(const bpType& type) {
    // A class with parameters settles the count; a class without any still falls through to the
    // kind.
    if (type.classDef && !type.classDef->templateParams.empty()) return type.classDef->templateParams.size();
    switch (type.kind) {
    case TypeKind::Array:
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
    case TypeKind::Func: return 1;
    default: return 0;
    }
}

} // namespace

void FillTypeTree(TreeView& tree, const bpType& edited, bool allowVoid, const std::string& filter) {
    TypeTreeFiller(tree, edited, filter).Fill(allowVoid);
}

bool ApplyTypeSelection(const TreeItem* item, bpType& edited) {
    if (!item || item->imageIndex == TypeChooserFolder) return false;
    const auto data = reinterpret_cast<uintptr_t>(item->userData);
    if (data < KindDataLimit) {
        // The type is replaced as a whole here and below, so arguments of the earlier choice do
        // not carry over.
        edited = bpType(static_cast<TypeKind>(data));
    } else {
        // userData is untyped, so the image index decides which definition it is cast to; it must
        // agree with what Enum and Class stored.
        const int16_t symbol = item->imageIndex == TypeChooserEnum ? static_cast<const EnumDef*>(item->userData)->symbol
                                                                   : static_cast<const ClassDef*>(item->userData)->symbol;
        edited = bpType(TypeKind::Class, false, symbol);
        // Primitive types were listed as classes, but the compiler knows them by a kind of their
        // own, so the class type just built is replaced.
        if (const uint8_t* primitive = PrimitiveTypeNames().Find(symbol))
            edited = bpType(static_cast<TypeKind>(*primitive));
    }
    CheckContext resolution;
    ResolveType(edited, resolution, nullptr);
    return true;
}

void CompleteTemplateArguments(bpType& type) {
    const size_t expected = ExpectedTemplateArguments(type);
    // A function type without arguments expects one, which is also the last, and gets void; a
    // class with two parameters and one argument gets int for the second. Arguments beyond the
    // expected number stay.
    while (type.typeArgs.size() < expected) {
        const bool last = type.typeArgs.size() + 1 == expected;
        type.typeArgs.emplace_back(IsFunctionKind(type.kind) && last ? TypeKind::Void : TypeKind::Int);
    }
}

void BuildTemplateArgumentRows(GridSizer& grid, bpType& edited, const std::function<void(size_t)>& edit) {
    // Destroys the widgets of the previous build, so a pointer to an old button must not be kept
    // across this call.
    grid.ClearAndDestroy();
    CompleteTemplateArguments(edited);
    for (size_t i = 0; i < edited.typeArgs.size(); ++i) {
        auto* button = new Button(edited.typeArgs[i].DisplayName(false));
        // Copies of edit and the index are captured, because the click comes long after this call
        // and the loop have ended.
        button->clickCallbacks.push_back([edit, i] { edit(i); });
        // The button goes in column 2 and the index in column 0; column 1 gets nothing.
        grid.AddCell(button, int32_t(i), 2, ArgumentCellFlags);
        grid.AddCell(new Label(std::to_string(i)), int32_t(i), 0, ArgumentCellFlags);
    }
}
