// Pins of visual blocks built from kind, count and texts; defaults of their inputs and the texts
// they show; the type and signature texts behind them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "tests/script/orvex/library/DemoLibrary.h"

namespace {

// Builds blocks in memory only, so the demo game has to be ready but no game objects are created.
class BlockPins : public testing::Test {
protected:
    void SetUp() override { DemoLibrary::Game(); }
};

// BuildPins derives the pins from the four fields, so all of them are set before it runs.
BlockInfo Built(int32_t kind, const std::string& classText = "", const std::string& funcText = "",
                int32_t count = 0) {
    BlockInfo block;
    block.kind = kind;
    block.classText = classText;
    block.funcText = funcText;
    block.count = count;
    block.BuildPins();
    return block;
}

// Writes a pin as "name:type " and ends each side with "| ", inputs first. An unnamed pin begins
// with the colon, and a block without pins gives "| | ".
std::string Layout(const BlockInfo& block) {
    std::string text;
    for (const auto* side : {&block.inputs, &block.outputs}) {
        for (const BlockPin& pin : *side)
            text += pin.name + ":" + pin.type.ToString(false) + " ";
        text += "| ";
    }
    return text;
}

TEST_F(BlockPins, FixedLayoutsFollowTheirCounts) {
    // A string join keeps one input even at count 0, while a class block has no outputs then. An
    // enumeration block ignores its count of 5.
    struct Case {
        int32_t kind;
        int32_t count;
        const char* layout;
    } cases[] = {
        {BlockStringJoin, 0, ":string | :string | "},
        {BlockStringJoin, 3, ":string :string :string | :string | "},
        {BlockClass, 0, "| | "},
        {BlockClass, 2, "| :<> :<> | "},
        {BlockIf, 0, ":<> if:bool | :<> true:<> false:<> | "},
        {BlockWhile, 0, ":<> cond:bool | :<> do:<> | "},
        {BlockRange, 0, "from:int to:int | :range | "},
        {BlockEnum, 5, "| | "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout(Built(c.kind, "", "", c.count)), c.layout) << c.kind << " " << c.count;
    const BlockInfo state = Built(BlockState, "A", "B", 2);
    // Two fixed outputs come first and the count adds one transition each, so a count of 2 makes
    // four outputs with the first transition at index 2.
    EXPECT_EQ(state.OutputCount(), 4);
    EXPECT_EQ(state.GetOutput(2).type.kind, PinTransition);
    EXPECT_EQ(Built(BlockState).OutputCount(), 2);
    EXPECT_EQ(Built(BlockRange).GetOutput(0).type.kind, TypeKind::Range);
}

TEST_F(BlockPins, TypedLayoutsTakeTheClassText) {
    // An empty class text stands for any. The count multiplies the element pins: an int[] of 2 has
    // two int inputs, and one map entry takes two, key and value. A return of void has no value
    // pin, and a variable read keeps the ref of its type.
    struct Case {
        int32_t kind;
        const char* classText;
        int32_t count;
        const char* layout;
    } cases[] = {
        {BlockMakeArray, "", 0, ":any | :any | "},
        {BlockMakeArray, "int[]", 2, ":int :int | :int[] | "},
        {BlockMakeMap, "", 1, ":any :any | :any | "},
        {BlockReturn, "void", 0, ":<> | | "},
        {BlockReturn, "int", 0, ":<> :int | | "},
        {BlockTernary, "string", 0, "isA:bool A:string B:string | :string | "},
        {BlockSwitch, "int", 0, ":<> on:int :int | :<> default:<> :<> | "},
        {BlockAssign, "float", 0, ":<> :float :float | :<> | "},
        {BlockLocalVariable, "int", 0, ":<> :int | :<> | "},
        {BlockComment, "", 0, "| | "},
        {BlockVariableRead, "ref int", 0, "| :ref int | "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout(Built(c.kind, c.classText, "", c.count)), c.layout) << c.kind << " " << c.classText;
    // The element type of a loop.
    BlockInfo strings = Built(BlockForeach, "string[]");
    // The element type is that of the array's elements, or int for a range. An empty function text
    // becomes the loop variable name "i", but a given name stays.
    EXPECT_EQ(strings.elementType.kind, TypeKind::String);
    EXPECT_EQ(strings.funcText, "i");
    EXPECT_EQ(Built(BlockForeach, "range", "k").elementType.kind, TypeKind::Int);
    EXPECT_EQ(Built(BlockForeach, "range", "k").funcText, "k");
    // Even with no class text, the input has a class definition behind its type.
    EXPECT_EQ(Built(BlockTypeTest).GetInput(0).type.classDef != nullptr, true);
}

TEST_F(BlockPins, OldFunctionPointerTextsAreRewritten) {
    EXPECT_EQ(Built(BlockVariableRead, "FuncPtr_int_void_").classText, "FuncPtr<int,void>");
    // The last character becomes the closing bracket whatever it is: with the trailing underscore
    // missing, the "d" of "void" is taken. The first underscore opens the bracket and those
    // between turn into commas.
    EXPECT_EQ(Built(BlockVariableRead, "FuncPtr_int_void").classText, "FuncPtr<int,voi>");
    EXPECT_EQ(Built(BlockVariableRead, "MemFuncPtr_Obj_int_").classText, "MemFuncPtr<Obj,int>");
    const BlockInfo migrated = Built(BlockVariableRead, "FuncPtr_int_void_");
    // The type is parsed from the rewritten text, so the pins follow the new form at once.
    EXPECT_EQ(migrated.classType.kind, TypeKind::FuncPtr);
    EXPECT_EQ(migrated.GetOutput(0).type.ToString(false), "FuncPtr<int,void>");
}

TEST_F(BlockPins, CallsTakeTheirPinsFromTheFunctionFound) {
    // A static function of Math, its parameter named as declared.
    const BlockInfo call = Built(BlockCall, "Math", "Sqrt(float,float)");
    const BlockInfo statement = Built(BlockCallStatement, "Math", "Sqrt(float,float)");
    ASSERT_EQ(call.OutputCount(), 1) << Layout(call);
    EXPECT_EQ(call.GetOutput(0).type.kind, TypeKind::Float);
    EXPECT_EQ(call.InputCount(), 1) << Layout(call);
    // The statement form adds the flow pins on both sides and has no output for the result.
    EXPECT_EQ(Layout(statement), ":<> a:float | :<> | ");
    // Nothing is found for an unknown function or class.
    EXPECT_EQ(Layout(Built(BlockCall, "Math", "NoSuch(int,int)")), "| | ");
    EXPECT_EQ(Layout(Built(BlockCall, "NoClass", "Sqrt(float,float)")), "| | ");
    // A function value's pins come from its type.
    EXPECT_EQ(Layout(Built(BlockCallValue, "", "FuncPtr<int,string,bool>")),
              "func:FuncPtr<int,string,bool> :int :string | :bool | ");
    EXPECT_EQ(Layout(Built(BlockCallValueStatement, "", "FuncPtr<int,bool>")), ":<> func:FuncPtr<int,bool> :int | :<> | ");
}

TEST_F(BlockPins, DefaultsShowTheirValues) {
    BlockInfo block = Built(BlockTernary, "char");
    EXPECT_TRUE(block.HasEditableDefault(1));
    // The default char is a blank, shown by its code 32.
    EXPECT_EQ(block.GetDefaultText(1), "32");
    // A display text already present is returned as it is and not worked out again from the value.
    block.FindDefault(1)->displayText = "kept";
    EXPECT_EQ(block.GetDefaultText(1), "kept");
    EXPECT_EQ(Built(BlockTernary, "float").GetDefaultText(1), "0.000000");
    EXPECT_EQ(Built(BlockTernary, "object").GetDefaultText(1), "null");
    EXPECT_EQ(Built(BlockTernary, "double").GetDefaultText(2), "0.000000");
    EXPECT_EQ(block.GetDefaultText(0), "false");
    // No default can be created for a long. An array does get one, of the null kind, but it is not
    // editable.
    EXPECT_FALSE(Built(BlockTernary, "long").HasEditableDefault(1));
    EXPECT_FALSE(Built(BlockTernary, "int[]").HasEditableDefault(1));
    EXPECT_EQ(CreateBlockDefault(0, TypeKind::Long), nullptr);
    EXPECT_EQ(CreateBlockDefault(0, TypeKind::Array)->value.kind, BlockValueNull);
    // One numbering covers both sides: inputs count from 0 and outputs from 1000.
    EXPECT_EQ(&block.GetPin(1000), &block.GetOutput(0));
    EXPECT_EQ(&block.GetPin(2), &block.GetInput(2));
    EXPECT_FALSE(block.IsInputConnected(0));
}

TEST_F(BlockPins, EnumerationDefaultsShowTheLastEqualName) {
    EnumDef enumeration;
    enumeration.values.push_back({"First", 0, nullptr});
    enumeration.values.push_back({"Second", 1, nullptr});
    enumeration.values.push_back({"AlsoOne", 1, nullptr});
    BlockPin pin{"", bpType(TypeKind::Enum)};
    pin.type.enumDef = &enumeration;
    BlockDefault value = *CreateBlockDefault(0, TypeKind::Enum);
    // Both Second and AlsoOne have the value 1, and the later of them is shown.
    value.value.intValue = 1;
    value.UpdateText(pin);
    EXPECT_EQ(value.displayText, "AlsoOne");
    value.value.intValue = 7;
    value.UpdateText(pin);
    // No name has the value 7, so the text of the earlier update stays. The number is shown only
    // once the pin has no enumeration, as below.
    EXPECT_EQ(value.displayText, "AlsoOne");
    pin.type.enumDef = nullptr;
    value.UpdateText(pin);
    EXPECT_EQ(value.displayText, "7");
}

TEST_F(BlockPins, TypeTextsHaveTheirSpecialCases) {
    EXPECT_EQ(ParseTypeText("enum")->kind, TypeKind::Enum);
    // The bare word yields an enumeration type that names no particular one, hence symbol 0.
    EXPECT_EQ(ParseTypeText("enum")->symbol, 0);
    EXPECT_EQ(ParseTypeText("")->kind, TypeKind::Any);
    const bpType refInt = *ParseTypeText("ref int");
    EXPECT_EQ(refInt.kind, TypeKind::Int);
    EXPECT_TRUE(refInt.isRef);
    // "ref enum" is the word enum parsed, not the special case; "ref" without its blank stays.
    EXPECT_TRUE(ParseTypeText("ref enum").value_or(bpType(TypeKind::Void, true)).isRef);
    EXPECT_EQ(ParseTypeText("refx")->kind, TypeKind::Class);
    EXPECT_TRUE(ParseTypeListText("").empty());
    EXPECT_EQ(ParseTypeListText("int, string[]").size(), 2u);
    EXPECT_EQ(ParseSignatureText("")->kind, TypeKind::Any);
    // The name is interned together with its type argument, and typeArgs holds just the types in
    // parentheses, the result last.
    const bpType get = *ParseSignatureText("Get<int>(string,void)");
    EXPECT_EQ(get.kind, TypeKind::FuncPtr);
    EXPECT_EQ(get.symbol, InternSymbol("Get<int>"));
    ASSERT_EQ(get.typeArgs.size(), 2u);
    EXPECT_EQ(get.typeArgs[1].kind, TypeKind::Void);
    // The leading dot of a constructor's name is dropped before it is interned.
    EXPECT_EQ(ParseSignatureText(".ctor(int,void)")->symbol, InternSymbol("ctor"));
}

} // namespace
