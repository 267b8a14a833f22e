// Strings in generated code: literals built in a statement slot (interpolated parts appended in
// order), locals in scope slots, copies into variables, fields and results, the conditional
// operator, and string fields made and cleared with their objects.
#include <algorithm>

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/bpType.h"

namespace {

// A string routine of the runtime with pointer arguments.
void CallStringRoutine(CodeBuilder& builder, const char* name, MIR_op_t first, MIR_op_t second) {
    builder.EmitCall(builder.session.Prototype("proto_pp", MIR_T_UNDEF, {MIR_T_P, MIR_T_P}),
                     {MIR_new_ref_op(builder.context, builder.session.Import(name)), first, second});
}

// `default(string)` or a new string made without arguments: storing it lets the place's text go.
bool IsEmptyString(const INode& value) {
    if (value.nodeKind == NodeKind::DefaultNode) {
        const INode* made = static_cast<const DefaultNode&>(value).value.get();
        return made && IsEmptyString(*made);
    }
    if (value.nodeKind != NodeKind::NewNode) return false;
    const auto& made = static_cast<const NewNode&>(value);
    return IsStringValue(made.type) && made.args.empty() && made.initializers.empty();
}

MIR_op_t TextAddress(CodeBuilder& builder, const std::string& text) {
    return builder.Int(reinterpret_cast<int64_t>(builder.session.KeepText(text)));
}

} // namespace

bool IsStringValue(const bpType& type) {
    return type.kind == TypeKind::String && !type.isRef;
}

// Ranges too: 16 bytes written into the caller's slot.
bool ReturnsInMemory(const bpType& type) {
    return IsInlineValue(type) || (type.kind == TypeKind::Range && !type.isRef);
}

MIR_op_t PlaceAddress(CodeBuilder& builder, const Place& place) {
    if (!place.isMemory) return place.op;
    const MIR_reg_t address = builder.NewTemp(MIR_T_I64, "address");
    const MIR_mem_t& memory = place.op.u.mem;
    builder.Emit(MIR_ADD, builder.Reg(address), builder.Reg(memory.base), builder.Int(memory.disp));
    if (memory.index) { // an element of a scalar array: base + index * scale + disp
        const MIR_reg_t offset = builder.NewTemp(MIR_T_I64, "offset");
        builder.Emit(MIR_MUL, builder.Reg(offset), builder.Reg(memory.index), builder.Int(memory.scale));
        builder.Emit(MIR_ADD, builder.Reg(address), builder.Reg(address), builder.Reg(offset));
    }
    return builder.Reg(address);
}

void EmitStringAssign(CodeBuilder& builder, MIR_op_t address, MIR_op_t value) {
    CallStringRoutine(builder, "string::Assign", address, value);
}

MIR_op_t EmitStringEquality(CodeBuilder& builder, MIR_op_t a, MIR_op_t b) {
    const MIR_op_t equal = builder.Reg(builder.NewTemp(MIR_T_I64, "equal"));
    builder.EmitCall(builder.session.Prototype("protobpp", MIR_T_I8, {MIR_T_P, MIR_T_P}),
                     {MIR_new_ref_op(builder.context, builder.session.Import("string::Equal")), equal, a, b});
    return equal;
}

// A wide literal is built in a wstring value of the statement: its text pieces converted from
// UTF-8, its wide parts appended as they are and its narrow parts converted.
bool GenerateWideLiteral(CodeBuilder& builder, StringNode& literal) {
    if (!WStringType.classDef) return builder.Fail(literal, "wide strings need the built-in library");
    const MIR_op_t slot = builder.Reg(builder.NewValueSlot(WStringType, true));
    if (!literal.text.empty())
        CallStringRoutine(builder, "wstring::AddAssignChar", slot, TextAddress(builder, literal.text));
    for (auto& part : literal.parts) {
        if (!part) continue;
        if (part->nodeKind == NodeKind::StringNode && static_cast<StringNode&>(*part).parts.empty()) {
            CallStringRoutine(builder, "wstring::AddAssignChar", slot,
                              TextAddress(builder, static_cast<StringNode&>(*part).text));
            continue;
        }
        if (!GenerateIntoRegister(builder, *part, nullptr)) return false;
        const bpType* type = part->GetType();
        const bool wide = type && type->kind == TypeKind::Struct && type->symbol == WStringType.symbol;
        CallStringRoutine(builder, wide ? "wstring::AddAssign" : "wstring::AddAssignString", slot,
                          builder.result);
    }
    builder.result = slot;
    return true;
}

