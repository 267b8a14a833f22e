// Statements: blocks, local definitions, branches, the loops with break and continue, switch
// and return. Every statement is bracketed so that its temporaries are reused after it; the
// condition and step of a loop are bracketed on each pass.
#include <cstdint>
#include <limits>
#include <utility>

#include "script/orvex/check/TypeTestOutcome.h"
#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/StatementNodes.h"

namespace {

// A statement or expression whose temporaries end with it.
bool Bracketed(CodeBuilder& builder, INode& node) {
    // Opens a statement level that the matching EndStatement closes whether or not generation
    // succeeded, so a failing node leaves the builder's nesting balanced for its callers.
    builder.BeginStatement();
    const bool generated = GenerateStatement(builder, node);
    builder.EndStatement();
    return generated;
}

// The condition's temporaries are released on both ways out: the jump used to skip them, which
// leaked them and left a string slot holding text that its next use appended to.
bool BranchBracketed(CodeBuilder& builder, INode& condition, MIR_label_t label, bool jumpWhen) {
    // Branches to label when the condition's outcome equals jumpWhen, and falls through otherwise:
    // an if passes false with its else label, a do-while passes true with the top of its body.
    builder.BeginStatement();
    MIR_label_t taken = builder.NewLabel(), fallThrough = builder.NewLabel();
    // Marks where the condition's branches begin, so that Retarget below rewrites the ones emitted
    // from here on and leaves earlier branches alone.
    const size_t firstBranch = builder.BranchCount();
    // The condition first jumps to a private label, because whether it leaves anything to release
    // is known only after its code has been generated.
    const bool generated = GenerateBranch(builder, condition, taken, jumpWhen);
    // Nothing to release on the way out: the condition's branches go to the label themselves.
    if (!builder.HasReleasesAbove(std::numeric_limits<int32_t>::max(), builder.StatementDepth() - 1)) {
        builder.Retarget(firstBranch, taken, label);
        builder.EndStatement();
        return generated;
    }
    // With something to release, the taken path gets a stub of its own: release, then jump to
    // label. The untaken path must hop over that stub, and its releases come from EndStatement, so
    // each path releases once.
    builder.Emit(MIR_JMP, builder.LabelOp(fallThrough));
    builder.PlaceLabel(taken);
    // The largest int as scope depth leaves the variables of open scopes alone. The statement
    // depth less one selects what was opened by the BeginStatement above, not the temporaries of
    // enclosing statements.
    builder.EmitReleasesAbove(std::numeric_limits<int32_t>::max(), builder.StatementDepth() - 1);
    builder.Emit(MIR_JMP, builder.LabelOp(label));
    builder.PlaceLabel(fallThrough);
    builder.EndStatement();
    return generated;
}

// Null statements are skipped and the first failure ends the walk. EndScope still runs then, which
// keeps BeginScope and EndScope paired on either outcome.
bool GenerateBlock(CodeBuilder& builder, BlockNode& block) {
    builder.BeginScope();
    bool generated = true;
    for (auto& statement : block.statements)
        if (statement && !(generated = Bracketed(builder, *statement))) break;
    builder.EndScope();
    return generated;
}

// A body that is not a block still gets its own scope.
bool GenerateBody(CodeBuilder& builder, INode* body) {
    // An absent body counts as generated, so callers may pass an empty loop body, case body or
    // missing else without testing for it.
    if (!body) return true;
    if (body->nodeKind == NodeKind::BlockNode) return GenerateBlock(builder, static_cast<BlockNode&>(*body));
    builder.BeginScope();
    const bool generated = Bracketed(builder, *body);
    builder.EndScope();
    return generated;
}

// The class of the object a `new` of a script class makes; null for anything else.
const ClassDef* ConstructedClass(const INode* init) {
    // Looks at the initializer's node and not at the variable's declared type: with a base class
    // declared and a derived one constructed, the derived class is the answer. An interface, array
    // class, struct, class without source or template instance gives null.
    if (!init || init->nodeKind != NodeKind::NewNode) return nullptr;
    const ClassDef* cls = static_cast<const NewNode*>(init)->type.classDef;
    if (!cls || cls->isInterface || cls->isArrayClass || cls->isStruct || cls->noSource || cls->templateOrigin)
        return nullptr;
    return cls;
}

// A local holding a reference of its own (weak ones count weakly), released when its scope ends.
bool GenerateReferenceVarDef(CodeBuilder& builder, VarDefNode& definition, const bpType& type) {
    // A referenceKind of 2 marks a weak reference. The same flag must reach both Keep and
    // TrackVariable, so that the count taken here is the one given back at the end of the scope.
    const bool weak = definition.referenceKind == 2;
    const MIR_reg_t reg = builder.NewRegister(MIR_T_I64, "var");
    builder.DeclareVariable(definition, reg);
    // Without an initializer the register is set to 0, the null reference, and no count is taken.
    MIR_op_t value = builder.Int(0);
    if (definition.init) {
        if (!GenerateIntoRegister(builder, *definition.init, &type)) return false;
        value = builder.result;
        // The count is taken while the initializer's temporaries are still alive, that is, before
        // the enclosing statement bracket closes and lets go of them.
        builder.Keep(value, weak);
    }
    builder.Emit(MIR_MOV, builder.Reg(reg), value);
    // Tracking starts once the register holds its value, so a release emitted for this scope finds
    // either a counted reference or 0.
    builder.TrackVariable(reg, weak);
    // Noted for strong references only; a weak one passes null here and records nothing.
    if (const ClassDef* made = weak ? nullptr : ConstructedClass(definition.init.get()))
        builder.NoteExactClass(reg, *made);
    return true;
}

// Sorts locals by where their value lives. Counted references, strings, structs and ranges go to
// their own generators; what remains is a plain value held in one MIR register. The order matters:
// the rejection further down relies on the supported forms of these types having left already.
bool GenerateVarDef(CodeBuilder& builder, VarDefNode& definition) {
    const bpType& type = definition.type ? *definition.type : VoidType;
    const MIR_type_t regType = MirRegTypeOf(type.kind, type.isRef);
    if (IsCountedType(type)) return GenerateReferenceVarDef(builder, definition, type);
    if (IsStringValue(type)) return GenerateStringVarDef(builder, definition, definition.init.get());
    if (IsStructValue(type))
        return GenerateStructVarDef(builder, definition, *type.classDef, definition.init.get());
    if (type.kind == TypeKind::Range && !type.isRef)
        return GenerateRangeVarDef(builder, definition, definition.init.get());
    // Strings, structs and ranges live in frame memory, references through their pointers.
    if (regType == MIR_T_UNDEF || type.isRef || type.kind == TypeKind::String ||
        type.kind == TypeKind::Struct || type.kind == TypeKind::Range)
        return builder.Fail(definition, "local of this type not supported yet");
    const MIR_reg_t reg = builder.NewRegister(regType, "var");
    builder.DeclareVariable(definition, reg);
    if (definition.init) {
        if (!GenerateExpression(builder, *definition.init, &type)) return false;
    } else {
        // A local without an initializer starts as the zero of its register type, so a declaration
        // inside a loop body resets the variable on each pass.
        builder.result = MirZero(builder.context, regType);
    }
    // For registers moved with MIR_MOV, ComputeResultInto is asked first to have the value
    // computed directly in the variable. A separate move is emitted when it declines, and for
    // register types with another move instruction.
    if (MoveFor(regType) != MIR_MOV || !builder.ComputeResultInto(builder.Reg(reg)))
        builder.Emit(MoveFor(regType), builder.Reg(reg), builder.result);
    return true;
}

// Picks one of five ways out: no value, a value evaluated for its effects, a value built in the
// caller's memory, the address of a place, or a value in a register. In each of them the value is
// finished before EmitReturn is called.
bool GenerateReturn(CodeBuilder& builder, ReturnNode& ret) {
    if (ret.isYield) return builder.Fail(ret, "yield not supported yet");
    if (!ret.value) {
        builder.EmitReturn(nullptr);
        return true;
    }
    // A function without a result returning an expression (a void call, or the expression body of
    // a function literal without a result): the expression is evaluated, then a plain return.
    if (builder.returnType.kind == TypeKind::Void) {
        if (!GenerateExpression(builder, *ret.value, nullptr)) return false;
        builder.EmitReturn(nullptr);
        return true;
    }
    // resultAddress holds the caller's address for a struct, range or string result. The value is
    // stored straight there, so the return itself carries no operand.
    if (builder.resultAddress) {
        const MIR_op_t result = builder.Reg(builder.resultAddress);
        const bool stored =
            IsStructValue(builder.returnType)
                ? GenerateStructStore(builder, *builder.returnType.classDef, result, *ret.value)
            : builder.returnType.kind == TypeKind::Range ? GenerateRangeStore(builder, result, *ret.value)
                                                         : GenerateStringStore(builder, result, *ret.value);
        if (!stored) return false;
        builder.EmitReturn(nullptr);
        return true;
    }
    // A reference result is the address of the place the expression names.
    if (builder.returnType.isRef) {
        Place place;
        if (!FindPlace(builder, *ret.value, place)) return false;
        // A local kept in a register has no address to hand out, so returning a reference to it is
        // reported as an error.
        if (!place.isMemory) return builder.Fail(ret, "a reference to a local cannot be returned");
        const MIR_op_t address = PlaceAddress(builder, place);
        builder.EmitReturn(&address);
        return true;
    }
    // The register form gives Keep and EmitReturn one settled operand to work on, generated with
    // the declared return type as its target.
    if (!GenerateIntoRegister(builder, *ret.value, &builder.returnType)) return false;
    const MIR_op_t value = builder.result;
    // The caller owns a returned reference.
    if (IsCountedType(builder.returnType)) builder.Keep(value, false);
    builder.EmitReturn(&value);
    return true;
}

// A type test the static types decide: the check left the other block unchecked, so only the
// decided one is generated. A test of a value still runs (a null reference is of no type); a test
// of a type itself needs nothing at run time.
bool GenerateDecidedIf(CodeBuilder& builder, BranchNode& branch, TypeTestOutcome outcome) {
    // The cast relies on GenerateIf, which calls this after checking that the condition is an
    // IsNode.
    auto& test = static_cast<IsNode&>(*branch.condition);
    // May be null, when the outcome is False and there is no else; GenerateBody then emits
    // nothing.
    INode* decided = outcome == TypeTestOutcome::True ? branch.thenBlock.get() : branch.elseBlock.get();
    const bpType* tested = test.init ? test.init->GetType() : nullptr;
    if (tested && tested->kind == TypeKind::TypeValue) return GenerateBody(builder, decided);
    MIR_label_t otherwise = builder.NewLabel(), done = builder.NewLabel();
    // The test is emitted for its run-time result. For outcome True the body sits on the
    // fall-through path, reached when the test holds; for outcome False it sits behind otherwise,
    // reached when the test fails, and the jump to done keeps the other path out of it.
    if (!BranchBracketed(builder, test, otherwise, false)) return false;
    if (outcome == TypeTestOutcome::True && !GenerateBody(builder, decided)) return false;
    builder.Emit(MIR_JMP, builder.LabelOp(done));
    builder.PlaceLabel(otherwise);
    if (outcome == TypeTestOutcome::False && !GenerateBody(builder, decided)) return false;
    builder.PlaceLabel(done);
    return true;
}

bool GenerateIf(CodeBuilder& builder, BranchNode& branch) {
    // A type test is asked for its static outcome first, since a decided one must not have its
    // other block generated: that block was left unchecked.
    if (branch.condition->nodeKind == NodeKind::IsNode) {
        const TypeTestOutcome outcome = StaticTypeTestOutcome(static_cast<IsNode&>(*branch.condition));
        if (outcome != TypeTestOutcome::Undecided) return GenerateDecidedIf(builder, branch, outcome);
    }
    MIR_label_t otherwise = builder.NewLabel(), done = builder.NewLabel();
    if (!BranchBracketed(builder, *branch.condition, otherwise, false)) return false;
    if (!GenerateBody(builder, branch.thenBlock.get())) return false;
    // Without an else, otherwise and done are placed at the same spot, so the then block can
    // simply run on into them.
    if (branch.elseBlock) builder.Emit(MIR_JMP, builder.LabelOp(done));
    builder.PlaceLabel(otherwise);
    if (branch.elseBlock && !GenerateBody(builder, branch.elseBlock.get())) return false;
    builder.PlaceLabel(done);
    return true;
}

// Makes the loop visible to GenerateJump while its body is generated. The entry records the scope
// and statement depth outside the body, so a break or continue releases what was opened inside it
// and nothing of the loop itself. The entry is removed on failure too.
bool LoopBody(CodeBuilder& builder, INode& loop, INode* body, MIR_label_t breakLabel,
              MIR_label_t continueLabel) {
    builder.loops.push_back(
        {&loop, breakLabel, continueLabel, builder.ScopeDepth(), builder.StatementDepth()});
    const bool generated = GenerateBody(builder, body);
    builder.loops.pop_back();
    return generated;
}

// In both forms continue goes to next, which stands in front of the condition. For a while that is
// the start of the loop; for a do-while it is behind the body, so continue still tests the
// condition before another pass.
bool GenerateWhile(CodeBuilder& builder, WhileNode& loop) {
    MIR_label_t top = builder.NewLabel(), next = builder.NewLabel(), done = builder.NewLabel();
    if (!loop.isDoWhile) {
        builder.PlaceLabel(next);
        if (!BranchBracketed(builder, *loop.condition, done, false)) return false;
        if (!LoopBody(builder, loop, loop.body.get(), done, next)) return false;
        builder.Emit(MIR_JMP, builder.LabelOp(next));
    } else {
        builder.PlaceLabel(top);
        if (!LoopBody(builder, loop, loop.body.get(), done, next)) return false;
        builder.PlaceLabel(next);
        if (!BranchBracketed(builder, *loop.condition, top, true)) return false;
    }
    builder.PlaceLabel(done);
    return true;
}

// Order of the emitted code: initializers, test, body, step, jump back to test. The continue label
// is the step, not the test, so a continue still advances the loop.
bool GenerateFor(CodeBuilder& builder, ForNode& loop) {
    builder.BeginScope(); // the loop's own variables
    bool generated = true;
    for (auto& init : loop.init)
        if (init && !(generated = Bracketed(builder, *init))) break;
    MIR_label_t test = builder.NewLabel(), next = builder.NewLabel(), done = builder.NewLabel();
    if (generated) {
        builder.PlaceLabel(test);
        // With no condition there is no exit here, and the loop ends by a break or another jump
        // out of its body.
        generated = (!loop.condition || BranchBracketed(builder, *loop.condition, done, false)) &&
                    LoopBody(builder, loop, loop.body.get(), done, next);
    }
    if (generated) {
        builder.PlaceLabel(next);
        generated = !loop.step || Bracketed(builder, *loop.step);
        builder.Emit(MIR_JMP, builder.LabelOp(test));
        builder.PlaceLabel(done);
    }
    // Closes the scope behind done, so the loop's own variables are released in one place for both
    // a failed condition and a break. The break leaves them alone because LoopBody recorded its
    // depth inside this scope.
    builder.EndScope();
    return generated;
}

// foreach over a range: the bound is compared before the variable is advanced, so a range up to
// the largest int ends; a missing end runs to the largest int.
bool GenerateRangeForeach(CodeBuilder& builder, ForeachNode& loop, RangeNode& range) {
    // Used when the collection is written as a range expression, so no range value is built: the
    // bounds go straight into two registers.
    builder.BeginScope();
    const MIR_reg_t variable = builder.NewRegister(MIR_T_I64, "var");
    const MIR_reg_t last = builder.NewRegister(MIR_T_I64, "end");
    builder.DeclareVariable(loop, variable);
    bool generated = true;
    // One bracket covers both bounds, which are evaluated once, start before end. The start is
    // moved out of builder.result at once because generating the end overwrites it.
    builder.BeginStatement();
    if (range.from) {
        generated = GenerateExpression(builder, *range.from, &IntType);
        builder.Emit(MIR_MOV, builder.Reg(variable), builder.result);
    } else {
        builder.Emit(MIR_MOV, builder.Reg(variable), builder.Int(0));
    }
    // "..<" and "..>" both leave out the end.
    const bool exclusive = range.rangeKind != 0;
    if (generated && range.to) {
        generated = GenerateExpression(builder, *range.to, &IntType);
        builder.Emit(MIR_MOV, builder.Reg(last), builder.result);
    } else {
        // A missing end also turns off the exclusive handling below, which asks for range.to as
        // well, so the largest int itself is still visited.
        builder.Emit(MIR_MOV, builder.Reg(last), builder.Int(std::numeric_limits<int32_t>::max()));
    }
    builder.EndStatement();
    MIR_label_t top = builder.NewLabel(), next = builder.NewLabel(), done = builder.NewLabel();
    if (generated) {
        // Exclusive: the last value is end - 1; nothing runs when the range is empty.
        builder.Emit(exclusive && range.to ? MIR_BGES : MIR_BGTS, builder.LabelOp(done),
                     builder.Reg(variable), builder.Reg(last));
        builder.PlaceLabel(top);
        generated = generated && LoopBody(builder, loop, loop.body.get(), done, next);
        builder.PlaceLabel(next);
        // The last value to visit: end - 1 if exclusive, otherwise the end. For 0..<3 the body
        // runs with 0 and 1, advancing after each as both are below 2, then with 2, where 2 >= 2
        // leaves the loop. The subtraction cannot wrap: an exclusive range ending at the smallest
        // int never passes the entry test.
        const MIR_reg_t stop = builder.NewTemp(MIR_T_I64, "stop");
        builder.Emit(MIR_SUBS, builder.Reg(stop), builder.Reg(last),
                     builder.Int(exclusive && range.to ? 1 : 0));
        // Leaving before the addition is what keeps the 32-bit ADDS from wrapping when the last
        // value is the largest int.
        builder.Emit(MIR_BGES, builder.LabelOp(done), builder.Reg(variable), builder.Reg(stop));
        builder.Emit(MIR_ADDS, builder.Reg(variable), builder.Reg(variable), builder.Int(1));
        builder.Emit(MIR_JMP, builder.LabelOp(top));
        builder.PlaceLabel(done);
    }
    builder.EndScope();
    return generated;
}

// foreach over a range value: its bounds, form and stride are read once. An omitted start is 0 and
// an omitted end the largest int; a stride of 0 or less runs nothing. Stepping is done in 64 bits,
// so the loop ends at the largest int.
bool GenerateRangeValueForeach(CodeBuilder& builder, ForeachNode& loop) {
    builder.BeginScope();
    const MIR_reg_t variable = builder.NewRegister(MIR_T_I64, "var");
    const MIR_reg_t last = builder.NewRegister(MIR_T_I64, "end");
    const MIR_reg_t stride = builder.NewRegister(MIR_T_I64, "stride");
    // Taken before BeginStatement, so it belongs to the enclosing statement and is still valid
    // after the bracket below closes; the form is needed again further down.
    const MIR_reg_t kind = builder.NewTemp(MIR_T_I64, "kind");
    builder.DeclareVariable(loop, variable);
    builder.BeginStatement();
    const bool generated = GenerateIntoRegister(builder, *loop.collection, nullptr);
    if (generated) {
        // The result is a register with the address of the range, which holds four 32-bit integers
        // in a row: start at 0, end at 4, stride at 8 and form at 12. The order of the array below
        // must match this layout. They are loaded before EndStatement because the range may be a
        // temporary of this statement.
        const MIR_reg_t range = builder.result.u.reg;
        const MIR_reg_t fields[] = {variable, last, stride, kind};
        for (int i = 0; i < 4; ++i)
            builder.Emit(MIR_MOV, builder.Reg(fields[i]),
                         MIR_new_mem_op(builder.context, MIR_T_I32, 4 * i, range, 0, 1));
    }
    builder.EndStatement();
    if (!generated) {
        builder.EndScope();
        return false;
    }
    MIR_label_t startGiven = builder.NewLabel(), endGiven = builder.NewLabel(), top = builder.NewLabel(),
                next = builder.NewLabel(), done = builder.NewLabel();
    // INT32_MIN in a bound means that it was omitted. It is replaced here before either bound
    // takes part in a comparison.
    builder.Emit(MIR_BNE, builder.LabelOp(startGiven), builder.Reg(variable), builder.Int(INT32_MIN));
    builder.Emit(MIR_MOV, builder.Reg(variable), builder.Int(0));
    builder.PlaceLabel(startGiven);
    // Any form but the inclusive one, with an end: the last value is end - 1.
    builder.Emit(MIR_BNE, builder.LabelOp(endGiven), builder.Reg(last), builder.Int(INT32_MIN));
    builder.Emit(MIR_MOV, builder.Reg(last), builder.Int(std::numeric_limits<int32_t>::max()));
    // Form 0 is the inclusive one. Setting it for an omitted end skips the subtraction below, so
    // the largest int stays part of the range.
    builder.Emit(MIR_MOV, builder.Reg(kind), builder.Int(0));
    builder.PlaceLabel(endGiven);
    MIR_label_t inclusive = builder.NewLabel();
    builder.Emit(MIR_BEQ, builder.LabelOp(inclusive), builder.Reg(kind), builder.Int(0));
    // From here on last is the final value allowed, so one comparison serves every form. An
    // exclusive end of 5 becomes 4.
    builder.Emit(MIR_SUB, builder.Reg(last), builder.Reg(last), builder.Int(1));
    builder.PlaceLabel(inclusive);
    // Both entry tests run before the first pass: a stride of 0 would never reach the end, and a
    // start beyond last means an empty range.
    builder.Emit(MIR_BLE, builder.LabelOp(done), builder.Reg(stride), builder.Int(0));
    builder.Emit(MIR_BGT, builder.LabelOp(done), builder.Reg(variable), builder.Reg(last));
    builder.PlaceLabel(top);
    const bool body = LoopBody(builder, loop, loop.body.get(), done, next);
    builder.PlaceLabel(next);
    // Start 0, last 4 and stride 2 give 0, 2 and 4; then 6 > 4 ends the loop. At the top of the
    // int range, 2147483647 + 1 becomes 2147483648 in the 64-bit register and compares greater
    // than last, where a 32-bit sum would turn negative and go on.
    builder.Emit(MIR_ADD, builder.Reg(variable), builder.Reg(variable), builder.Reg(stride));
    builder.Emit(MIR_BLE, builder.LabelOp(top), builder.Reg(variable), builder.Reg(last));
    builder.PlaceLabel(done);
    builder.EndScope();
    return body;
}

// foreach over an array: the loop holds the array for its whole run; the count is read once. A
// string or struct element is copied into the loop's own value, so that assigning the variable
// leaves the array as it is.
bool GenerateArrayForeach(CodeBuilder& builder, ForeachNode& loop, const ClassDef& cls) {
    const bpType& element = cls.elementType;
    // True for structs as well as strings: for both the element's bytes lie in the array itself,
    // and the loop variable is the address of a slot instead of the value.
    const bool text = IsInlineValue(element);
    const MIR_type_t regType = text ? MIR_T_I64 : MirRegTypeOf(element.kind, false);
    if (regType == MIR_T_UNDEF ||
        (!text && (element.kind == TypeKind::String || element.kind == TypeKind::Struct)) ||
        element.kind == TypeKind::Range)
        return builder.Fail(loop, "foreach over arrays of this type not supported yet");
    builder.BeginScope();
    const MIR_reg_t array = builder.NewRegister(MIR_T_I64, "array");
    const MIR_reg_t index = builder.NewRegister(MIR_T_I64, "index");
    const MIR_reg_t count = builder.NewRegister(MIR_T_I64, "count");
    const MIR_reg_t variable =
        text ? builder.NewValueSlot(element, false) : builder.NewRegister(regType, "var");
    builder.DeclareVariable(loop, variable);
    builder.BeginStatement();
    bool generated = GenerateIntoRegister(builder, *loop.collection, nullptr);
    if (generated) {
        // The loop takes its own count on the array. Without it, a body that assigns another array
        // to the variable being looped over could free the one still being read.
        builder.Keep(builder.result, false);
        builder.Emit(MIR_MOV, builder.Reg(array), builder.result);
    }
    builder.EndStatement();
    if (!generated) {
        builder.EndScope();
        return false;
    }
    // Registered after the failure exit above, when the register is known to hold the counted
    // array. From here the end of the scope, or a jump leaving it, gives the count back.
    builder.TrackVariable(array, false);
    // Must come before the count is loaded, since that load reads through the array pointer.
    EmitNullCheck(builder, builder.Reg(array));
    builder.Emit(MIR_MOV, builder.Reg(index), builder.Int(0));
    builder.Emit(MIR_MOV, builder.Reg(count),
                 MIR_new_mem_op(builder.context, MIR_T_I64, ArrayCountOffset, array, 0, 1));
    MIR_label_t top = builder.NewLabel(), next = builder.NewLabel(), done = builder.NewLabel();
    builder.PlaceLabel(top);
    // Tested ahead of each pass, the first included, so an empty array runs nothing.
    builder.Emit(MIR_BGE, builder.LabelOp(done), builder.Reg(index), builder.Reg(count));
    if (text) {
        // Address of the element: array + ArrayElementsOffset + index * size. With elements of 16
        // bytes, index 2 lies 32 bytes past the first one.
        const MIR_reg_t at = builder.NewRegister(MIR_T_I64, "element");
        builder.Emit(MIR_MUL, builder.Reg(at), builder.Reg(index), builder.Int(element.SizeOf()));
        builder.Emit(MIR_ADD, builder.Reg(at), builder.Reg(at), builder.Reg(array));
        builder.Emit(MIR_ADD, builder.Reg(at), builder.Reg(at), builder.Int(ArrayElementsOffset));
        if (IsStructValue(element))
            generated = EmitStructCopy(builder, *element.classDef, builder.Reg(variable), builder.Reg(at));
        else
            EmitStringAssign(builder, builder.Reg(variable), builder.Reg(at));
    } else {
        // The memory operand has the element's type as stored, and the register its wider working
        // type, so a small element is widened by this load. The index is scaled by the element
        // size within the operand.
        builder.Emit(MoveFor(regType), builder.Reg(variable),
                     MIR_new_mem_op(builder.context, MirTypeOf(element.kind, false), ArrayElementsOffset,
                                    array, index, static_cast<uint8_t>(element.SizeOf())));
    }
    generated = generated && LoopBody(builder, loop, loop.body.get(), done, next);
    // The continue label stands before the increment; a continue that skipped it would repeat the
    // same element forever.
    builder.PlaceLabel(next);
    builder.Emit(MIR_ADD, builder.Reg(index), builder.Reg(index), builder.Int(1));
    builder.Emit(MIR_JMP, builder.LabelOp(top));
    builder.PlaceLabel(done);
    builder.EndScope();
    return generated;
}

// Chooses by the form of the expression first and by its type afterwards. A range written in place
// must be caught before the test for range types, which would read its bounds from a range value
// in memory. Arrays come ahead of the member-based protocol, so they get the direct index loop.
bool GenerateForeach(CodeBuilder& builder, ForeachNode& loop) {
    if (loop.collection && loop.collection->nodeKind == NodeKind::RangeNode)
        return GenerateRangeForeach(builder, loop, static_cast<RangeNode&>(*loop.collection));
    const bpType* type = loop.collection ? loop.collection->GetType() : nullptr;
    if (type && type->classDef && type->classDef->isArrayClass)
        return GenerateArrayForeach(builder, loop, *type->classDef);
    if (type && type->kind == TypeKind::Range) return GenerateRangeValueForeach(builder, loop);
    if (loop.moveNextMember || loop.indexMember) return GenerateProtocolForeach(builder, loop);
    return builder.Fail(loop, "foreach over collections not supported yet");
}

// Emits the comparisons first, in source order, then a jump to the default, then the bodies. The
// first equal case wins, so a value listed twice reaches the earlier body. A statement without a
// value type is treated as Void and rejected.
bool GenerateSwitch(CodeBuilder& builder, SwitchNode& statement) {
    const TypeKind kind = statement.valueType ? statement.valueType->kind : TypeKind::Void;
    const bool text = kind == TypeKind::String;
    if (kind != TypeKind::Int && kind != TypeKind::Enum && kind != TypeKind::Char && !text)
        return builder.Fail(statement, "switch over this type not supported yet");
    if (!GenerateIntoRegister(builder, *statement.value, nullptr)) return false;
    // The value is evaluated once and moved to a register of its own, since generating the case
    // values overwrites builder.result.
    const MIR_reg_t value = builder.NewRegister(MIR_T_I64, "switch");
    builder.Emit(MIR_MOV, builder.Reg(value), builder.result);
    // Holds the outcome of a string comparison across EndStatement; integer kinds branch directly
    // and need no such register.
    const MIR_reg_t matched = text ? builder.NewRegister(MIR_T_I64, "matched") : 0;
    MIR_label_t done = builder.NewLabel();
    std::vector<MIR_label_t> bodies;
    for (auto& values : statement.caseValues) {
        bodies.push_back(builder.NewLabel());
        for (auto& v : values) {
            builder.BeginStatement();
            const bool generated = v && GenerateIntoRegister(builder, *v, nullptr);
            if (generated && text) // strings match by their bytes; the case's string is freed first
                builder.Emit(MIR_MOV, builder.Reg(matched),
                             EmitStringEquality(builder, builder.Reg(value), builder.result));
            else if (generated)
                builder.Emit(MIR_BEQS, builder.LabelOp(bodies.back()), builder.Reg(value), builder.result);
            builder.EndStatement();
            // The branch stands behind EndStatement so that the case string is released whether or
            // not it matched. Branching inside the bracket would skip that release on a match.
            if (generated && text) builder.Emit(MIR_BT, builder.LabelOp(bodies.back()), builder.Reg(matched));
            if (!generated) return builder.Fail(statement, "case value");
        }
    }
    MIR_label_t otherwise = builder.NewLabel();
    // Reached when no comparison matched. Without it control would run into the first case body.
    builder.Emit(MIR_JMP, builder.LabelOp(otherwise));
    // Cases do not fall through; break leaves the switch.
    builder.loops.push_back({&statement, done, nullptr, builder.ScopeDepth(), builder.StatementDepth()});
    // The entry pushed above has no continue label, because a switch is no target for continue.
    // One inside a case names its loop as target, and GenerateJump finds that loop further out.
    bool generated = true;
    for (size_t i = 0; generated && i < bodies.size(); ++i) {
        builder.PlaceLabel(bodies[i]);
        generated = GenerateBody(builder, statement.caseBodies[i].get());
        builder.Emit(MIR_JMP, builder.LabelOp(done));
    }
    // Placed even without a default body; an unmatched value then arrives here and runs on to
    // done.
    builder.PlaceLabel(otherwise);
    if (generated && statement.defaultBody) generated = GenerateBody(builder, statement.defaultBody.get());
    builder.loops.pop_back();
    builder.PlaceLabel(done);
    return generated;
}

// Searches from the innermost entry outwards for the node the jump names, so it may pass over
// inner loops and switches. A target that is not open, or has no label for this kind of jump, ends
// in the failure below.
bool GenerateJump(CodeBuilder& builder, INode& node, INode* target, bool isBreak) {
    for (auto it = builder.loops.rbegin(); it != builder.loops.rend(); ++it) {
        if (it->node != target) continue;
        MIR_label_t label = isBreak ? it->breakLabel : it->continueLabel;
        if (!label) break;
        // Releases what was opened since the target's entry was pushed, across all the levels
        // being left. The builder's scopes stay open, as the blocks around the jump still close
        // them when their own generation ends.
        builder.EmitReleasesAbove(it->scopeDepth, it->statementDepth);
        builder.Emit(MIR_JMP, builder.LabelOp(label));
        return true;
    }
    return builder.Fail(node, "jump without its loop");
}

} // namespace

