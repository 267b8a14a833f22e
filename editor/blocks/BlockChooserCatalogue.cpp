/*
 * Fills the block chooser's tree with what can be placed: control blocks, overrides, and the
 * members of the basic, internal and block classes. FillBlockTree runs one Filler pass, which
 * drops the old records, resets the tree and sends each class through ListClass and ListMembers to
 * Entry. On the way, entries are tested against the text filter and, when the chooser was opened
 * from a pin, against that pin's type and direction. Each entry that can be picked is given the
 * address of its record in results, so the records have to live as long as the tree uses them.
 */
#include "editor/blocks/BlockChooserCatalogue.h"

#include <algorithm>

#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/PinTypeColor.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/HighlightSpan.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/TypeResolution.h"

// The columns are the label, the folder (null puts the row straight under Control Blocks), the
// kind copied into the record, execIn, execOut and the category that ControlRowFitsPin tests. Rows
// appear in the tree in this order, and a folder stands where its first listed row puts it. Kinds
// and categories are compared as plain numbers there, so a change here has to be made in both
// places.
const ControlBlockRow ControlBlockRows[29] = {
    {"New Class", nullptr, 0, false, false, 0},
    {"New Field", nullptr, 3, false, true, 1},
    {"New Variable", nullptr, 4, false, false, 1},
    {"New Function", nullptr, 1, false, true, 1},
    {"New Enum", nullptr, 34, false, false, 0},
    {"New State", nullptr, 33, false, false, 1},
    {"New Event", nullptr, 35, false, false, 0},
    {"New Comment", nullptr, 32, false, false, 0},
    {"String", "Helpers", 8, false, false, 2},
    {"Is", "Helpers", 9, false, false, 3},
    {"As", "Helpers", 10, false, false, 3},
    {"[] Array", "Helpers", 12, false, false, 4},
    {"[] Map", "Helpers", 29, false, false, 4},
    {"? Select", "Helpers", 30, false, false, 4},
    {"?? Opt", "Helpers", 11, false, false, 5},
    {"... Range", "Helpers", 28, false, false, 9},
    {"Branch", "Control Flow", 19, true, true, 5},
    {"= Assign", nullptr, 21, true, true, 4},
    {"Switch", "Control Flow", 27, true, true, 6},
    {"Foreach", "Control Flow", 25, true, true, 6},
    {"For", "Control Flow", 26, true, true, 6},
    {"While", "Control Flow", 24, true, true, 6},
    {"Return", "Control Flow", 20, true, false, 6},
    {"Break", "Control Flow", 23, true, false, 6},
    {"Continue", "Control Flow", 31, true, false, 6},
    {"Create Var", nullptr, 18, true, true, 4},
    {"FuncNode", "Helpers", 22, false, true, 8},
    {"Call On Func Exec", "Helpers", 17, true, true, 7},
    {"Call On Func", "Helpers", 16, false, false, 7},
};

