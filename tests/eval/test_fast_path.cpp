// The fast path against the reference engine: every expression of the corpus and every
// program of the fuzz corpus and the examples run both ways with identical outcomes; planted
// faults in the fast path are caught; the name index finds what the linear search finds; the
// switch to the reference engine; the throttle on letting messages run.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eval/fast/fast_path.h"
#include "eval/number_format.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "tests/support/differential.h"
#include "tests/support/recording_desktop.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
const fs::path Root = fs::path(__FILE__).parent_path().parent_path().parent_path();

std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---- Expressions -----------------------------------------------------------------------------

struct Expression {
  char Kind;  // N, T, L
  std::string Text;
};

std::vector<Expression> Corpus_Expressions() {
  std::vector<Expression> rows;
  std::ifstream file(Root / "tests/eval/expression_corpus.tsv", std::ios::binary);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t'), tab2 = line.find('\t', tab + 1);
    if (tab != 1 || tab2 == std::string::npos) continue;
    rows.push_back({line[0], line.substr(2, tab2 - 2)});
  }
  return rows;
}

// Expressions over the variables of Declare_Context: loads, elements, every kind mismatch.
const std::vector<Expression> Context_Expressions = {
    {'N', "A+B%*2"}, {'N', "A/3"}, {'N', "A/3*3"}, {'N', "0-A"}, {'N', "T(2)+T(1+1)"}, {'N', "T(5)"},
    {'N', "T(6)"}, {'N', "T(-1)"}, {'N', "T(2.5)"}, {'N', "M(1,2)*M(2,3)"}, {'N', "M(3,0)"}, {'N', "I%(4)-1"},
    {'N', "T(0,0)"}, {'N', "M(0)"}, {'N', "M(1)"}, {'N', "LEN(C$)+A"}, {'N', "VAL(D$)+1"}, {'N', "D$"},
    {'T', "C$+S$(1)"}, {'T', "S$(2)+\"x\""}, {'T', "Q$"}, {'T', "STR$(A)+C$"}, {'T', "MID$(C$,2,2)"},
    {'T', "A"}, {'T', "1/0"}, {'T', "T(2)"}, {'T', "UPPER$(C$)"}, {'N', "Q$"}, {'N', "B%/0"},
    {'L', "A=B%"}, {'L', "A>B% AND C$=\"hello\""}, {'L', "NOT(A=1) OR T(2)=2"}, {'L', "(A<B%)"},
    {'L', "C$<S$(1)"}, {'L', "S$(1)=\"one\""}, {'L', "A=B+1 AND C=D"}, {'L', "A=(B%+1) AND C$<>Q$"},
    {'L', "T"}, {'L', "F"}, {'L', "T(1)=1"}, {'N', "ABS(0-A)+INT(A/7)+SQR(16)"}, {'N', "MOD(B%*75+74,65537)"},
    {'N', "E*1000000000000000"}, {'N', "E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E*E"},
    {'N', "1E5"}, {'N', "UNKNOWN+1"}, {'N', "(007)"}, {'N', "((4))"}, {'N', "-(2+3)"}, {'N', "A-B%+3-4"},
    {'N', "A-(B%-3)*2"}, {'N', "MAX(A,(0-3))"}, {'N', "MIN(2,-3)"}, {'T', "STRING$(3,\"ab\")"},
    {'N', "RND(1)*0"}, {'N', "ADR(A)*0"}, {'N', "NUMBER_VARIABLES"}, {'T', "TIME$"}, {'N', "ERROR_NUMBER"},
    // Pieces of texts, computed directly on the variable's text: every edge of the positions.
    {'T', "MID$(C$,0,2)"}, {'T', "MID$(C$,1,0)"}, {'T', "MID$(C$,5,9)"}, {'T', "MID$(C$,6,1)"},
    {'T', "MID$(C$,-1,1)"}, {'T', "MID$(C$,2.5,1)"}, {'T', "MID$(C$,007,1)"}, {'T', "MID$(C$,1E1,1)"},
    {'T', "MID$(Q$,1,3)"}, {'T', "MID$(C$+C$,4,4)"}, {'T', "MID$(C$,B%/4,A)"}, {'T', "MID$(D$,2,1)+C$"},
    {'T', "LEFT$(C$,0)"}, {'T', "LEFT$(C$,-1)"}, {'T', "LEFT$(C$,5)"}, {'T', "LEFT$(C$,99)"},
    {'T', "LEFT$(C$,2)+C$"}, {'T', "RIGHT$(C$,0)"}, {'T', "RIGHT$(C$,2)"}, {'T', "RIGHT$(C$,7)"},
    {'T', "RIGHT$(Q$,1)"}, {'T', "RIGHT$(C$,-2)"}, {'T', "RIGHT$(S$(2),2)"}, {'T', "LEFT$(C$,A)"},
    {'T', "CHR$(65)"}, {'T', "CHR$(0)+\"|\""}, {'T', "CHR$(255)"}, {'T', "CHR$(256)"}, {'T', "CHR$(-1)"},
    {'T', "CHR$(65.5)"}, {'T', "CHR$(065)"}, {'T', "CHR$(B%*5)"}, {'N', "LEN(MID$(C$,2,3))+ASC(LEFT$(C$,1))"},
    {'N', "LEN(LEFT$(C$,MOD(B%,10)))"}, {'N', "ASC(RIGHT$(Q$,1))"}, {'T', "MID$(C$,2,2)+MID$(C$,1,1)"},
    // LEN and ASC of a text variable inside a plan on numbers.
    {'N', "A+LEN(C$)*2"}, {'N', "ASC(Q$)+LEN(Q$)"}, {'N', "ASC(D$)-LEN(D$)/4"}, {'L', "LEN(C$)>4 AND ASC(C$)=104"},
    {'N', "LEN(C$+C$)+LEN(C$)"},
    // Pieces of a text variable inside a plan on numbers, at the edges of their positions.
    {'N', "LEN(MID$(C$,0,2))"}, {'N', "LEN(MID$(C$,6,1))+1"}, {'N', "LEN(LEFT$(C$,-1))"}, {'N', "LEN(RIGHT$(C$,99))"},
    {'N', "ASC(MID$(C$,2.5,1))"}, {'N', "LEN(MID$(C$,007,2))"}, {'N', "LEN(LEFT$(C$,1E1))"}, {'N', "LEN(LEFT$(C$,(2)))"},
    {'N', "LEN(MID$(LEFT$(C$,4),2,9))*2"}, {'N', "ASC(RIGHT$(Q$,2))+ASC(MID$(Q$,1,1))"}, {'N', "LEN(LEFT$(C$,A))"},
    {'N', "LEN(RIGHT$(D$,B%))-LEN(LEFT$(C$,B%-10))"}, {'N', "LEN((LEFT$(C$,2)))"}, {'L', "LEN(MID$(C$,2,B%))>3"},
    // Pieces with double quotes inside the text: a result in quotes is given without them.
    {'T', "MID$(K$,2,4)"}, {'T', "MID$(K$,2,2)"}, {'T', "LEFT$(K$,5)"}, {'T', "RIGHT$(K$,5)"}, {'T', "RIGHT$(K$,B%-8)"},
    {'T', "MID$(LEFT$(K$,5),2,9)"}, {'N', "LEN(MID$(K$,2,4))"},
};

