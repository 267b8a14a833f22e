// Lexical grammar of Orvex. Strings are lexed as a start token, content tokens and a closing
// quote; '${' ... '}' inside a string switches back to code, and a '|' inside such an
// interpolation may switch to the format mode. The rule order fixes rule indices and token types.
lexer grammar OrvexLexer;

options { superClass = OrvexBaseLexer; }

@lexer::postinclude {
#include <vector>

#include "script/orvex/OrvexBaseLexer.h"
#include "script/orvex/OrvexLexerSimulator.h"
}

@lexer::members {
private:
  // Open string literals; a string opened inside an interpolation counts again.
  int stringDepth = 0;
  // One flag per open string literal: true for a verbatim one.
  std::vector<bool> verbatimStack;
  // The innermost open string literal is verbatim.
  bool inVerbatim = false;
  // One entry per open interpolation: its braces still open, '${' included.
  std::vector<int> braceDepths;

  void StartString(bool verbatim) {
    ++stringDepth;
    verbatimStack.push_back(verbatim);
    inVerbatim = verbatim;
  }

  void EndString() {
    if (stringDepth > 0) --stringDepth;
    if (!verbatimStack.empty()) verbatimStack.pop_back();
    inVerbatim = !verbatimStack.empty() && verbatimStack.back();
  }

  void OpenInterpolation() { braceDepths.push_back(1); }

  void OpenBrace() {
    if (stringDepth > 0 && !braceDepths.empty()) ++braceDepths.back();
  }

  // The brace that closes an interpolation goes to the hidden channel and returns to the string.
  void CloseBrace() {
    if (stringDepth <= 0 || braceDepths.empty()) return;
    if (--braceDepths.back() > 0) return;
    braceDepths.pop_back();
    setChannel(HIDDEN);
    if (!modeStack.empty()) popMode();
  }

  void CloseFormat() {
    if (!braceDepths.empty()) braceDepths.pop_back();
  }

  // Inside an interpolation a '|' starts the format part when a '}' comes before any '|' or ')'.
  void FormatSwitch() {
    if (stringDepth <= 0) return;
    for (ssize_t i = 1;; ++i) {
      size_t c = _input->LA(i);
      if (c == antlr4::IntStream::EOF || c == '|' || c == ')') return;
      if (c == '}') {
        setMode(INTERPOLATION_FORMAT);
        return;
      }
    }
  }

protected:
  CachedLexerSimulator* MakeSimulator() override {
    return new OrvexLexerSimulator(this, _atn, _decisionToDFA, _sharedContextCache, INTERPOLATION_STRING);
  }

public:
  bool InVerbatim() const override { return inVerbatim; }
}

REGEX : '/' RegularExpressionFirstChar RegularExpressionChar* {RegexAllowed()}? '/' [gimsu]? ;

T0 : '^' ;
T1 : '~' ;
T2 : '%' ;
T3 : ';' ;
T4 : '&' ;
T5 : '|' {FormatSwitch();} ;
TAM : '%=' ;
TASL : '<<=' ;
TASR : '>>=' ;
TABA : '&=' ;
TABO : '|=' ;
TAP : '^=' ;
T7 : '<<' ;
T11 : '||' ;
T12 : '&&' ;
T13 : '??' ;
T14 : '?' ;
TQIndex : '?.' ;
T15 : '!=' ;
T16 : '==' ;
T17 : '=>' ;
T18 : '<=' ;
T19 : '>=' ;
T20 : '<' ;
T21 : '>' ;
T22 : '/' ;
T23 : '-' ;
T24 : '--' ;
T25 : '+' ;
T26 : '++' ;
T27 : '*' ;
T28 : '!' ;
T29 : '#' ;
T30 : '+=' ;
T31 : '-=' ;
T32 : '/=' ;
T33 : '*=' ;
T34 : '=' ;
T35 : ':' ;
T36 : ',' ;
T37 : '.' ;
T38 : '[' ;
T39 : ']' ;
T40 : 'try' ;
T41 : 'catch' ;
T42 : 'is' ;
TAS : 'as' ;
T43 : 'break' ;
TCONT : 'continue' ;
T44 : 'while' ;
T45 : 'repeat' ;
T46 : 'until' ;
T47 : 'if' ;
T48 : 'else' ;
T50 : 'for' ;
T51 : 'function' ;
T52 : 'null' ;
T53 : 'false' ;
T54 : 'true' ;
T55 : 'in' ;
T56 : 'return' ;
TENUM : 'enum' ;
TCLASS : 'class' ;
TSTRUCT : 'struct' ;
TINTERFACE : 'interface' ;
TOVERRIDE : 'override' ;
TUNOWNED : 'unowned' ;
TWEAK : 'weak' ;
TVIRTUAL : 'virtual' ;
TEXT : 'extension' ;
TOUTLET : 'outlet' ;
TDO : 'do' ;
TVAR : 'var' ;
TRANGE : '...' ;
TRANGEL : '..<' ;
TRANGER : '..>' ;
TNEW : 'new' ;
TSWITCH : 'switch' ;
TCASE : 'case' ;
TDEFAULT : 'default' ;
TGET : 'get' ;
TSET : 'set' ;
TREF : 'ref' ;
TSTATIC : 'static' ;
TARR : '[]' ;
TYIELD : 'yield' ;
TSEALED : 'sealed' ;
EXP_OPEN : '(' ;
BLOCK_OPEN : '{' {OpenBrace();} ;
EXP_CLOSE : ')' ;
BLOCK_CLOSE : '}' {CloseBrace();} ;