namespace {

// Only ASCII letters are folded. The other bytes, such as those of UTF-8 sequences, are compared
// as they are, so a match position is valid in the unfolded text too.
char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Byte position of the filter in the text (ASCII case folding); npos when absent.
size_t FindFolded(const std::string& text, const std::string& filter) {
    // An empty filter matches at 0, which lets every text pass. Entry tests for the empty filter
    // itself before it marks a match.
    if (filter.empty()) return 0;
    const auto at = std::search(text.begin(), text.end(), filter.begin(), filter.end(),
                                [](char a, char b) { return Fold(a) == Fold(b); });
    return at == text.end() ? std::string::npos : size_t(at - text.begin());
}

uint32_t RunColor(const bpType& type) {
    return PackedPinColor(PinTypeColor(type));
}

void AddRun(std::vector<HighlightSpan>* runs, size_t start, size_t end, uint32_t color) {
    // Callers that want only the text pass null. The range is half open, as end is the label's
    // size after the piece was added.
    if (runs) runs->push_back(HighlightSpan{start, end, color, -1, nullptr});
}

std::string TypeText(const bpType& type) {
    return type.DisplayName(false);
}

// The class is the other one or derives from it; false when either is missing.
bool IsClassOrBase(const ClassDef* base, const ClassDef* derived) {
    return base && derived && CheckContext::IsSubclassOf(base, derived);
}

std::string ClassName(const ClassDef& cls) {
    return GetSymbolName(cls.symbol);
}

// A parameter list: types with names, as the signature gives them.
struct Parameters {
    // These pointers, like result, point into the signature's typeArgs, so the signature must
    // outlive the list and stay unchanged. types and names have equal length.
    std::vector<const bpType*> types;
    std::vector<std::string> names;
    const bpType* result = nullptr;
};

Parameters ParametersOf(const bpType& signature, const std::vector<std::unique_ptr<bpParam>>& params) {
    Parameters list;
    // A signature without type arguments gives no parameters and a null result, which ResultFits
    // turns down.
    if (signature.typeArgs.empty()) return list;
    // The last type argument is the result: of three arguments A, B, C, the parameters are A and B
    // and the result is C.
    for (size_t i = 0; i + 1 < signature.typeArgs.size(); ++i) {
        list.types.push_back(&signature.typeArgs[i]);
        // A type without a matching parameter node gets an empty name, and the label then shows
        // the type alone.
        list.names.push_back(i < params.size() ? GetSymbolName(params[i]->symbol) : "");
    }
    list.result = &signature.typeArgs.back();
    return list;
}

// "name(type name, ...) -> result", or the operator form; colour runs per type.
std::string BlockChooserCatalogueLabel(const std::string& name, const Parameters& list, bool constructor,
                                       bool operators, std::vector<HighlightSpan>* runs) {
    std::string label = name;
    const char* symbol = operators ? OperatorSymbolOf(name) : nullptr;
    // A missing or empty symbol, or "#", keeps the ordinary call form with the name.
    const bool operatorForm = symbol && *symbol && std::string(symbol) != "#";
    if (operatorForm) {
        label.clear();
        const auto type = [&](size_t i) {
            const size_t start = label.size();
            label += TypeText(*list.types[i]);
            AddRun(runs, start, label.size(), RunColor(bpType(list.types[i]->kind)));
        };
        // With the symbol +, one operand type A reads "+A" and two operand types A and B read "A +
        // B". The function's name is not part of this form, so a filter match in the name has no
        // place in the label.
        if (list.types.size() == 1) {
            label += symbol;
            type(0);
        } else {
            for (size_t i = 0; i < list.types.size(); ++i) {
                if (i) label += std::string(" ") + symbol + " ";
                type(i);
            }
        }
    }
    // ListMembers passes constructors with an empty name, so the label begins with this word.
    if (constructor) label += "Construct";
    if (!operatorForm) {
        label += "(";
        for (size_t i = 0; i < list.types.size(); ++i) {
            if (i) label += ", ";
            const size_t start = label.size();
            label += TypeText(*list.types[i]);
            if (!list.names[i].empty()) label += " " + list.names[i];
            // The run covers the type and the parameter name. Its colour comes from the bare kind,
            // unlike the result below, which is coloured by its full type.
            AddRun(runs, start, label.size(), RunColor(bpType(list.types[i]->kind)));
        }
        label += ")";
    }
    if (list.result && list.result->kind != TypeKind::Void) {
        label += " -> ";
        const size_t start = label.size();
        label += TypeText(*list.result);
        AddRun(runs, start, label.size(), RunColor(*list.result));
    }
    return label;
}

// Asks whether a parameter of this type takes an object of the pin's class: the parameter's class
// must be the pin's class or a base of it.
bool IsObjectOfClassOrDerived(const bpType& type, const ClassDef* pinClass) {
    return type.kind == TypeKind::Class && IsClassOrBase(type.classDef, pinClass);
}

bool ResultFits(const bpType* result, const bpType& pinType) {
    if (!result) return false;
    // A pin of kind Any takes every result but void.
    return pinType.IsAssignableFromType(result) || (result->kind != TypeKind::Void && pinType.kind == TypeKind::Any);
}

// Constructors, methods and, from an output, declared functions.
bool CallFits(const Parameters& list, const BlockChooserContext& context) {
    if (!context.hasPinContext) return true;
    // From an input pin the call has to deliver the value, so its result must fit. From an output
    // pin the call has to receive it, and one parameter that takes it is enough.
    if (!context.fromOutput) return ResultFits(list.result, context.pinType);
    return std::any_of(list.types.begin(), list.types.end(), [&](const bpType* type) {
        return type->Equals(context.pinType) || IsObjectOfClassOrDerived(*type, context.pinType.classDef);
    });
}

bool NamesClass(const bpType& pinType, const ClassDef& cls) {
    // Zero is excluded, or a pin type without a symbol would match a class without one.
    return pinType.symbol != 0 && pinType.symbol == cls.symbol;
}

bool MemberFits(const bpType& memberType, const ClassDef& cls, const BlockChooserContext& context) {
    if (!context.hasPinContext) return true;
    const bpType& pin = context.pinType;
    // From an output the pin is the object whose member is read, so its class must be this class
    // or derive from it. From an input the member's value feeds the pin, so the member's type must
    // be equal or a derived class.
    if (context.fromOutput) return NamesClass(pin, cls) || IsClassOrBase(&cls, pin.classDef);
    return memberType.Equals(pin) || IsClassOrBase(pin.classDef, memberType.classDef);
}

bool IsEngineObjectClass(const ClassDef& cls) {
    // Starts with the class itself, then follows its bases.
    for (const ClassDef* c = &cls; c; c = c->baseClass)
        if (ClassName(*c) == "QelObj") return true;
    return false;
}

// The tests run in order and a later one overrides an earlier one: a class named "vec2[]" is first
// put in _Arrays and ends in Math. Null means no group, and the class folder then stands directly
// in its category.
const char* NamespaceGroupOf(const ClassDef& cls) {
    const std::string name = ClassName(cls);
    const auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    const char* group = nullptr;
    if (starts("b2") || name == "userdata") group = "Box2D";
    if (IsEngineObjectClass(cls)) group = "Quelvarine Objects";
    if (name.find("[]") != std::string::npos || name.find("Func<") != std::string::npos) group = "_Arrays";
    if (starts("vec") || starts("mat") || name == "rect" || name == "point" || name == "Math" || name == "Random")
        group = "Math";
    if (name == "Graphics" || name == "Picture" || name == "Tween" || name == "Movie" || name == "Color")
        group = "Graphics";
    if (name == "Directory" || name == "File") group = "FileSystem";
    return group;
}

// Looks only at direct children and compares the whole label, case included.
TreeItem* FindChild(TreeItem* parent, const std::string& label) {
    for (TreeItem* child : parent->children)
        if (child->text == label) return child;
    return nullptr;
}

// One filling pass: the records, the tree and the current class folder.
class Filler {
public:
    // Holds references to all four arguments, so it must not outlive the call that made it.
    // Folders start open once a filter or a pin has narrowed the list.
    Filler(TreeView& tree, const BlockChooserContext& context, const std::string& filter,
           std::vector<std::unique_ptr<BlockSelectResult>>& results)
        : tree(tree), context(context), filter(filter), results(results),
          folderOpen(!filter.empty() || context.hasPinContext) {}