bool GenerateStringLiteral(CodeBuilder& builder, StringNode& literal) {
    if (literal.isWide) return GenerateWideLiteral(builder, literal);
    const MIR_op_t slot = builder.Reg(builder.NewStringSlot(true));
    // The slot is empty: the leading text is its first content.
    if (!literal.text.empty())
        CallStringRoutine(builder, "string::AddAssignChar", slot, TextAddress(builder, literal.text));
    for (auto& part : literal.parts) {
        if (!part) continue;
        if (part->nodeKind == NodeKind::StringNode && static_cast<StringNode&>(*part).parts.empty()) {
            CallStringRoutine(builder, "string::AddAssignChar", slot,
                              TextAddress(builder, static_cast<StringNode&>(*part).text));
            continue;
        }
        if (!GenerateIntoRegister(builder, *part, nullptr)) return false;
        CallStringRoutine(builder, "string::AddAssign", slot, builder.result);
    }
    builder.result = slot;
    return true;
}

bool IsPlainLiteral(const INode& node) {
    if (node.nodeKind != NodeKind::StringNode) return false;
    const auto& literal = static_cast<const StringNode&>(node);
    return !literal.isWide && literal.parts.empty();
}

// As a literal is built (a C string): up to its first zero byte. A few bytes are copied in place
// when the string's buffer is its own and has room for them and the terminator, as the runtime's
// append of a literal does; the runtime appends them otherwise.
void EmitLiteralAppend(CodeBuilder& builder, MIR_op_t address, const StringNode& literal) {
    constexpr size_t kInPlace = 8;
    const size_t length = std::min(literal.text.find('\0'), literal.text.size());
    const auto appendCall = [&] {
        builder.EmitCall(builder.session.Prototype("proto_ppl", MIR_T_UNDEF, {MIR_T_P, MIR_T_P, MIR_T_I64}),
                         {MIR_new_ref_op(builder.context, builder.session.Import("string::AddAssignText")),
                          address, TextAddress(builder, literal.text),
                          builder.Int(static_cast<int64_t>(length))});
    };
    if (length == 0 || length > kInPlace) {
        appendCall();
        return;
    }
    MIR_context_t ctx = builder.context;
    MIR_label_t call = builder.NewLabel(), done = builder.NewLabel();
    const MIR_reg_t string =
        address.mode == MIR_OP_REG ? address.u.reg : builder.NewTemp(MIR_T_I64, "string");
    if (address.mode != MIR_OP_REG) builder.Emit(MIR_MOV, builder.Reg(string), address);
    const MIR_reg_t data = builder.NewTemp(MIR_T_I64, "data"), used = builder.NewTemp(MIR_T_I64, "length");
    const MIR_reg_t room = builder.NewTemp(MIR_T_I64, "room");
    const auto size = static_cast<int64_t>(length);
    builder.Emit(MIR_MOV, builder.Reg(data), MIR_new_mem_op(ctx, MIR_T_P, 0, string, 0, 1));
    builder.Emit(MIR_BEQ, builder.LabelOp(call), builder.Reg(data), builder.Int(0));
    builder.Emit(MIR_MOV, builder.Reg(used), MIR_new_mem_op(ctx, MIR_T_I64, 8, string, 0, 1));
    builder.Emit(MIR_SUB, builder.Reg(room), MIR_new_mem_op(ctx, MIR_T_I64, 16, string, 0, 1),
                 builder.Reg(used));
    builder.Emit(MIR_BLE, builder.LabelOp(call), builder.Reg(room), builder.Int(size));
    builder.Emit(MIR_BNE, builder.LabelOp(call), MIR_new_mem_op(ctx, MIR_T_I64, -8, data, 0, 1),
                 builder.Int(1));
    builder.Emit(MIR_ADD, builder.Reg(room), builder.Reg(data), builder.Reg(used)); // the end of the text
    for (size_t i = 0; i <= length; ++i)
        builder.Emit(MIR_MOV, MIR_new_mem_op(ctx, MIR_T_U8, static_cast<int64_t>(i), room, 0, 1),
                     builder.Int(i < length ? static_cast<uint8_t>(literal.text[i]) : 0));
    builder.Emit(MIR_ADD, MIR_new_mem_op(ctx, MIR_T_I64, 8, string, 0, 1), builder.Reg(used),
                 builder.Int(size));
    builder.Emit(MIR_MOV, MIR_new_mem_op(ctx, MIR_T_I64, -16, data, 0, 1), builder.Int(0)); // the hash
    builder.Emit(MIR_JMP, builder.LabelOp(done));
    builder.PlaceLabel(call);
    appendCall();
    builder.PlaceLabel(done);
}

bool GenerateStringStore(CodeBuilder& builder, MIR_op_t address, INode& value) {
    if (IsEmptyString(value)) {
        builder.EmitCall(
            builder.session.Prototype("proto_p", MIR_T_UNDEF, {MIR_T_P}),
            {MIR_new_ref_op(builder.context, builder.session.Import("string::CleanUp")), address});
        builder.result = address;
        return true;
    }
    if (!GenerateIntoRegister(builder, value, nullptr)) return false;
    EmitStringAssign(builder, address, builder.result);
    builder.result = address;
    return true;
}

bool GenerateStringVarDef(CodeBuilder& builder, INode& definition, INode* init) {
    const MIR_reg_t slot = builder.NewStringSlot(false);
    builder.DeclareVariable(definition, slot);
    return !init || GenerateStringStore(builder, builder.Reg(slot), *init);
}

