// Syntax of Orvex. Rule order, alternative order and labels are part of the contract with the
// tree creator and the language services: the rule indices, context classes and visitor
// operations are generated from them. Where an input fits two alternatives, the first wins.
parser grammar OrvexParser;

// The base enters and leaves rules as the runtime's parser does, at less cost; the contexts' base
// takes them from the parse's arena and finds their children at less cost.
options { tokenVocab = OrvexLexer; superClass = OrvexBaseParser; contextSuperClass = CachedRuleContext; }

@parser::postinclude {
#include "script/grammar/CachedRuleContext.h"
#include "script/orvex/OrvexBaseParser.h"
}

// Entry rules and type definitions.

compileUnit : (enumDef | interfaceDef | classDef | extensionDef | structDef)* EOF ;

typeList : '.'? NAME ('<' typelist '>')? '(' (type (',' type)*)? ')' EOF ;

types : typelist EOF ;

typeEof : type EOF ;

blockEof : block EOF ;

enumDef : 'enum' name=NAME '{' values=enumlist '}' ;

enumlist : enumValue (',' enumValue)* ;

enumValue : name=NAME ('=' t_int)? ;

structDef : 'struct' name=NAME ('<' tpl=namelist '>')? '{' (variable ';')* '}' ;

classDef
    : isSealed='sealed'? 'class' name=NAME ('<' tpl=namelist '>')? (':' bases=tplnamelist)?
      '{' (variable ';' | classfield | function | constructor | tplfunction)* '}'
    ;

interfaceDef : 'interface' name=NAME ('<' tpl=namelist '>')? '{' (ifunction | iclassfield)* '}' ;

extensionDef : 'extension' name=NAME ('<' tpl=namelist '>')? '{' (tplfunction | function)* '}' ;

// Members.

ifunction : rettype=type name=NAME '(' paramlist ')' ';' ;

variable
    : isStatic='static'? isOutlet='outlet'? (isUnowned='unowned' | isWeak='weak')?
      (type variableinner_type (',' variableinner_type)* | 'var' variableinner_var (',' variableinner_var)*)
    ;

variableinner_var : NAME '=' exp ;

variableinner_type : NAME ('=' exp | '(' explist ')')? ;

iclassfield : type NAME '{' 'get' ';' (setter='set' ';')? '}' ;

classfield
    : (isVirtual='virtual' | isOverride='override' | isStatic='static')? type NAME
      ( '=>' arrowBody=exp ';'
      | '{' 'get' ('=>' getterExp=exp ';' | '{' getterBlock=block '}' | ';')
            (setter='set' ('{' setterBlock=block '}' | ';'))? '}'
        ('=' initial=exp ';')?
      )
    ;

setvariable : NAME '=' exp ;

function
    : (isVirtual='virtual' | isOverride='override' | isStatic='static')? isRef='ref'?
      rettype=type name=NAME '(' paramlist ')' '{' block '}'
    ;

tplfunction
    : isStatic='static'? rettype=type name=NAME '<' tpl=namelist '>' '(' paramlist ')' '{' block '}'
    ;

constructor
    : ( name=NAME '(' paramlist ')' (':' subconstructor (',' subconstructor)*)?
      | '~' dtorName=NAME
      | isStatic='static'
      ) '{' block '}'
    ;

subconstructor : name=NAME '(' args=explist ')' ;

// Parameters, names and types.

paramlist
    : param (',' param)*
    |
    ;

tplname : NAME ('<' type (',' type)* '>')? ;

tplnamelist : tplname (',' tplname)* ;

namelist : NAME (',' NAME)* ;

typelist : type (',' type)* ;

param : isRef='ref'? type NAME ;

arrs : '[]' ;

type : isRef='ref'? NAME ('<' type (',' type)* '>')? arrs* ;

// Statements.

block : stat* ;

stat
    : isYield='yield'? 'return' exp? ';'                                                # Return
    | variable ';'                                                                      # Vardef
    | functioncallOrIndex (postStat=operatorUnaryPostStat | assigntoken value=exp)? ';' # Outerfunctioncall
    | isYield='yield'? 'break' ';'                                                      # Break
    | 'continue' ';'                                                                    # Continue
    | 'do' '{' block '}' 'while' exp ';'                                                # Dowhile
    | 'while' exp '{' block '}'                                                         # While
    | 'if' cond=exp '{' thenBlock=block '}' elseif* ('else' '{' elseBlock=block '}')?   # If
    | 'for' NAME 'in' exp '{' block '}'                                                 # Foreach
    | 'for' '(' variable? ';' cond=exp? ';' (assign | postOp | functioncallOrIndex)? ')'
      '{' block '}'                                                                     # For
    | 'switch' value=exp '{' (caseItem=t_case)* default_case? '}'                       # Switch
    ;

assign : functioncallOrIndex assigntoken exp ;

postOp : target=functioncallOrIndex operatorUnaryPostStat ;

elseif : 'else' 'if' cond=exp '{' body=block '}' ;

t_case : 'case' t_case_values ':' stat+ ;

default_case : 'default' ':' stat+ ;

t_case_values : t_case_value (',' t_case_value)* ;

t_case_value
    : t_int
    | t_double
    | interpolated_regular_string
    | ONECHAR_STRING
    | enumName=NAME '.' valueName=NAME
    ;