    void Fill() {
        results.clear();
        TreeItem* root = tree.ResetRoot();
        TreeItem* control = Category(root, "Control Blocks");
        // Functions to override or implement are offered only for these two pin kinds.
        if (context.pinType.kind == PinLink || context.pinType.kind == PinTransition) OverrideEntries(control);
        for (const ControlBlockRow& row : ControlBlockRows) {
            if (!ControlRowFitsPin(row, context) || !MatchesChooserFilter(row.name, filter)) continue;
            TreeItem* parent = control;
            if (row.group) {
                parent = FindChild(control, row.group);
                // The folder is made by the first row that passes, so a group with nothing to show
                // does not appear.
                if (!parent) {
                    parent = tree.AddItem(control, row.group, ChooserFolder);
                    parent->expanded = folderOpen;
                }
            }
            BlockSelectResult& record = Add();
            record.kind = row.kind;
            tree.AddItem(parent, row.name, ChooserControlItem, &record);
        }
        // Differs from the name of the class to come, so that the first Entry makes a class
        // folder.
        currentClass = "#";
        classFolder = nullptr;
        TreeItem* basic = Category(root, "Basic Types");
        PrimitiveClassMap().ForEach([&](uint8_t, ClassDef* cls) { ListClass(basic, cls, false); });
        TreeItem* internal = Category(root, "Internal Classes");
        for (ClassDef* cls : ScriptClassTableClasses()) ListClass(internal, cls, true);
        // Sorting waits until the category is complete, because Entry finds group folders by label
        // and adds to them as the classes come.
        SortFolders(internal);
        // Only group folders are sorted inside. The children of a class folder are leaves, so its
        // members keep the order in which they were listed.
        for (TreeItem* child : internal->children)
            if (!child->children.empty() && !child->children.front()->children.empty()) SortFolders(child);
        TreeItem* blocks = Category(root, "Blocks");
        BlockClassTable().ForEach([&](int16_t, ClassDef* cls) { ListClass(blocks, cls, false); });
    }

private:
    TreeItem* Category(TreeItem* root, const char* label) {
        TreeItem* item = tree.AddItem(root, label, ChooserFolder);
        item->expanded = true;
        return item;
    }