void Declare_Context(Interpreter& in) {
  Declare_Variables(in, "A, B%, C$, D$, Q$, E, T(5), M(3,3), S$(3), I%(4), K$", false);
  auto entry = [&](std::string_view name) {
    int32_t e = 0;
    in.vars.Find_Variable(name, e);
    return e;
  };
  StoreValue v;
  v.Kind = Kind_Real;
  v.Real = 17.5;
  in.vars.Write_Scalar(entry("A"), v);
  v.Real = 1e300;
  in.vars.Write_Scalar(entry("E"), v);
  v.Kind = Kind_Integer;
  v.Integer = 12;
  in.vars.Write_Scalar(entry("B%"), v);
  v.Kind = Kind_Text;
  v.Str = "hello";
  in.vars.Write_Scalar(entry("C$"), v);
  v.Str = "007";
  in.vars.Write_Scalar(entry("D$"), v);
  v.Str = "\"quoted\"";
  in.vars.Write_Scalar(entry("Q$"), v);
  v.Str = "a\"bc\"d";
  in.vars.Write_Scalar(entry("K$"), v);
  for (int32_t i = 0; i <= 5; ++i) {
    StoreValue r;
    r.Kind = Kind_Real;
    r.Real = i / 3.0;
    in.vars.Write_Element(entry("T"), i, r);
  }
  for (int32_t i = 0; i <= 3; ++i)
    for (int32_t j = 0; j <= 3; ++j) {
      StoreValue r;
      r.Kind = Kind_Real;
      r.Real = i * 10 + j + 0.25;
      in.vars.Write_Element_2(entry("M"), i, j, r);
    }
  const char* words[] = {"zero", "one", "two", "three"};
  for (int32_t i = 0; i <= 3; ++i) {
    StoreValue t;
    t.Kind = Kind_Text;
    t.Str = words[i];
    in.vars.Write_Element(entry("S$"), i, t);
  }
}

// What an evaluation leaves that a statement can see.
std::string Describe(Interpreter& in, const Expression& x) {
  std::string value;
  switch (x.Kind) {
    case 'N': {
      const double v = Evaluate_Number(in, x.Text);
      value = Format_Number(v) + " [" + Result_Text(in) + "]";
      break;
    }
    case 'T': value = Evaluate_Text(in, x.Text); break;
    default: value = Evaluate_Logical(in, x.Text) ? "true" : "false"; break;
  }
  return value + (in.eval.Evaluation_Failed ? " failed: " + in.eval.Evaluation_Detail : " ok");
}

// Evaluates every expression three times with the fast path (a plan built, then replayed)
// and once with the reference engine; counts the outcomes that differ.
int Expression_Differences(const std::vector<Expression>& rows, fast::Planted_Fault fault, bool context,
                           std::string& first) {
  test::RecordingDesktop desk_fast, desk_ref;
  Interpreter fast_in(desk_fast), ref_in(desk_ref);
  fast_in.fast->Fault = fault;
  fast_in.fast->Check = false;  // the comparison is made here, also under VELTRIANE_REFERENCE=check
  fast_in.fast->Abort_On_Mismatch = false;
  ref_in.fast->Enabled = false;
  if (context) {
    Declare_Context(fast_in);
    Declare_Context(ref_in);
  }
  int differences = 0;
  for (const Expression& x : rows) {
    const std::string want = Describe(ref_in, x);
    for (int round = 0; round < 3; ++round) {
      const std::string got = Describe(fast_in, x);
      if (got != want) {
        if (differences++ == 0)
          first = std::string(1, x.Kind) + " " + x.Text + " (round " + std::to_string(round) + "): fast " + got +
                  ", reference " + want;
        break;
      }
    }
  }
  return differences;
}