bool GenerateStringTernary(CodeBuilder& builder, TernaryNode& ternary) {
    const MIR_op_t chosen = builder.Reg(builder.NewStringSlot(true));
    MIR_label_t otherwise = builder.NewLabel(), done = builder.NewLabel();
    if (!GenerateBranch(builder, *ternary.condition, otherwise, false) ||
        !GenerateStringStore(builder, chosen, *ternary.whenTrue))
        return false;
    builder.Emit(MIR_JMP, builder.LabelOp(done));
    builder.PlaceLabel(otherwise);
    if (!GenerateStringStore(builder, chosen, *ternary.whenFalse)) return false;
    builder.PlaceLabel(done);
    builder.result = chosen;
    return true;
}

bool GenerateRangeValue(CodeBuilder& builder, RangeNode& range) {
    const int32_t offset = builder.AllocFrameSlot(16, true);
    INode* const bounds[] = {range.from.get(), range.to.get()};
    MIR_op_t values[2];
    for (int i = 0; i < 2; ++i) {
        values[i] = builder.Int(INT32_MIN);
        if (bounds[i] && !GenerateIntoRegister(builder, *bounds[i], &IntType)) return false;
        if (bounds[i]) values[i] = builder.result;
    }
    const MIR_reg_t address = builder.FrameSlotAddress(offset);
    for (int i = 0; i < 2; ++i)
        builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I32, 4 * i, address, 0, 1), values[i]);
    builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I32, 8, address, 0, 1), builder.Int(1));
    builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I32, 12, address, 0, 1),
                 builder.Int(range.rangeKind));
    builder.result = builder.Reg(address);
    return true;
}

bool GenerateRangeStore(CodeBuilder& builder, MIR_op_t destination, INode& value) {
    if (!GenerateIntoRegister(builder, value, nullptr)) return false;
    const MIR_reg_t from = builder.NewTemp(MIR_T_I64, "from");
    const MIR_reg_t to = builder.NewTemp(MIR_T_I64, "to");
    const MIR_reg_t word = builder.NewTemp(MIR_T_I64, "word");
    builder.Emit(MIR_MOV, builder.Reg(from), builder.result);
    builder.Emit(MIR_MOV, builder.Reg(to), destination);
    for (int32_t at = 0; at < 16; at += 8) {
        builder.Emit(MIR_MOV, builder.Reg(word), MIR_new_mem_op(builder.context, MIR_T_I64, at, from, 0, 1));
        builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I64, at, to, 0, 1), builder.Reg(word));
    }
    builder.result = destination;
    return true;
}

bool GenerateRangeVarDef(CodeBuilder& builder, INode& definition, INode* init) {
    const MIR_reg_t address = builder.NewValueSlot(bpType(TypeKind::Range), false);
    builder.DeclareVariable(definition, address);
    if (init) return GenerateRangeStore(builder, builder.Reg(address), *init);
    const int32_t empty[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I32, 4 * i, address, 0, 1),
                     builder.Int(empty[i]));
    return true;
}

// A range field starts as the empty range {0, 0, stride 1, inclusive} unless it has a value.
bool InitializeRangeField(CodeBuilder& builder, MIR_reg_t object, INode* init, int32_t offset) {
    builder.BeginStatement();
    const MIR_reg_t address = builder.NewTemp(MIR_T_I64, "field");
    builder.Emit(MIR_ADD, builder.Reg(address), builder.Reg(object), builder.Int(offset));
    const int32_t empty[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I32, 4 * i, address, 0, 1),
                     builder.Int(empty[i]));
    const bool generated = !init || GenerateRangeStore(builder, builder.Reg(address), *init);
    builder.EndStatement();
    return generated;
}

bool InitializeStringField(CodeBuilder& builder, MIR_reg_t object, INode* init, int32_t offset) {
    builder.BeginStatement();
    const MIR_reg_t address = builder.NewTemp(MIR_T_I64, "field");
    builder.Emit(MIR_ADD, builder.Reg(address), builder.Reg(object), builder.Int(offset));
    for (int32_t word = 0; word < 32; word += 8)
        builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I64, word, address, 0, 1),
                     builder.Int(0));
    const bool generated = !init || GenerateStringStore(builder, builder.Reg(address), *init);
    builder.EndStatement();
    return generated;
}

void EmitStringFieldCleanUp(CodeBuilder& builder, MIR_reg_t object, int32_t offset) {
    builder.BeginStatement();
    const MIR_reg_t address = builder.NewTemp(MIR_T_I64, "field");
    builder.Emit(MIR_ADD, builder.Reg(address), builder.Reg(object), builder.Int(offset));
    builder.EmitCall(
        builder.session.Prototype("proto_p", MIR_T_UNDEF, {MIR_T_P}),
        {MIR_new_ref_op(builder.context, builder.session.Import("string::CleanUp")), builder.Reg(address)});
    builder.EndStatement();
}