    // The vector holds pointers, so a record stays at its address when results grows; the tree is
    // given that address.
    BlockSelectResult& Add() {
        results.push_back(std::make_unique<BlockSelectResult>());
        return *results.back();
    }

    // Looks a class up by name through a temporary type, whose classDef ResolveType fills in. Null
    // for an empty or unknown name.
    static ClassDef* ResolveClass(const std::string& name) {
        bpType type(TypeKind::Class, false, InternSymbol(name));
        CheckContext resolution;
        if (name.empty() || !ResolveType(type, resolution, nullptr)) return nullptr;
        return type.classDef;
    }

    void OverrideEntries(TreeItem* control) {
        // A class that resolves supplies its own functions and interfaces. Otherwise the listed
        // bases are resolved one by one and split into classes and interfaces; those that fail are
        // skipped.
        if (ClassDef* cls = ResolveClass(context.contextClassName)) {
            OverridableEntries(control, *cls);
            ImplementEntries(control, cls->interfaces);
            return;
        }
        std::vector<ClassDef*> faces;
        // Taken by value, because ResolveType writes into the type and the context is const.
        for (bpType base : context.contextBases) {
            CheckContext resolution;
            if (!ResolveType(base, resolution, nullptr) || !base.classDef) continue;
            if (base.classDef->isInterface)
                faces.push_back(base.classDef);
            else
                OverridableEntries(control, *base.classDef);
        }
        ImplementEntries(control, faces);
    }

    void OverridableEntries(TreeItem* control, ClassDef& cls) {
        cls.members.ForEach([&](int16_t, INode* member) {
            // The node kind has to be checked before the static_cast below.
            if (!member || member->nodeKind != NodeKind::FunctionDef) return;
            // Virtual functions qualify, and those that are overrides themselves only when the
            // chooser was opened from a state block.
            auto* function = static_cast<FunctionDef*>(member);
            if (function->modifier != ModifierVirtual && !(function->modifier == ModifierOverride && context.fromStateBlock))
                return;
            BlockSelectResult& record = Add();
            record.kind = BlockMethod;
            record.name = GetSymbolName(function->symbol);
            record.functionType = function->signature;
            record.function = function;
            tree.AddItem(control, "Override " + record.name, ChooserControlItem, &record);
        });
    }

    void ImplementEntries(TreeItem* control, const std::vector<ClassDef*>& faces) {
        for (ClassDef* face : faces) {
            if (!face) continue;
            for (const auto& declared : face->interfaceMethods) {
                BlockSelectResult& record = Add();
                record.kind = BlockMethod;
                record.name = GetSymbolName(declared->symbol);
                record.functionType = declared->signature;
                // An interface method is a declaration without a FunctionDef, so its record
                // carries declaredFunction where an override carries function.
                record.declaredFunction = declared.get();
                tree.AddItem(control, "Implement " + record.name, ChooserControlItem, &record);
            }
        }
    }

    // The member passes the filter in its own name (run over the match) or its class's.
    bool Passes(const std::string& member, const std::string& cls, size_t& match) const {
        // With the filter "len" the member "Length" passes with match 0. With "str" it passes only
        // through a class such as "String", and match stays npos, which tells Entry to mark
        // nothing.
        match = FindFolded(member, filter);
        if (match != std::string::npos) return true;
        return FindFolded(cls, filter) != std::string::npos;
    }

    // Adds one leaf, making the class folder, and the group folder if needed, at the first entry
    // of a class. A class with no fitting member therefore leaves no empty folder. The entries of
    // one class have to come one after another, since only the latest folder is remembered.
    void Entry(TreeItem* category, const ClassDef& cls, bool grouped, BlockSelectResult record,
               const std::string& label, std::vector<HighlightSpan> runs, size_t match, bool matchInLabel) {
        const std::string name = ClassName(cls);
        if (name != currentClass) {
            currentClass = name;
            TreeItem* parent = category;
            if (grouped)
                if (const char* group = NamespaceGroupOf(cls)) {
                    parent = FindChild(category, group);
                    if (!parent) {
                        parent = tree.AddItem(category, group, ChooserFolder);
                        parent->expanded = folderOpen;
                    }
                }
            classFolder = tree.AddItem(parent, name, ChooserClassItem);
            classFolder->expanded = folderOpen;
        }
        BlockSelectResult& stored = Add();
        stored = std::move(record);
        TreeItem* item = tree.AddItem(classFolder, label, ChooserClassItem, &stored);
        // match counts from the start of the member's name, so it can be used in the label only
        // when the label begins with that name.
        if (matchInLabel && match != std::string::npos && !filter.empty())
            runs.push_back(HighlightSpan{match, match + filter.size(), 255, -1, nullptr});
        // The match was added last but usually starts before the type runs, so the runs are put in
        // order of their start.
        std::sort(runs.begin(), runs.end(),
                  [](const HighlightSpan& a, const HighlightSpan& b) { return a.start < b.start; });
        item->colorRanges = std::move(runs);
    }