TEST(FastPath, EveryCorpusExpressionGivesTheReferenceOutcome) {
  std::string first;
  const auto rows = Corpus_Expressions();
  ASSERT_GT(rows.size(), 300u);
  EXPECT_EQ(Expression_Differences(rows, fast::Planted_Fault::None, false, first), 0) << first;
  EXPECT_EQ(Expression_Differences(rows, fast::Planted_Fault::None, true, first), 0) << first;
  EXPECT_EQ(Expression_Differences(Context_Expressions, fast::Planted_Fault::None, true, first), 0) << first;
}

TEST(FastPath, PlansAnswerMostExpressionsOfTheCorpus) {
  test::RecordingDesktop desk;
  Interpreter in(desk);
  const auto rows = Corpus_Expressions();
  for (int round = 0; round < 2; ++round)
    for (const Expression& x : rows) Describe(in, x);
  // Failures and functions with side effects go to the reference engine; the rest is replayed.
  EXPECT_GT(in.fast->Fast_Answers, rows.size());
  EXPECT_EQ(in.fast->Mismatches, 0u) << in.fast->First_Mismatch;
}

// ---- Programs --------------------------------------------------------------------------------

// Programs that would reach outside the test (files, processes, libraries) are left out, as
// the fuzz target leaves them out.
bool Runnable(const std::string& text) {
  const std::string upper = Upper(text);
  for (std::string_view w : {"EXECUTE", "DLL_", "POKE", "PARALLEL_", "MAIL_SEND", "EXCEL_", "CHAIN", "FILE",
                             "DIR_", "RMDIR", "TRACE_ON", "_SAVE", "_LOAD", "NAVLET"})
    if (upper.find(w) != std::string::npos) return false;
  return true;
}