assigntoken : '%=' | '<<=' | '>>=' | '&=' | '|=' | '^=' | '+=' | '-=' | '/=' | '*=' | '=' ;

// Expressions: the later an alternative, the looser it binds.

explist : exp (',' exp)* ;

exp
    : 'null'                                                   # ENull
    | 'false'                                                  # EFalse
    | 'true'                                                   # ETrue
    | t_int                                                    # EInt
    | t_double                                                 # EDouble
    | functiondef                                              # EFuncDef
    | 'new' newType=type? ('(' explist? ')')?
      ('{' (setvariable (',' setvariable)* | (variable ';' | function)+) '}')? # ENew
    | functioncallOrIndex                                      # EFuncCall
    | 'ref' functioncallOrIndex                                # ERefFuncCall
    | operatorUnary operand=exp                                # EUnary
    | operand=exp operatorUnaryPost                            # EUnaryPost
    | left=exp 'is' target=type binding=NAME?                  # EIs
    | left=exp 'as' target=type binding=NAME?                  # EAs
    | left=exp op=operatorMulDivMod right=exp                  # EMulDiv
    | left=exp op=operatorAddSub right=exp                     # EAddSub
    | left=exp op=operatorShift right=exp                      # EBitShift
    | left=exp operatorComparison right=exp                    # EComp
    | left=exp '&' right=exp                                   # EBitAnd
    | left=exp '^' right=exp                                   # EBitXor
    | left=exp '|' right=exp                                   # EBitOr
    | left=exp '&&' right=exp                                  # EAnd
    | left=exp '||' right=exp                                  # EOr
    | left=exp '??' right=exp                                  # EOptional
    | cond=exp '?' whenTrue=exp ':' whenFalse=exp              # ETernary
    | left=exp op=operatorRange right=exp                      # ERange
    ;

functioncallOrIndex
    : functioncallOrIndex '?.' name=NAME                       # EOptChain
    | functioncallOrIndex '(' explist? ')'                     # Fcall
    | functioncallOrIndex '.' name=NAME ('<' typelist '>')?    # IndexNameOrVar
    | functioncallOrIndex '[' exp ']'                          # IndexExp
    | name=NAME                                                # Fvar
    | 'default'                                                # Fdefault
    | '(' exp ')'                                              # Fexp
    | tableconstructor                                         # ETable
    | arrayconstructor                                         # EArray
    | REGEX                                                    # ERegex
    | interpolated_regular_string                              # EInterpolatedString
    | interpolated_verbatim_string                             # EInterpolatedVString
    | ONECHAR_STRING                                           # EOneChar
    ;

functiondef
    : ('[' capturelist ']')? NAME '=>' '{' block '}'
    | ('[' capturelist ']')? NAME '=>' exp
    | ('[' capturelist ']')? '(' paramlist ')' '=>' exp
    | ('[' capturelist ']')? ('(' paramlist ')')? '{' block '}'
    ;

capturelist : capture (',' capture)* ;

capture : (isUnowned='unowned' | isWeak='weak')? NAME '!'? ;

tableconstructor
    : '[' fieldlist ']'
    | '[' ':' ']'
    ;

arrayconstructor
    : '[' entrylist ']'
    | '[]'
    ;

entrylist : entry (',' entry)* ','? ;

entry : exp ;

fieldlist : field (',' field)* ','? ;

field : key=exp ':' value=exp ;

// Operators; a right shift is two '>' tokens, so that '>>' can close two template lists.

operatorComparison : '!=' | '==' | '<=' | '>=' | '<' | '>' | '=' ;

operatorAddSub : '-' | '+' ;

operatorMulDivMod : '%' | '/' | '*' ;

operatorShift
    : '<<'
    | '>' '>'
    ;

operatorUnary : '~' | '-' | '!' | '#' | '...' | '..<' | '..>' ;

operatorUnaryPostStat : '--' | '++' ;

operatorUnaryPost : '...' | '..<' | '..>' ;

operatorRange : '...' | '..<' | '..>' ;

// Strings: a start token, parts and the closing quote; the braces of an embedded expression
// travel on the hidden channel.

interpolated_regular_string
    : (INTERPOLATED_REGULAR_WSTRING_START | INTERPOLATED_REGULAR_STRING_START)
      interpolated_regular_string_part* DOUBLE_QUOTE_INSIDE
    ;

interpolated_verbatim_string
    : (INTERPOLATED_VERBATIM_WSTRING_START | INTERPOLATED_VERBATIM_STRING_START)
      interpolated_verbatim_string_part* DOUBLE_QUOTE_INSIDE
    ;

interpolated_regular_string_part
    : interpolated_string_expression
    | SIMPLE_NAME
    | '$$'
    | REGULAR_CHAR_INSIDE
    | REGULAR_STRING_INSIDE
    ;

interpolated_verbatim_string_part
    : interpolated_string_expression
    | SIMPLE_NAME
    | '$$'
    | VERBATIM_DOUBLE_QUOTE_INSIDE
    | VERBATIM_INSIDE_STRING
    ;

interpolated_string_expression : exp (',' exp)* ('|' FORMAT_STRING+)? ;

// Numbers carry no sign: a leading minus is a prefix operator.

t_int : INT | HEX ;

t_double : FLOAT | HEX_FLOAT ;
