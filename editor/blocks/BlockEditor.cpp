/*
 * Keeps a canvas record in step with its block object and decides how the block is labelled. A
 * change of the object runs Refresh, which loads the record and then calls Describe; Reload takes
 * the same path only when the change stamp differs, and otherwise rebuilds just the pins and
 * default texts. Describe works from the record's kind and texts, and its later rules override
 * earlier ones.
 */
#include "editor/blocks/BlockEditor.h"

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/blocks/BlockMemberNames.h"
#include "editor/objects/TCallbackLink.h"
#include "text/TFreetypeFont.h"

namespace {

// Method names and the symbols their calls are drawn as, matched in this order.
constexpr struct {
    const char* name;
    // May be empty, as for ToString: the name still counts as found, and the block is drawn
    // compact without text.
    const char* symbol;
} OperatorSymbolTable[] = {
    {"Mul", "*"},        {"Sub", "-"},        {"Add", "+"},         {"Div", "/"},         {"MulAssign", "*="},
    {"SubAssign", "-="}, {"AddAssign", "+="}, {"DivAssign", "/="},  {"ShlAssign", "<<="}, {"ShrAssign", ">>="},
    {"ModAssign", "%="}, {"BandAssign", "&="}, {"BorAssign", "|="}, {"XorAssign", "^="},  {"Or", "||"},
    {"Xor", "xor"},      {"Mod", "%"},        {"And", "&&"},        {"Eq", "=="},         {"Leq", "<="},
    {"Le", "<"},         {"Neq", "!="},       {"Geq", ">="},        {"Ge", ">"},          {"Not", "!"},
    {"Bor", "|"},        {"Bnot", "~"},       {"Band", "&"},        {"Shl", "<<"},        {"Shr", ">>"},
    {"Neg", "-"},        {"Inc", "++"},       {"Dec", "--"},        {"ToString", ""},     {"Len", "#"},
    {"Index", "[]"},
};

// Fixed titles and compact labels by kind.
constexpr struct {
    int32_t kind;
    const char* title;
} KindTitles[] = {{BlockMakeMap, "MakeMap"}, {BlockMakeArray, "MakeArray"}, {BlockWhile, "While"},
                  {BlockSwitch, "Switch"},   {BlockFor, "For"},             {BlockForeach, "Foreach"}};
constexpr struct {
    int32_t kind;
    const char* label;
} KindLabels[] = {{BlockFunctionLiteral, "func"}, {BlockIf, "if"},         {BlockBreak, "break"},
                  {BlockContinue, "continue"},    {BlockRange, "..."},     {BlockLocalVariable, ""},
                  {BlockTernary, "?"},            {BlockNullCoalesce, "??"}, {BlockCallValue, "()"},
                  {BlockCallValueStatement, "()"}};

bool IsNumberClass(const std::string& name) {
    return name == "float" || name == "int" || name == "long" || name == "double";
}

} // namespace

const char* OperatorSymbolOf(const std::string& methodName) {
    for (const auto& row : OperatorSymbolTable)
        if (methodName == row.name) return row.symbol;
    return nullptr;
}

BlockEditor::BlockEditor(const TQelObjRef& block, TFreetypeFont* font)
    : changeLink(std::make_unique<TCallbackLink>([this] { Refresh(); })), font(font), object(block) {
    // The object is attached here and not in the initializer list, because changeLink is declared
    // before object and so is constructed first.
    changeLink->SetObject(object);
    Refresh();
}

// Defined here because the header only forward-declares TCallbackLink, and unique_ptr needs the
// complete type to delete it.
BlockEditor::~BlockEditor() = default;

void BlockEditor::Refresh() {
    readStamp = object.IsSet() ? object->GetChangeStamp() : 0;
    record.LoadFromObject(object);
    Describe();
}

void BlockEditor::Reload() {
    selected = false;
    hovered = false;
    pressOffset = wxPoint();
    dragOffset = wxPoint();
    // Describe resets the compact label but not the title or the width, so old values would
    // survive for kinds that set neither.
    title.clear();
    labelWidth = 150;
    zoomAtRefresh = 1.0f;
    // Refresh also handles an unset object, recording stamp 0.
    if (!object.IsSet() || object->GetChangeStamp() != readStamp) {
        Refresh();
        return;
    }
    // Pins come first, since the default texts and the indexer's label depend on the inputs.
    record.BuildPins();
    record.UpdateDefaultTexts();
    Describe();
}

void BlockEditor::Describe() {
    compactLabel.reset();
    textLabel = false;
    const wxPoint position = object.GetPoint(XmlId::BlockPosition);
    x = position.x;
    y = position.y;
    const int32_t kind = record.kind;
    const std::string& func = record.funcText;
    const std::string& cls = record.classText;
    if (kind == BlockCall || kind == BlockCallStatement) {
        // The name is the text before the parameter list: "Add(int,int)" gives "Add" and is drawn
        // as "+". Without a parenthesis the whole text is used.
        const std::string name = func.substr(0, func.find('('));
        if (const char* symbol = OperatorSymbolOf(name))
            compactLabel = symbol;
        else
            title = ShownCallTitle(cls, name);
    }
    if (kind == BlockMethod) title = ShownMemberName(func);
    if (kind == BlockAssign) compactLabel = "=";
    if (kind == BlockReturn) compactLabel = "->";
    if (kind == BlockStringJoin) compactLabel = "";
    // A prefix test for constructors of number classes; the empty label takes the place of any
    // call title set above.
    if (func.rfind(".ctor", 0) == 0 && IsNumberClass(cls)) compactLabel = "";
    if (kind == BlockIndexer) {
        // An indexer with fewer than two inputs gets a title, such as "Foo.Index" for class Foo;
        // otherwise it is drawn as "[]".
        if (record.InputCount() < 2)
            title = cls + ".Index";
        else
            compactLabel = "[]";
    }
    for (const auto& row : KindTitles)
        if (row.kind == kind) title = row.title;
    if (kind == BlockCast) title = "Cast To " + cls;
    if (kind == BlockTypeTest) title = "Is " + cls;
    for (const auto& row : KindLabels)
        if (row.kind == kind) compactLabel = row.label;
    const auto measured = [this](const std::string& text, int32_t margin) {
        // Without a font of its own the block leaves the label to the canvas, which measures it
        // in the font it draws with at the next frame (no zoom equals 0).
        if (!font) {
            zoomAtRefresh = 0;
            return;
        }
        // Dividing by the zoom makes the width independent of it, and the margin is added
        // unscaled: 240 pixels at zoom 2 with margin 60 give 180.
        labelWidth = static_cast<int32_t>(static_cast<float>(font->GetTextWidth(text)) / zoomAtRefresh +
                                          static_cast<float>(margin));
    };
    if (kind == BlockVariableRead || kind == BlockMemberRead) {
        compactLabel = func;
        textLabel = true;
        measured(func, kind == BlockVariableRead ? 60 : 90);
    } else if (kind == BlockStaticMemberRead) {
        title = cls + "." + func;
        compactLabel = title;
        textLabel = true;
        measured(title, 60);
    }
}