// Programs aimed at the fast path's joints: scopes, FREE and DIM between uses, kinds changing
// under a kept plan, Reexecuter lines, loops of every kind.
const std::vector<std::string> Joint_Programs = {
    "DIM A, I\nFOR I=1 TO 50\nA=A+I*2\nNEXT I\nPRINT A\nEND\n",
    "DIM X, K%\nFOR K%=1 TO 20\nX=X+0.1\nNEXT K%\nPRINT X;\" \";X*3;\" \";X/7\nEND\n",
    "DIM A, B\nA=5\nB=A*2\nFREE A\nDIM A$\nA$=\"x\"\nB=B+1\nPRINT B\nPRINT A$+\"y\"\nFREE A$\nDIM A(3)\nA(1)=B\nPRINT A(1)+1\nEND\n",
    "DIM S, I\nFOR I=1 TO 10\nFIB(I)\nS=S+R\nNEXT I\nPRINT S\nEND\nSUB FIB(N)\nDIM_LOCAL T\nT=N*2\nR=T\nEND_SUB\n",
    "DIM R, X\nX=7\nP(3)\nPRINT R;\" \";X\nEND\nSUB P(X)\nDIM_LOCAL Y\nY=X+1\nR=X*Y\nIF X>0 THEN P(X-1)\nEND_SUB\n",
    "DIM I%, T$\nWHILE I%<8\nI%=I%+1\nIF I% MOD 2 = 0 THEN T$=T$+\"e\"\nIF I%>5 THEN T$=T$+STR$(I%)\nEND_WHILE\nPRINT T$\nEND\n",
    "DIM I%\nREPEAT\nI%=I%+3\nUNTIL I%>20\nPRINT I%\nSELECT I%\nCASE 21\nPRINT \"x\"\nEND_SELECT\nEND\n",
    "DIM A(5), I%, S\nFOR I%=0 TO 6\nA(I%)=I%/3\nNEXT I%\nPRINT S\nEND\n",
    "DIM A, B$\nA=1/0\nPRINT A\nEND\n",
    "DIM A, B$\nB$=\"1\"+2\nEND\n",
    "LABEL L1, L2\nDIM K%\nL1:\nK%=K%+1\nIF K%<5 THEN GOSUB L2\nIF K%<5 THEN GOTO L1\nPRINT K%\nEND\nL2:\nPRINT \"g\";K%\nRETURN\n",
    "DIM A, I\nFOR I=1 TO 3\nIF I=2 THEN DIM B\nNEXT I\nPRINT I\nEND\n",
    "DIM M(2,2), I%, J%\nFOR I%=0 TO 2\nFOR J%=0 TO 2\nM(I%,J%)=I%*10+J%\nNEXT J%\nNEXT I%\nPRINT M(2,1)+M(1,2)\nFREE M\nPRINT M(1,1)\nEND\n",
    "DIM X\nX=123456789012345.6\nPRINT X\nX=X*10\nPRINT X\nX=0.00001234\nPRINT X/3\nEND\n",
    "DIM A$, I%\nFOR I%=1 TO 5\nA$=A$+CHR$(64+I%)\nNEXT I%\nPRINT A$;\" \";LEN(A$);\" \";RIGHT$(A$,2)\nEND\n",
    "DIM A\nA=1\nA=A+\nEND\n",
    "DIM I\nFOR I=1 TO 3\nPRINT I\nNEXT J\nEND\n",
    "DIM A, B, C\nA=1\nB=2\nC=3\nPRINT B*1\nFREE A\nPRINT B*1\nDIM A\nPRINT B*1;C\nEND\n",
    "DIM K%\nFOR K%=1 TO 3\nS(K%)\nNEXT K%\nEND\nSUB S(N%)\nDIM_LOCAL X\nX=N%*2\nPRINT X+1\nEND_SUB\n",
    // Compiled lines: element assignments of both shapes, then an index past the bound.
    "DIM A(5), M%(3,3), I, J, S\nFOR I=0 TO 3\nFOR J=0 TO 3\nM%(I,J)=I*10+J+0.5\nNEXT J\nA(I)=M%(I,I)/3\nNEXT I\n"
    "FOR I=0 TO 3\nS=S+A(I)+M%(3-I,I)\nNEXT I\nPRINT S\nFOR I=3 TO 9\nA(I)=I\nNEXT I\nEND\n",
    // An index, a loop condition and a SUB argument that stop converting after a few rounds.
    "DIM A(5), I\nFOR I=2 TO 0 STEP -1\nA(4/I)=I\nNEXT I\nEND\n",
    "DIM K, X\nK=3\nWHILE 6/K>1\nK=K-1\nX=X+K\nEND_WHILE\nPRINT X\nEND\n",
    "DIM S, I\nFOR I=1 TO 4\nADD(I, 12/(3-I))\nNEXT I\nEND\nSUB ADD(A, B)\nS=S+A*B\nPRINT S\nEND_SUB\n",
    // UNTIL, IF blocks with ELSE, single-line IF, comparisons at their edges.
    "DIM K%\nREPEAT\nK%=K%+1\nUNTIL K%>=5 OR NOT(K%<9)\nPRINT K%\nEND\n",
    "DIM I, E, O\nFOR I=1 TO 9\nIF MOD(I,2)=0\nE=E+I\nELSE\nO=O+I\nEND_IF\nIF I>7 THEN PRINT I\nIF I<=2 THEN O=O*10\nNEXT I\nPRINT E;\" \";O\nEND\n",
    "DIM K\nWHILE K<3\nK=K+0.5\nEND_WHILE\nPRINT K\nREPEAT\nK=K-1\nUNTIL K<1\nPRINT K\nEND\n",
    // Variables freed and declared again under compiled lines, the loop variable included.
    "DIM I, T, U\nFOR I=1 TO 5\nT=T+I\nU=U+T\nIF I=3 THEN FREE T\nIF I=3 THEN DIM T\nNEXT I\nPRINT T;\" \";U\nEND\n",
    "DIM I, T\nFOR I=1 TO 4\nT=T+I\nIF I=2 THEN FREE T\nIF I=2 THEN DIM T$\nNEXT I\nEND\n",
    "DIM I, A(3)\nFOR I=0 TO 3\nA(I)=I*2\nIF I=1 THEN FREE A\nIF I=1 THEN DIM A%(3)\nNEXT I\nEND\n",
    "DIM I, K\nFOR I=1 TO 6\nK=K+I\nIF I=2 THEN FREE I\nIF I=2 THEN DIM I%\nNEXT I\nEND\n",
    // Texts grown in place, and the double quotes the engine strips when it reads a text.
    "DIM A$, B$, C$, I\nA$=CHR$(34)\nFOR I=1 TO 4\nA$=A$+CHR$(34)\nNEXT I\nB$=CHR$(34)+\"ab\"\nB$=B$+CHR$(34)\n"
    "FOR I=1 TO 300\nC$=C$+STR$(I)+\"-\"\nNEXT I\nC$=C$+C$\nPRINT A$;LEN(A$);\" \";B$;\" \";LEN(C$);RIGHT$(C$,8)\nEND\n",
    // Texts assigned by compiled lines: pieces, a text put in front, quotes that the reading
    // strips, a READ into numbers and texts, and a text variable freed and declared a number.
    "DIM W$, P$, R$, Q$, I, C\nW$=\"ABCDEFGHIJ\"\nQ$=CHR$(34)\nFOR I=1 TO 12\nP$=MID$(W$,I,3)\nR$=RIGHT$(P$,1)+R$\n"
    "Q$=Q$+LEFT$(P$,1)\nC=C+LEN(P$)+ASC(W$)\nNEXT I\nQ$=Q$+CHR$(34)\nP$=Q$\nPRINT R$;\" \";C;\" \";P$;LEN(P$)\n"
    "FREE P$\nDIM P\nFOR I=1 TO 3\nP=P+LEN(W$)\nNEXT I\nPRINT P\nP$=MID$(W$,0,1)\nEND\n",
    "DIM V, T$, S, I\nFOR I=1 TO 3\nRESTORE\nREAD V\nREAD T$\nREAD V\nS=S+V+LEN(T$)\nNEXT I\nPRINT S\nREAD V\nEND\n"
    "DATA 1.5, \"ab\"\nDATA 2\n",
    // Compiled READ of texts and RESTORE: numbers read as texts, expressions as items, an
    // empty text, items across DATA lines, and the end of the pool.
    "DIM V, T$, Q$, K%, S, I\nFOR I=1 TO 3\nRESTORE\nREAD V\nREAD T$\nREAD V\nREAD Q$\nREAD K%\nREAD T$\n"
    "S=S+V+LEN(T$)+K%\nPRINT T$;\"|\";Q$;\"|\";K%\nNEXT I\nPRINT S\nFOR I=1 TO 5\nREAD T$\nPRINT T$\nNEXT I\nEND\n"
    "DATA 1, \"abc\", 2.5, \"q\", 7.6\nDATA \"\", 3\nDATA \"x\"+\"y\", UPPER$(\"lo\"), 12, \"\"\"\"\n",
    // The real functions answered directly, at the edges where they are not.
    "DIM X, Y\nX=0.000000001\nY=ABS(X)+INT(-2.5)+MOD(7,-3)+MAX(1E15,2)+MIN(-0,0)+SGN(-3)+FRAC(2.75)\nPRINT Y\n"
    "PRINT ABS(X)*1000;\" \";SQR(2)*SQR(2);\" \";INT(123456789012345.67);\" \";MOD(1E20,7)\n"
    "PRINT LEN(\"abc\")+ASC(\"A\")+ASC(\"\")\nPRINT MOD(5,0)\nEND\n",
    "DIM X\nX=SQR(-1)\nEND\n",
    // READ into a variable freed and declared again between reads.
    "DIM V, S, K\nFOR K=1 TO 4\nREAD V\nS=S+V\nIF K=2 THEN FREE V\nIF K=2 THEN DIM W, V\nNEXT K\nPRINT S;\" \";W\nEND\nDATA 1, 2, 3, 4\n",
    // A SUB that declares a local on some calls only: what END_SUB frees changes.
    "DIM I, S, L\nL=100\nFOR I=1 TO 5\nP(I)\nNEXT I\nPRINT S;\" \";L\nEND\nSUB P(N)\nIF N>2 THEN DIM_LOCAL L\n"
    "IF N>2 THEN L=N*2\nS=S+N+L\nEND_SUB\n",
    // A recursive SUB whose arguments name its own parameters.
    "DIM R\nF(5, 1)\nPRINT R\nEND\nSUB F(K, A)\nIF K<=1\nR=A\nELSE\nF(K-1, A*K)\nEND_IF\nEND_SUB\n",
    // Statements after THEN kept beside their lines: a THEN that holds another IF, an
    // assignment whose variable is freed and declared again, a text grown, a jump out.
    "LABEL L1\nDIM I, X, Y, S$\nFOR I=1 TO 8\nIF I>2 THEN IF I<6 THEN X=X+I\nIF MOD(I,2)=0 THEN Y=Y+X*2\n"
    "IF I=4 THEN FREE Y\nIF I=4 THEN DIM Y\nIF I>6 THEN S$=S$+STR$(I)\nIF I=7 THEN GOTO L1\nNEXT I\nL1:\n"
    "PRINT X;\" \";Y;\" \";S$\nIF X>0 THEN PRINT \"done\"\nEND\n",
    // Compiled FOR: a start and an end that read the loop variable, an integer variable with
    // real values, a negative step, the variable freed and declared a text, an end that
    // stops converting.
    "DIM I, K%, S, T\nFOR T=1 TO 3\nI=T\nFOR I=I+1 TO I+3\nS=S+I\nNEXT I\nFOR K%=2.5 TO 7.5 STEP T*1.5\nS=S+K%\n"
    "NEXT K%\nFOR I=T TO 1 STEP -0.5\nS=S+I\nNEXT I\nNEXT T\nPRINT S;\" \";I;\" \";K%\nFOR I=1 TO 2\n"
    "IF I=2 THEN FREE K%\nIF I=2 THEN DIM K$\nFOR K%=1 TO 2\nNEXT K%\nNEXT I\nEND\n",
    "DIM I, J, Z\nZ=2\nFOR J=1 TO 4\nFOR I=1 TO 8/Z STEP 1\nNEXT I\nZ=Z-1\nNEXT J\nEND\n",
    // Compiled calls and returns: the nesting limit, EXIT_SUB, integer and text parameters,
    // the table changed between calls, END_SUB reached without a call.
    "DIM D\nDEEP(1)\nEND\nSUB DEEP(K)\nD=K\nDEEP(K+1)\nEND_SUB\n",
    "DIM S, I, T$\nFOR I=1 TO 6\nP(I, I*1.3, \"x\")\nNEXT I\nPRINT S;\" \";T$\nEND\n"
    "SUB P(A, B%, C$)\nIF A>4 THEN EXIT_SUB\nS=S+A*B%\nT$=T$+C$\nEND_SUB\n",
    "DIM S, I\nFOR I=1 TO 4\nQ(I)\nIF I=2 THEN FREE S\nIF I=2 THEN DIM S\nNEXT I\nPRINT S\nEND\nSUB Q(N)\nS=S+N\nEND_SUB\n",
    "LABEL INSIDE\nDIM I\nFOR I=1 TO 3\nR(I)\nNEXT I\nGOTO INSIDE\nEND\nSUB R(N)\nPRINT N\nINSIDE:\nEND_SUB\n",
};

