// BlockInfo: one visual block in memory, as the blocks editor loads it from its project object:
// kind, texts and numbers, input and output pins with their script types, connections to other
// blocks and the default values of unconnected inputs. Pin ids: input i is i, output i is
// 1000 + i. Stored pin and link indices below 0 are dropped on reading; keeping them below the
// pin counts is the caller's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"
#include "script/orvex/compiler/bpType.h"

// The block kinds, the values of the field BlockType.
enum BlockKind : int32_t {
    BlockClass = 0,
    BlockMethod = 1,
    BlockInterfaceMethod = 2,
    BlockField = 3,
    BlockVariable = 4,
    BlockVariableRead = 5,
    BlockMemberRead = 6,
    BlockStaticMemberRead = 7,
    BlockStringJoin = 8,
    BlockTypeTest = 9,
    BlockCast = 10,
    BlockNullCoalesce = 11,
    BlockMakeArray = 12,
    BlockIndexer = 13,
    BlockCall = 14,
    BlockCallStatement = 15,
    BlockCallValue = 16,
    BlockCallValueStatement = 17,
    BlockLocalVariable = 18,
    BlockIf = 19,
    BlockReturn = 20,
    BlockAssign = 21,
    BlockFunctionLiteral = 22,
    BlockBreak = 23,
    BlockWhile = 24,
    BlockForeach = 25,
    BlockFor = 26,
    BlockSwitch = 27,
    BlockRange = 28,
    BlockMakeMap = 29,
    BlockTernary = 30,
    BlockContinue = 31,
    BlockComment = 32,
    BlockState = 33,
    BlockEnum = 34,
    BlockFunctionDeclaration = 35,
};

// Stored counts are clamped below this: input pins from 1000 on would read as output pins.
constexpr int32_t MaxBlockCount = 999;

// The pin kinds no value has: member links, flow and state transitions.
constexpr TypeKind PinLink = static_cast<TypeKind>(1);
constexpr TypeKind PinFlow = static_cast<TypeKind>(2);
constexpr TypeKind PinTransition = static_cast<TypeKind>(23);
// The default value kind of null.
constexpr uint8_t BlockValueNull = 12;

struct BlockPin {
    std::string name;
    bpType type;
};

struct BlockConnection {
    int32_t pin = 0; // this block's input or output index
    TQelObjRef other;
    int32_t otherPin = 0;
    int32_t flag = 0;
};

struct BlockValue {
    uint8_t kind = 0; // 4 bool, 5 int, 6 char, 7 float, 8 double, 11 string, 12 null
    bool boolValue = false;
    int32_t intValue = 0; // int, and a char's code
    float floatValue = 0;
    double doubleValue = 0;
    TQelObjRef object;
    std::string text;
};

struct BlockDefault {
    BlockValue value;
    int32_t pin = 0;
    std::string displayText;

    // The text the canvas shows for the value on this input pin.
    void UpdateText(const BlockPin& pin);
};

// None for a pin kind that takes no default.
std::unique_ptr<BlockDefault> CreateBlockDefault(int32_t pin, TypeKind kind);
// -1 for an empty handle; else the handle's position in links, appended when missing.
int32_t IndexOfLink(const TQelObjRef& handle, std::vector<TObjectId>& links);

class BlockInfo {
public:
    int32_t count = 0;
    std::vector<BlockPin> inputs;
    std::vector<BlockPin> outputs;
    std::vector<BlockValue> values;
    std::vector<BlockConnection> inputConnections;
    std::vector<BlockConnection> outputConnections;
    std::vector<std::unique_ptr<BlockDefault>> defaults;
    std::string classText;
    std::string funcText;
    std::vector<std::string> names;
    std::string comment;
    int32_t width = 0;
    int32_t height = 0;
    int32_t color = 0;
    int32_t kind = 0;
    bpType classType;
    bpType elementType;

    BlockPin& GetPin(int32_t id) { return id < 1000 ? inputs[size_t(id)] : outputs[size_t(id - 1000)]; }
    const BlockPin& GetPin(int32_t id) const { return id < 1000 ? inputs[size_t(id)] : outputs[size_t(id - 1000)]; }
    BlockPin& GetInput(int32_t index) { return inputs[size_t(index)]; }
    BlockPin& GetOutput(int32_t index) { return outputs[size_t(index)]; }
    const BlockPin& GetInput(int32_t index) const { return inputs[size_t(index)]; }
    const BlockPin& GetOutput(int32_t index) const { return outputs[size_t(index)]; }
    int32_t InputCount() const { return static_cast<int32_t>(inputs.size()); }
    int32_t OutputCount() const { return static_cast<int32_t>(outputs.size()); }
    std::vector<BlockPin>& Inputs() { return inputs; }
    std::vector<BlockPin>& Outputs() { return outputs; }

    bool IsInputConnected(int32_t pin) const;
    bool IsOutputConnected(int32_t pin) const;
    // bool, int, char, float, double, enumeration, string and class inputs.
    bool HasEditableDefault(int32_t pin) const;
    BlockDefault* FindDefault(int32_t pin) const;
    // The pin's first default, made (and kept) when there is none; only for pins that take one.
    BlockDefault* GetDefault(int32_t pin);
    // The first default's text as stored; a default made here gets its text first.
    const std::string& GetDefaultText(int32_t pin);
    void UpdateDefaultTexts(int32_t pin);
    // The texts of every default on an input pin.
    void UpdateDefaultTexts();

    // The pins derived afresh from kind, count and texts, with the types the texts name resolved
    // against the declarations known now. Connections and defaults stay.
    void BuildPins();

    // The block object's kind, links and configuration; then the defaults' texts.
    void LoadFromObject(const TQelObjRef& block);
    // A stored configuration: every block object of its array in turn. A text that does not
    // parse, or whose root is no array, reads as nothing.
    void ReadConfig(const std::string& text, const std::vector<TQelObjRef>& links);
    // The stored configuration of this block; links receives every connected block once, in
    // the order of first appearance (pass it empty).
    void WriteConfig(std::string& text, std::vector<TObjectId>& links) const;
};
