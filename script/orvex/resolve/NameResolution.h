// What a bare name and a member access denote: locals, the unit's and the built-in tables,
// implicit members of "this" and static members of the enclosing classes; then the member of
// the object's class, with the static rules and the choice among overloads.
#pragma once

class CheckContext;
class INode;
class IndexNode;
class VarNode;

// False when checking of the enclosing construct must stop.
bool CheckName(VarNode& node, CheckContext& context);
// Member access and indexing: the operands, then what the access denotes.
bool CheckIndexNode(IndexNode& node, CheckContext& context);
// The two steps of CheckIndexNode: the object and the member checked (under the expected type in
// force, where CheckIndexNode checks them under none), then what the access denotes. A call
// checks its callee's operands once, before it chooses an overload by them, and resolves the
// callee afterwards without checking them again.
bool CheckIndexOperands(IndexNode& node, CheckContext& context);
// typeSettled, when given, tells whether the node's type is a member's type resolved here
// without a report: resolving a copy of it again in this context gives the same and reports nothing.
bool ResolveIndexNode(IndexNode& node, CheckContext& context, bool* typeSettled = nullptr);
// Makes a name or member access yield a reference and checks it again; other nodes stay as they
// are. False when the new check fails.
bool MakeReference(INode& node, CheckContext& context);
// Whether a checked node can be stored into, preparing it (and a value's object) for the store;
// quiet reports nothing but "left is no l-value".
bool CheckReference(INode& node, CheckContext& context, bool quiet);