struct ProgramCase {
  std::string Name;
  std::string Text;
};

std::vector<ProgramCase> All_Programs() {
  std::vector<ProgramCase> cases;
  for (const fs::path& dir : {Root / "fuzz/corpus", Root / "examples"}) {
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().extension() == ".bas") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      std::string text = Read(f);
      if (Runnable(text)) cases.push_back({f.filename().string(), std::move(text)});
    }
  }
  for (size_t k = 0; k < Joint_Programs.size(); ++k) cases.push_back({"joint " + std::to_string(k), Joint_Programs[k]});
  return cases;
}

TEST(FastPath, EveryProgramRunsAlikeBothWays) {
  const auto cases = All_Programs();
  ASSERT_GT(cases.size(), 40u);
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::RunSetup fast, reference, check;
    reference.Fast = false;
    check.Check = true;
    const test::RunOutcome a = test::Run_One_Way(c.Text, fast);
    const test::RunOutcome b = test::Run_One_Way(c.Text, reference);
    EXPECT_EQ(a.Observed, b.Observed) << test::First_Difference(a.Observed, b.Observed);
    EXPECT_EQ(b.Fast_Answers, 0u);
    const test::RunOutcome k = test::Run_One_Way(c.Text, check);
    EXPECT_EQ(k.Mismatches, 0u) << k.First_Mismatch;
  }
}