    void ListClass(TreeItem* category, ClassDef* cls, bool grouped) {
        if (!cls) return;
        const std::string name = ClassName(*cls);
        // A class without a name is left out, as its folder would have no label.
        if (name.empty()) return;
        ListMembers(category, *cls, grouped, name);
        if (!category->children.empty()) category->children.back()->expanded = folderOpen;
    }

    void ListMembers(TreeItem* category, ClassDef& cls, bool grouped, const std::string& name) {
        // Shared by everything below: Passes rewrites it for each member, and Entry must be called
        // before the next test.
        size_t match = 0;
        bpType classValue(TypeKind::TypeValue);
        // The entry for the class itself is offered without a pin, or from an output whose type is
        // this class or derives from it, but not from an input.
        if ((!context.hasPinContext ||
             (context.fromOutput && (NamesClass(context.pinType, cls) || IsClassOrBase(&cls, context.pinType.classDef)))) &&
            Passes(name, name, match)) {
            BlockSelectResult record;
            record.classDef = &cls;
            record.kind = BlockVariableRead;
            // For "String" the label is "String -> Class<String>". The run starts at 10 and is 6 +
            // 7 long, where 7 counts "Class<" and ">".
            const std::string label = name + " -> ";
            Entry(category, cls, grouped, record, label + "Class<" + name + ">",
                  {HighlightSpan{label.size(), label.size() + name.size() + 7, RunColor(classValue), -1, nullptr}},
                  match, true);
        }
        const auto call = [&](FunctionDef* function, bool constructor) {
            if (!function) return;
            // A constructor has no member name, so a filter that is not empty can reach it only
            // through the name of its class.
            const std::string member = constructor ? std::string() : GetSymbolName(function->symbol);
            const Parameters list = ParametersOf(function->signature, function->params);
            if (!CallFits(list, context) || !Passes(member, name, match)) return;
            std::vector<HighlightSpan> runs;
            const std::string label = BlockChooserCatalogueLabel(member, list, constructor, true, &runs);
            BlockSelectResult record;
            record.classDef = &cls;
            record.function = function;
            record.isConstructor = constructor;
            record.kind = BlockCall;
            // In the operator form the label normally does not begin with the name, and the match
            // is then not marked.
            Entry(category, cls, grouped, record, label, std::move(runs), match, label.rfind(member, 0) == 0);
        };
        if (cls.constructors)
            for (FunctionDef* function : cls.constructors->functions) call(function, true);
        for (const auto& function : cls.methods) call(function.get(), false);
        for (const auto& declared : cls.interfaceMethods) {
            const std::string member = GetSymbolName(declared->symbol);
            const Parameters list = ParametersOf(declared->signature, declared->params);
            const bpType& pin = context.pinType;
            // From an input pin this is wider than CallFits: besides a fitting result, it is
            // enough that the pin is of this class or of a base of it.
            const bool fits = !context.hasPinContext ||
                              (context.fromOutput ? CallFits(list, context)
                                                  : NamesClass(pin, cls) ||
                                                        (pin.kind == TypeKind::Class && IsClassOrBase(pin.classDef, &cls)) ||
                                                        ResultFits(list.result, pin));
            if (!fits || !Passes(member, name, match)) continue;
            std::vector<HighlightSpan> runs;
            BlockSelectResult record;
            record.classDef = &cls;
            record.declaredFunction = declared.get();
            record.kind = BlockCall;
            Entry(category, cls, grouped, record,
                  BlockChooserCatalogueLabel(member, list, false, false, &runs), std::move(runs), match,
                  true);
        }
        // Handles fields and member variables alike. The set callback stores the pointer that
        // differs between them, and the static flag picks the kind of the record.
        const auto value = [&](const std::string& member, const bpType& type, bool isStatic, auto set) {
            if (!MemberFits(type, cls, context) || !Passes(member, name, match)) return;
            BlockSelectResult record;
            record.classDef = &cls;
            set(record);
            record.kind = isStatic ? BlockStaticMemberRead : BlockMemberRead;
            const std::string label = member + " -> ";
            const std::string text = TypeText(type);
            Entry(category, cls, grouped, record, label + text,
                  {HighlightSpan{label.size(), label.size() + text.size(), RunColor(type), -1, nullptr}}, match, true);
        };
        for (const auto& field : cls.fields)
            value(GetSymbolName(field->symbol), field->type, field->isStatic != 0,
                  [&](BlockSelectResult& record) { record.field = field.get(); });
        for (const auto& variable : cls.memberVariables) {
            // A variable without a type node is tested and shown as a default type.
            const bpType type = variable->type ? *variable->type : bpType();
            value(GetSymbolName(variable->symbol), type, variable->isStatic != 0,
                  [&](BlockSelectResult& record) { record.variable = variable.get(); });
        }
    }