// Gives callers outside the unnamed namespace the same handling of break and continue that the
// loops here get from LoopBody.
bool GenerateLoopBody(CodeBuilder& builder, INode& loop, INode* body, MIR_label_t breakLabel,
                      MIR_label_t continueLabel) {
    return LoopBody(builder, loop, body, breakLabel, continueLabel);
}

// Dispatches on the node kind and opens no bracket itself: Bracketed does that around the call,
// and the blocks and bodies above go through it. The line is set first so that code emitted for
// the node is attributed to it.
bool GenerateStatement(CodeBuilder& builder, INode& node) {
    builder.SetLine(node);
    switch (node.nodeKind) {
    case NodeKind::BlockNode:
        return GenerateBlock(builder, static_cast<BlockNode&>(node));
    case NodeKind::VarDefNode:
        return GenerateVarDef(builder, static_cast<VarDefNode&>(node));
    case NodeKind::ReturnNode:
        return GenerateReturn(builder, static_cast<ReturnNode&>(node));
    case NodeKind::BranchNode:
        return GenerateIf(builder, static_cast<BranchNode&>(node));
    case NodeKind::WhileNode:
        return GenerateWhile(builder, static_cast<WhileNode&>(node));
    case NodeKind::ForNode:
        return GenerateFor(builder, static_cast<ForNode&>(node));
    case NodeKind::ForeachNode:
        return GenerateForeach(builder, static_cast<ForeachNode&>(node));
    case NodeKind::SwitchNode:
        return GenerateSwitch(builder, static_cast<SwitchNode&>(node));
    case NodeKind::BreakNode:
        return GenerateJump(builder, node, static_cast<BreakNode&>(node).target, true);
    case NodeKind::ContinueNode:
        return GenerateJump(builder, node, static_cast<ContinueNode&>(node).target, false);
    default: {
        // An expression standing as a statement is recorded as a value nobody reads while its code
        // is generated. The previous entry is put back afterwards, on failure too, so that nested
        // statements do not disturb the outer one.
        const INode* enclosing = std::exchange(builder.unreadValue, &node);
        const bool generated = GenerateExpression(builder, node, nullptr);
        builder.unreadValue = enclosing;
        return generated;
    }
    }
}