NAME : [A-Z_a-z] [0-9A-Z_a-z]* ;

INT : Digit+ [Ll]? ;
HEX : '0' [Xx] HexDigit+ [Ll]? ;
FLOAT
    : Digit+ '.' Digit+ ExponentPart? 'd'?
    | Digit+ ExponentPart 'd'?
    ;
HEX_FLOAT
    : '0' [Xx] HexDigit+ '.' HexDigit* HexExponentPart 'd'?
    | '0' [Xx] '.' HexDigit+ HexExponentPart 'd'?
    | '0' [Xx] HexDigit+ HexExponentPart 'd'?
    ;

fragment ExponentPart : [Ee] [+-]? Digit+ ;
fragment HexExponentPart : [Pp] [+-]? Digit+ ;
fragment EscapeSequence
    : '\\' ["'\\abfnrtvz]
    | '\\' '\r'? '\n'
    | DecimalEscape
    | HexEscape
    | UtfEscape
    ;
fragment DecimalEscape
    : '\\' Digit
    | '\\' Digit Digit
    | '\\' [0-2] Digit Digit
    ;
fragment HexEscape : '\\' 'x' HexDigit HexDigit ;
fragment UtfEscape : '\\' 'u{' HexDigit+ '}' ;
fragment Digit : [0-9] ;
fragment HexDigit : [0-9A-Fa-f] ;
fragment RegularExpressionFirstChar
    : ~[\n\r*/[\\\u2028\u2029]
    | RegularExpressionBackslashSequence
    | '[' RegularExpressionClassChar* ']'
    ;
fragment RegularExpressionChar
    : ~[\n\r/[\\\u2028\u2029]
    | RegularExpressionBackslashSequence
    | '[' RegularExpressionClassChar* ']'
    ;
fragment RegularExpressionClassChar
    : ~[\n\r\\\]\u2028\u2029]
    | RegularExpressionBackslashSequence
    ;
fragment RegularExpressionBackslashSequence : '\\' ~[\n\r\u2028\u2029] ;

WS : [\t\n\f\r ]+ -> skip ;
SHEBANG : '#!' ~[\n\r]* -> channel(HIDDEN) ;
COMMENT : '/*' .*? '*/' -> channel(HIDDEN) ;
LINE_COMMENT : '//' ~[\n\r]* -> channel(HIDDEN) ;

INTERPOLATED_REGULAR_WSTRING_START : 'L"' {StartString(false);} -> pushMode(INTERPOLATION_STRING) ;
INTERPOLATED_VERBATIM_WSTRING_START : '@L"' {StartString(true);} -> pushMode(INTERPOLATION_STRING) ;
INTERPOLATED_REGULAR_STRING_START : '"' {StartString(false);} -> pushMode(INTERPOLATION_STRING) ;
INTERPOLATED_VERBATIM_STRING_START : '@"' {StartString(true);} -> pushMode(INTERPOLATION_STRING) ;
ONECHAR_STRING : '\'' (EscapeSequence | ~[\\]) '\'' ;

mode INTERPOLATION_STRING;

OPEN_BRACE_INSIDE : '${' {OpenInterpolation();} -> channel(HIDDEN), pushMode(DEFAULT_MODE) ;
SIMPLE_NAME : '$' [A-Z_a-z] [0-9A-Z_a-z]* ;
DOUBLE_DOLLAR : '$$' ;
REGULAR_CHAR_INSIDE : {!inVerbatim}? EscapeSequence ;
VERBATIM_DOUBLE_QUOTE_INSIDE : {inVerbatim}? '""' ;
DOUBLE_QUOTE_INSIDE : '"' {EndString();} -> popMode ;
REGULAR_STRING_INSIDE : {!inVerbatim}? ~["$\\]+ ;
VERBATIM_INSIDE_STRING : {inVerbatim}? ~["$]+ ;

mode INTERPOLATION_FORMAT;

DOUBLE_CURLY_CLOSE_INSIDE : '}}' -> type(FORMAT_STRING) ;
CLOSE_BRACE_INSIDE : '}' {CloseFormat();} -> channel(HIDDEN), popMode ;
FORMAT_STRING : ~[}]+ ;