    // Group folders (whose first child has children) first, then class folders, each by label.
    static void SortFolders(TreeItem* parent) {
        // Edit gives the child vector for changing; only the order of the pointers changes, so
        // classFolder stays valid.
        std::vector<TreeItem*>& items = parent->children.Edit();
        const auto isGroup = [](const TreeItem* item) {
            return !item->children.empty() && !item->children.front()->children.empty();
        };
        std::stable_sort(items.begin(), items.end(), [&](const TreeItem* a, const TreeItem* b) {
            // Labels compare by byte, so capitals come before small letters, and "_Arrays" follows
            // "Math" because the underscore comes after the capitals in ASCII.
            if (isGroup(a) != isGroup(b)) return isGroup(a);
            return a->text < b->text;
        });
    }

    TreeView& tree;
    const BlockChooserContext& context;
    const std::string& filter;
    std::vector<std::unique_ptr<BlockSelectResult>>& results;
    const bool folderOpen;
    // Together with classFolder this says where the next entry goes; both change only at the start
    // of the Internal and Blocks passes' new classes or when Fill resets them.
    std::string currentClass;
    TreeItem* classFolder = nullptr;
};

} // namespace

bool ControlRowFitsPin(const ControlBlockRow& row, const BlockChooserContext& context) {
    if (!context.hasPinContext) return true;
    const int32_t k = static_cast<int32_t>(context.pinType.kind);
    const bool out = context.fromOutput;
    const int32_t c = row.category, kind = row.kind;
    const bool typed = k > 3 && k != 23;
    // For k 5 from an output, category 4 gives [] Array, [] Map, ? Select, = Assign and Create
    // Var, category 9 gives ... Range, and the test for kind 27 adds Switch.
    return (k == 2 && out && row.execIn) || (k == 2 && !out && row.execOut) || (k == 1 && out && c == 1) ||
           (k == 11 && c == 2) || (k == 3 && (kind == 8 || kind == 28)) ||
           (typed && !out && (kind == 30 || kind == 20)) || (typed && out && c == 4) || (k == 5 && out && c == 9) ||
           (k == 19 && !out && c == 9) || (k == 14 && !out && kind == 12) ||
           ((k == 14 || k == 20) && out && kind == 25) || (k == 18 && !out && kind == 22) ||
           ((k == 5 || k == 6 || k == 10 || k == 11) && out && kind == 27) ||
           ((k == 16 || k == 17 || k == 18) && out && c == 7);
}

// Library classes come first, then the game classes not yet in the list.
std::vector<ClassDef*> ScriptClassTableClasses() {
    std::vector<ClassDef*> classes;
    LibraryClassMap().ForEach([&](int16_t, ClassDef* cls) { classes.push_back(cls); });
    GameClassMap().ForEach([&](int16_t name, ClassDef* cls) {
        ClassDef** block = BlockClassTable().Find(name);
        // A class that the block table holds under the same name is left out, as Fill lists it
        // under Blocks. If the table holds a different class there, the game class stays.
        if (block && *block == cls) return;
        if (std::find(classes.begin(), classes.end(), cls) == classes.end()) classes.push_back(cls);
    });
    return classes;
}

bool MatchesChooserFilter(const std::string& text, const std::string& filter) {
    return FindFolded(text, filter) != std::string::npos;
}

void FillBlockTree(TreeView& tree, const BlockChooserContext& context, const std::string& filter,
                   std::vector<std::unique_ptr<BlockSelectResult>>& results) {
    // The Filler lives only for this statement, which is why it may keep references to the
    // arguments.
    Filler(tree, context, filter, results).Fill();
}