// Two programs one after the other on one interpreter, as the editor sends them: what the
// second one prints.
std::string Second_Program_Output(bool fast_on, fast::Planted_Fault fault) {
  test::RecordingDesktop desk;
  Interpreter in(desk);
  in.fast->Enabled = fast_on;
  in.fast->Fault = fault;
  in.fast->Check = in.fast->Abort_On_Mismatch = false;
  in.host.Mode_Autonome = true;
  in.host.Source = Split_Lines("DIM A\nA=1\nPRINT A\nEND\n");
  Lance_Programme(in);
  in.host.Source = Split_Lines("DIM A\nA=2\nPRINT A+1\nEND\n");
  Lance_Programme(in);
  return desk.Output;
}

TEST(FastPath, AnotherProgramIsRecognisedAfresh) {
  EXPECT_EQ(Second_Program_Output(true, fast::Planted_Fault::None), "1\n3\n");
  EXPECT_EQ(Second_Program_Output(false, fast::Planted_Fault::None), "1\n3\n");
}

// Loops of two programs run one after the other, whose lines at the same indexes differ:
// nothing compiled for the first program's lines serves the second's.
TEST(FastPath, AnotherProgramsLoopsAreCompiledAfresh) {
  const std::vector<std::string> programs = {
      "DIM X, I, A(3)\nFOR I=1 TO 3\nX=X+1\nA(I)=I\nIF X>1 THEN X=X+10\nNEXT I\nPRINT X;A(2)\nEND\n",
      "DIM X, I, A(3)\nFOR I=1 TO 3\nX=X+2\nA(I)=I*5\nIF X>3 THEN X=X+20\nNEXT I\nPRINT X;A(2)\nEND\n",
      "DIM I, X, A(3)\nFOR X=1 TO 3\nI=I+3\nWHILE I>100\nEND_WHILE\nNEXT X\nPRINT I\nEND\n",
  };
  for (bool fast_on : {true, false}) {
    test::RecordingDesktop desk;
    Interpreter in(desk);
    in.fast->Enabled = fast_on;
    in.fast->Check = in.fast->Abort_On_Mismatch = false;
    in.host.Mode_Autonome = true;
    for (const std::string& p : programs) {
      in.host.Source = Split_Lines(p);
      Lance_Programme(in);
    }
    EXPECT_EQ(desk.Output, "232\n4610\n9\n") << fast_on;
  }
}

// DATA items are remembered by their place: programs run one after the other whose DATA
// lines hold other texts at the same places (a number where a number was, a text, an
// expression) read their own items. The planted fault, a memo that ignores the text, shows
// that the check can fail.
TEST(FastPath, AnotherProgramsDataItemsAreReadAfresh) {
  const std::vector<std::string> programs = {
      "DIM V, S, K\nFOR K=1 TO 3\nRESTORE\nREAD V\nS=S+V\nREAD V\nS=S+V*10\nNEXT K\nPRINT S\nEND\nDATA 1, 2\n",
      "DIM V, S, K\nFOR K=1 TO 3\nRESTORE\nREAD V\nS=S+V\nREAD V\nS=S+V*10\nNEXT K\nPRINT S\nEND\nDATA 4, 5\n",
      "DIM V, S, K\nFOR K=1 TO 3\nRESTORE\nREAD V\nS=S+V\nREAD V\nS=S+V*10\nNEXT K\nPRINT S\nEND\nDATA 7, 2*4\n",
      "DIM V%, S, K\nFOR K=1 TO 2\nRESTORE\nREAD V%\nS=S+V%\nREAD V%\nS=S+V%*10\nNEXT K\nPRINT S\nEND\nDATA 2.5, 3.5\n",
      "DIM V, S, K\nFOR K=1 TO 3\nRESTORE\nREAD V\nS=S+V\nREAD V\nS=S+V*10\nNEXT K\nPRINT S\nEND\nDATA 1, \"x\"\n",
  };
  const std::string expected = "63\n162\n261\n84\n";
  struct Case { bool fast_on; fast::Planted_Fault fault; bool same; } cases[] = {
      {false, fast::Planted_Fault::None, true},
      {true, fast::Planted_Fault::None, true},
      {true, fast::Planted_Fault::Item_Memo_Ignores_Text, false},
  };
  std::string reference_errors;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    test::RecordingDesktop desk;
    Interpreter in(desk);
    in.fast->Enabled = c.fast_on;
    in.fast->Fault = c.fault;
    in.fast->Check = in.fast->Abort_On_Mismatch = false;
    in.host.Mode_Autonome = true;
    for (const std::string& p : programs) {
      in.host.Source = Split_Lines(p);
      Lance_Programme(in);
    }
    // The last program fails on its text item: the output ends with the error's report,
    // the reference engine's (the first case).
    if (reference_errors.empty()) reference_errors = desk.Output;
    EXPECT_EQ(desk.Output.substr(0, expected.size()) == expected, c.same) << desk.Output;
    EXPECT_EQ(desk.Output == reference_errors, c.same) << desk.Output;
  }
}

