// The Lua scope tree: a small model of one script's scopes, definitions, uses of names, index
// chains, assignments, call statements and keyword groups. Nodes refer to tokens by their index
// in the token list of the analysis that built the tree. The root scope owns everything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class LNodeKind : int32_t {
    Var = 0,
    Index = 1,
    VarDef = 2,
    Assign = 3,
    Scope = 4,
    FuncCall = 5,
    Block = 6
};

class LIndexNode;
class LVarDefNode;
class LVarNode;

// A field name seen on a value.
struct LField {
    std::string name;
    std::vector<LIndexNode*> references;
    std::vector<std::unique_ptr<LField>> subfields;
};

// One global name of the script.
struct LGlobal {
    std::string name;
    std::vector<LVarNode*> references;
    // Assignment targets and global function definitions.
    std::vector<class LNode*> assignments;
    std::vector<std::unique_ptr<LField>> fields;
};

class LNode {
public:
    LNode(LNodeKind nodeKind, int32_t first, int32_t last) : start(first), stop(last), kind(nodeKind) {}
    virtual ~LNode();

    int32_t start;
    // -1 when the construct has no stop token.
    int32_t stop;
    LNodeKind kind;
    // Set by the resolution walk.
    LNode* parent = nullptr;
};

class LVarNode : public LNode {
public:
    LVarNode(int32_t token, std::string varName)
        : LNode(LNodeKind::Var, token, token), name(std::move(varName)) {}

    std::string name;
    LVarDefNode* definition = nullptr;
    LGlobal* global = nullptr;
    // The binding definition lives in an enclosing function's scope.
    bool outer = false;
    bool local = false;
    bool known = false;

protected:
    LVarNode(LNodeKind nodeKind, int32_t token, std::string varName)
        : LNode(nodeKind, token, token), name(std::move(varName)) {}
};

class LVarDefNode : public LVarNode {
public:
    LVarDefNode(int32_t token, std::string varName, bool isLocal)
        : LVarNode(LNodeKind::VarDef, token, std::move(varName)) {
        local = isLocal;
    }

    std::vector<LVarNode*> references;
    std::vector<std::unique_ptr<LField>> fields;
    // For a "local" statement's name: the statement's last token (Lua makes the name visible
    // after its values); -1 for other definitions.
    int32_t statementStop = -1;
};

class LIndexNode : public LNode {
public:
    LIndexNode(int32_t first, int32_t last, std::unique_ptr<LNode> indexed, std::string name)
        : LNode(LNodeKind::Index, first, last), base(std::move(indexed)), key(std::move(name)) {}

    std::unique_ptr<LNode> base;
    std::string key;
    int32_t numberKey = 0;
    bool keyIsNumber = false;
    LField* field = nullptr;
};

class LAssignNode : public LNode {
public:
    LAssignNode(int32_t first, int32_t last) : LNode(LNodeKind::Assign, first, last) {}

    // The last node of each assigned chain, in source order.
    std::vector<std::unique_ptr<LNode>> targets;
};

// A group of keywords that belong together ("while" ... "do" ... "end").
class LBlock : public LNode {
public:
    LBlock(int32_t first, int32_t last, bool isFunction)
        : LNode(LNodeKind::Block, first, last), function(isFunction) {}

    // Token ranges of one keyword each (start and stop are the same index).
    std::vector<std::pair<int32_t, int32_t>> keywords;
    bool function;
};

// The chunk or one function body.
class LScopeNode : public LNode {
public:
    LScopeNode(int32_t first, int32_t last) : LNode(LNodeKind::Scope, first, last) {}

    std::vector<std::unique_ptr<LNode>> children;
    // Filled by the resolution walk, in the order it meets the definitions.
    std::vector<LVarDefNode*> locals;
    // The script's globals in order of first occurrence; on the root only.
    std::vector<std::unique_ptr<LGlobal>> globals;
    std::vector<std::unique_ptr<LBlock>> blocks;
};

class LFuncCallNode : public LNode {
public:
    LFuncCallNode(int32_t first, int32_t last) : LNode(LNodeKind::FuncCall, first, last) {}

    std::unique_ptr<LNode> callee;
    std::vector<std::unique_ptr<LNode>> arguments;
    // The contents of a string literal that is the first parenthesised argument; else empty.
    std::string firstStringArgument;
};

// The name of a use or definition node, the key of an index node; null for other nodes.
const std::string* LNodeName(const LNode* node);