// Each fault planted in the fast path must be caught by the differential checks above: the
// expression comparison, the program comparison, or two programs run one after the other.
TEST(FastPath, PlantedFaultsAreCaught) {
  const auto programs = All_Programs();
  const auto corpus = Corpus_Expressions();
  // What the reference engine shows of each program does not depend on the fault.
  std::vector<std::string> reference_outcomes;
  for (const ProgramCase& c : programs) {
    test::RunSetup reference;
    reference.Fast = false;
    reference_outcomes.push_back(test::Run_One_Way(c.Text, reference).Observed);
  }
  for (fast::Planted_Fault fault :
       {fast::Planted_Fault::Addition_Subtracts, fast::Planted_Fault::No_Rounding, fast::Planted_Fault::Stale_Binding,
        fast::Planted_Fault::Line_Cache_Stale, fast::Planted_Fault::Memo_Ignores_Text,
        fast::Planted_Fault::Direct_Call_Off_By_One, fast::Planted_Fault::Statement_Cache_Stale,
        fast::Planted_Fault::Append_Keeps_Quotes, fast::Planted_Fault::Numeric_Less_Includes_Equal,
        fast::Planted_Fault::Rounding_Memo_Unchecked}) {
    SCOPED_TRACE(static_cast<int>(fault));
    std::string first;
    int caught = Expression_Differences(corpus, fault, true, first) + Expression_Differences(Context_Expressions, fault, true, first);
    // One program that shows the fault is enough.
    for (size_t k = 0; k < programs.size() && caught == 0; ++k) {
      test::RunSetup planted;
      planted.Fault = fault;
      if (test::Run_One_Way(programs[k].Text, planted).Observed != reference_outcomes[k]) ++caught;
    }
    if (Second_Program_Output(true, fault) != Second_Program_Output(false, fast::Planted_Fault::None)) ++caught;
    EXPECT_GT(caught, 0);
  }
}

// ---- Texts grown in place ------------------------------------------------------------------------

// Appending keeps room to grow: the characters move a logarithmic number of times, so a text
// built by appending costs linear time, and the text stays what was appended.
TEST(FastPath, AppendingToATextMovesItRarely) {
  test::RecordingDesktop desk;
  Interpreter in(desk);
  in.vars.Reset_Variables();
  ASSERT_TRUE(in.vars.Create_Scalar("A$", Kind_Text));
  int32_t entry = 0;
  ASSERT_TRUE(in.vars.Find_Variable("A$", entry));
  std::string want;
  std::vector<const char*> blocks;
  std::string_view now;
  for (int k = 0; k < 100000; ++k) {
    const std::string piece(static_cast<size_t>(1 + k % 3), static_cast<char>('a' + k % 26));
    ASSERT_TRUE(in.vars.Append_Text(entry, piece));
    want += piece;
    ASSERT_TRUE(in.vars.Text_Cell(entry, now));
    if (blocks.empty() || blocks.back() != now.data()) blocks.push_back(now.data());
  }
  EXPECT_EQ(now, want);
  EXPECT_EQ(now.data()[now.size()], '\0');  // ADR readers see a NUL-terminated text
  EXPECT_LT(blocks.size(), 40u);
  // A text stored whole, then grown again.
  StoreValue v;
  v.Kind = Kind_Text;
  v.Str = "xy";
  in.vars.Write_Scalar(entry, v);
  ASSERT_TRUE(in.vars.Append_Text(entry, "z"));
  ASSERT_TRUE(in.vars.Text_Cell(entry, now));
  EXPECT_EQ(now, "xyz");
  EXPECT_FALSE(in.vars.Append_Text(entry + 1000, "z"));
}

// A$ = A$ + ... in a loop takes the in-place way and prints what the reference engine prints.
TEST(FastPath, TextBuiltByAppendingGrowsInPlace) {
  const std::string program =
      "DIM A$, I\nFOR I=1 TO 2000\nA$=A$+CHR$(65+MOD(I,26))+\"-\"\nNEXT I\nPRINT LEN(A$);RIGHT$(A$,6)\nEND\n";
  test::RecordingDesktop desk;
  Interpreter in(desk);
  in.fast->Check = in.fast->Abort_On_Mismatch = false;
  in.host.Mode_Autonome = true;
  in.host.Source = Split_Lines(program);
  Lance_Programme(in);
  test::RunSetup reference;
  reference.Fast = false;
  EXPECT_EQ("output:\n" + desk.Output, test::Run_One_Way(program, reference).Observed.substr(0, 8 + desk.Output.size()));
  EXPECT_GT(in.fast->Appends, 1900u);
}

// ---- The name index ---------------------------------------------------------------------------

TEST(FastPath, NameIndexFindsWhatTheLinearSearchFinds) {
  test::RecordingDesktop desk;
  Interpreter in(desk);
  in.vars.Reset_Variables();
  std::mt19937 gen(1234);
  const std::vector<std::string> names = {"A", "B", "C$", "D%", "SUB1!A", "SUB1!X", "SUB2!A", "TIME$", "X", "Y(3)"};
  auto check_all = [&](int step) {
    for (const std::string& raw : names) {
      const std::string name = raw.substr(0, raw.find('('));
      for (const std::string& n : {name, std::string("SUB1!") + name, std::string("SUB2!") + name}) {
        int32_t e = 0;
        in.run.Dans_Sub = false;
        const bool found = in.vars.Find_Variable(n, e);
        ASSERT_EQ(found ? e : 0, in.vars.Find_Linear(n)) << n << " at step " << step;
      }
      // Inside a SUB the local entry comes first, then the global one.
      for (const char* sub : {"SUB1", "SUB2"}) {
        in.run.Dans_Sub = true;
        in.run.Set_Sub_Courante(sub);
        int32_t e = 0;
        in.vars.Find_Variable(name, e);
        int32_t want = in.vars.Find_Linear(std::string(sub) + "!" + name);
        if (want == 0) want = in.vars.Find_Linear(name);
        ASSERT_EQ(e, want) << sub << "!" << name << " at step " << step;
        in.run.Dans_Sub = false;
      }
    }
  };
  for (int step = 0; step < 3000; ++step) {
    const int what = static_cast<int>(gen() % 10);
    const std::string& raw = names[gen() % names.size()];
    const std::string name = raw.substr(0, raw.find('('));
    if (what < 5) {
      // Declarations, duplicates included (the store does not check; DIM does).
      if (raw.find('(') != std::string::npos) in.vars.Create_Array(name, Kind_Real_1, static_cast<int32_t>(gen() % 4));
      else in.vars.Create_Scalar(name, Element_Type_Of(name));
    } else if (what < 9 && in.vars.Count() > 0) {
      in.vars.Free_Variable(1 + static_cast<int32_t>(gen() % static_cast<uint32_t>(in.vars.Count())));
    } else if (what == 9) {
      if (gen() % 20 == 0) in.vars.Reset_Variables();
    }
    check_all(step);
  }
}

// ---- The switch and the throttle ---------------------------------------------------------------

TEST(FastPath, TheEnvironmentSwitchesToTheReferenceEngine) {
  struct Case { const char* value; bool enabled; bool check; } cases[] = {
      {"1", false, false}, {"check", true, true}, {"0", true, false}, {nullptr, true, false}};
  for (const Case& c : cases) {
    if (c.value) ::setenv("VELTRIANE_REFERENCE", c.value, 1);
    else ::unsetenv("VELTRIANE_REFERENCE");
    test::RecordingDesktop desk;
    Interpreter in(desk);
    EXPECT_EQ(in.fast->Enabled, c.enabled) << (c.value ? c.value : "unset");
    EXPECT_EQ(in.fast->Check, c.check) << (c.value ? c.value : "unset");
  }
  ::unsetenv("VELTRIANE_REFERENCE");
  test::RunSetup reference;
  reference.Fast = false;
  EXPECT_EQ(test::Run_One_Way(Joint_Programs[0], reference).Fast_Answers, 0u);
  EXPECT_GT(test::Run_One_Way(Joint_Programs[0], test::RunSetup{}).Fast_Answers, 50u);
}

TEST(FastPath, MessagesRunWhenPendingOrAfterAFewMilliseconds) {
  const std::string loop = "DIM I%\nWHILE I%<100\nI%=I%+1\nEND_WHILE\nEND\n";
  struct Case { bool pending; bool fast; bool throttled; } cases[] = {
      {true, true, false}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    test::RecordingDesktop desk;
    desk.Pending_Messages = c.pending;
    Interpreter in(desk);
    in.fast->Enabled = c.fast;
    in.host.Mode_Autonome = true;
    in.host.Source = Split_Lines(loop);
    Lance_Programme(in);
    // 101 tests of the condition; the recorder's clock moves only when messages run.
    if (c.throttled) {
      EXPECT_LT(desk.Process_Count, 101) << c.pending << c.fast;
    } else {
      EXPECT_GE(desk.Process_Count, 101) << c.pending << c.fast;
    }
  }
  // A clock that moves lets them run again after the interval.
  test::RecordingDesktop desk;
  desk.Pending_Messages = false;
  Interpreter in(desk);
  Let_Messages_Run_Soon(in);
  Let_Messages_Run_Soon(in);
  EXPECT_EQ(desk.Process_Count, 1);
  desk.Clock_Ms += 3;
  Let_Messages_Run_Soon(in);
  EXPECT_EQ(desk.Process_Count, 2);
  // The statements whose point is to let messages run (DISPLAY, PAUSE, WAIT, waits for input)
  // always do.
  Let_Messages_Run(in);
  EXPECT_EQ(desk.Process_Count, 3);
}

}  // namespace
}  // namespace vel
