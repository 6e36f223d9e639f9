// Labels, GOTO / GOSUB / RETURN with the nesting limit of the return stack, and SUB calls:
// argument splitting and evaluation, locals, nested returns and runaway recursion.
#include <gtest/gtest.h>

#include <string>

#include "exec/dispatcher.h"
#include "exec/interpreter.h"
#include "exec/labels.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::Expect_Errors;

// Whole programs check how control leaves a line and comes back, by GOTO, GOSUB and RETURN or by a
// SUB call. Two tests go below that level: one pushes return entries directly, the other executes
// a single RETURN on a hand-made run state. Two stacks with separate depth counters are involved,
// Profondeur_Retour for GOSUB and events and Profondeur_Sub for SUB calls, and exceeding either
// one is structure error 27. Programs that must succeed go through Expect_Outputs, the failing
// ones through Expect_Errors.
struct OutputCase {
  const char* program;
  const char* output;
};

// Error 0 is required besides the output, so a program that prints the right text and then fails
// does not pass. A failed check does not end the loop, and the trace names the program it belongs
// to.
void Expect_Outputs(std::initializer_list<OutputCase> cases) {
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.program);
    auto r = test::Run_Program(c.program);
    EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
    EXPECT_EQ(r->Output(), c.output);
  }
}

TEST(Labels, DeclareAndJump) {
  Expect_Outputs({
      {"LABEL A, B\nGOTO B\nA:\nPRINT 1\nB:\nPRINT 2", "2\n"},
      {"LABEL S\nGOSUB S\nPRINT 2\nEND\nS:\nPRINT 1\nRETURN", "1\n2\n"},
      // Only the characters before the last one are checked.
      {"label x$\ngoto x$\nPRINT 1\nX$:\nPRINT 2", "2\n"},
      {"LABEL S\nIF 1=1 THEN GOSUB S\nPRINT 2\nEND\nS:\nPRINT 1\nRETURN", "1\n2\n"},
  });
  Expect_Errors({
      {"LABEL A\nA:\nA:", 149, "1"},
      {"LABEL A\nLABEL A\nA:", 68, "2"},
      {"LABEL A, A\nA:", 68, "1"},
      {"LABEL B\nA:", 70, "1"},
      {"LABEL A-B\nA-B:", 70, "1"},
      {"GOTO A\nLABEL A\nA:", 56, "1"},
      {"LABEL A\nGOTO  A\nA:", 56, "2"},  // exactly one blank after GOTO
      {"GOSUB A\nLABEL A\nA:", 56, "1"},
      {"RETURN", 83, "1"},
      {"LABEL S\nGOSUB S\nRETURN\nS:\nRETURN", 83, "3"},
  });
}

// Long label lists and long DATA lines: every name and item is found and read in order.
TEST(Labels, ManyLabelsAndDataItems) {
  constexpr int n = 20000;
  std::string names, bodies, data;
  for (int k = 0; k < n; ++k) {
    const std::string l = "L" + std::to_string(k);
    names += (k ? ", " : "") + l;
    // Each body adds its own number and jumps to the next label, so the sum is right only if every
    // label leads to its own line.
    bodies += l + ":\nS=S+" + std::to_string(k) + "\nGOTO L" + std::to_string(k + 1) + "\n";
    data += (k ? "," : "") + std::to_string(k);
  }
  // The extra label L20000 ends the chain: the last body jumps to it.
  auto jumps = test::Run_Program("DIM S\nLABEL " + names + ", L" + std::to_string(n) + "\nGOTO L0\n" + bodies + "L" +
                                 std::to_string(n) + ":\nPRINT S");
  EXPECT_EQ(jumps->Error(), 0) << jumps->In().err.Last_Composed;
  EXPECT_EQ(jumps->Output(), std::to_string(int64_t{n} * (n - 1) / 2) + "\n");

  auto reads = test::Run_Program("DIM S, X, K%\nFOR K%=1 TO " + std::to_string(n) + "\nREAD X\nS=S+X\nNEXT K%\n"
                                 "RESTORE\nREAD X\nPRINT S;\" \";X\nREAD X\nDATA " + data + "\nDATA 7");
  EXPECT_EQ(reads->Error(), 0) << reads->In().err.Last_Composed;
  // RESTORE goes back to item 0 of the long line, and the READ after it takes 1. A jump to the
  // next DATA line would have given 7.
  EXPECT_EQ(reads->Output(), std::to_string(int64_t{n} * (n - 1) / 2) + " 0\n");
  EXPECT_EQ(reads->Real("X"), 1);
}

// Recursion through GOSUB until the depth reaches `depth`, then back up.
std::string Nested_Gosubs(int depth) {
  // N counts the entries into S. With depth 3, S is entered with N becoming 1, 2 and 3 while three
  // return entries are on the stack, and three RETURNs then empty it. GOTO DONE keeps the main
  // program from falling into S again.
  return "DIM N\nLABEL S, DONE\nGOSUB S\nGOTO DONE\nS:\nN=N+1\nIF N<" + std::to_string(depth) +
         " THEN GOSUB S\nRETURN\nDONE:\nPRINT N";
}

TEST(Labels, ReturnStackHolds999Entries) {
  auto ok = test::Run_Program(Nested_Gosubs(999));
  EXPECT_EQ(ok->Error(), 0) << ok->In().err.Last_Composed;
  EXPECT_EQ(ok->Output(), "999\n");

  auto deep = test::Run_Program(Nested_Gosubs(1000));
  EXPECT_EQ(deep->Error(), 27);
  EXPECT_TRUE(deep->In().err.Last_Was_Structure);
  EXPECT_EQ(deep->In().err.Last_Line, "-1");
  EXPECT_EQ(deep->In().run.Profondeur_Retour, 999);
}

TEST(Labels, EventPushRefusesTheThousandthEntry) {
  RunState run;
  for (int k = 1; k <= 999; ++k) ASSERT_TRUE(Empile_Retour(run, k));
  // A refused push is told by the return value and changes nothing: the depth stays at 999 and
  // slot 999 keeps its entry. Slots count from 1, so entry k lies at index k.
  EXPECT_FALSE(Empile_Retour(run, 1000));
  EXPECT_EQ(run.Profondeur_Retour, 999);
  EXPECT_EQ(run.Pile_Retour[999], 999);
}

TEST(Labels, ReturnAtDepthZeroEndsAQueuedEvent) {
  test::ProgramRun r;
  RunState& run = r.In().run;
  run.Lignes = {"RETURN", "PRINT 1"};
  run.Numeros_Lignes = {"1", "2"};
  run.Derniere_Ligne = 1;
  // This flag makes the difference: in an event, RETURN with an empty stack ends the event, where
  // otherwise it would be error 83.
  run.Dans_Evenement = true;
  // Execute_Ligne works on this text, so a test without the run loop has to fill it in.
  run.Texte_Ligne = run.Lignes[0];
  Execute_Ligne(r.In());
  EXPECT_TRUE(run.Arret);
  EXPECT_FALSE(run.Dans_Evenement);
  EXPECT_EQ(r.Error(), 0);
}

TEST(Subs, CallsAssignParametersInTheCallersContext) {
  // In the sixth program P(1, 2) calls P(Y, X), that is P(2, 1), and R becomes 1. Assigning X
  // before evaluating the second argument would give Y=2 and print 2. A SUB without parameters
  // does not evaluate its arguments, so the undeclared name passed to NOTHING raises no error.
  Expect_Outputs({
      {"DIM R\nADD(1, 2)\nPRINT R\nEND\nSUB ADD(X, Y)\nR=X+Y\nEND_SUB", "3\n"},
      {"SHOW(\"a,b\", (1+2)*2)\nEND\nSUB SHOW(T$, N%)\nPRINT T$;N%\nEND_SUB", "a,b6\n"},
      {"SHOW(\"(\", \")\")\nEND\nSUB SHOW(A$, B$)\nPRINT A$;B$\nEND_SUB", "()\n"},
      {"T(2.5)\nT(3.5)\nEND\nSUB T(I%)\nPRINT I%\nEND_SUB", "2\n4\n"},
      {"NOTHING(whatever, \"x\")\nPRINT 1\nEND\nSUB NOTHING()\nEND_SUB", "1\n"},
      // Both arguments are evaluated before either parameter changes.
      {"DIM R\nP(1, 2)\nPRINT R\nEND\nSUB P(X, Y)\nIF X=1 THEN P(Y, X)\nIF X=2 THEN R=Y\nEND_SUB", "1\n"},
      // EXIT_SUB returns like END_SUB; the run goes on after the calling line.
      {"A()\nPRINT 2\nEND\nSUB A()\nPRINT 1\nEXIT_SUB\nPRINT 9\nEND_SUB", "1\n2\n"},
      // A nested return restores the caller's locals.
      {"A()\nEND\nSUB A()\nDIM_LOCAL V\nV=1\nB()\nV=V+1\nPRINT V\nEND_SUB\n"
       "SUB B()\nDIM_LOCAL V\nV=10\nEND_SUB",
       "2\n"},
  });
  auto r = test::Run_Program("ADD(1, 2)\nEND\nSUB ADD(X, Y)\nEND_SUB");
  // Parameters are stored under the SUB's name, "!" and their own name, and can still be read
  // after the return.
  EXPECT_EQ(r->Real("ADD!X"), 1);
  EXPECT_EQ(r->Real("ADD!Y"), 2);
}

TEST(Subs, EndSubFreesLocalsAndKeepsParameters) {
  auto r = test::Run_Program(
      "ADD(4)\nEND\nSUB ADD(X)\nDIM_LOCAL T(10), S$\nT(3)=X\nS$=\"s\"\nEND_SUB");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  int32_t entry = 0;
  EXPECT_FALSE(r->In().vars.Find_Variable("ADD!T", entry));
  EXPECT_FALSE(r->In().vars.Find_Variable("ADD!S$", entry));
  EXPECT_TRUE(r->In().vars.Find_Variable("ADD!X", entry));
  EXPECT_EQ(r->In().run.Profondeur_Sub, 0);
  EXPECT_FALSE(r->In().run.Dans_Sub);
}

TEST(Subs, Errors) {
  const char* sub = "\nEND\nSUB ADD(X, Y)\nEND_SUB";
  auto with_sub = [&](const char* call) { return std::string(call) + sub; };
  // The last call has one argument, since its comma is inside quotes, so it fails on the count
  // like the first.
  for (const char* call : {"ADD(1)", "ADD(1, 2, 3)", "ADD()", "ADD(\"a,b\")"}) {
    SCOPED_TRACE(call);
    auto r = test::Run_Program(with_sub(call));
    EXPECT_EQ(r->Error(), 156);
    EXPECT_EQ(r->In().run.Profondeur_Sub, 0);
  }
  // The texts made by with_sub live until this whole statement ends, so the pointers from c_str()
  // stay valid during the call.
  Expect_Errors({
      {with_sub("ADD(X=1, 2)").c_str(), 27, "1"},  // taken for an assignment
      {with_sub("ADD(1, Q)").c_str(), 29, "1"},
      {with_sub("SUBTRACT(1, 2)").c_str(), 157, "1"},
      {with_sub("ADD (1, 2)").c_str(), 150, "1"},
      {with_sub("ADD(1, 2").c_str(), 48, "1"},
      {"S(\"a\"+)\nEND\nSUB S(A$)\nEND_SUB", 52, "1"},
      {"END_SUB", 152, "1"},
      {"DIM_LOCAL T(10)", 153, "1"},
      {"A()\nEND\nSUB A()\nDIM_LOCAL Q, Q\nEND_SUB", 35, "4"},
  });
}

// A SUB that calls itself without end stops with the nesting error once Pile_Sub is full.
TEST(Subs, RunawayRecursionEndsInOrder) {
  auto r = test::Run_Program("R()\nEND\nSUB R()\nR()\nEND_SUB");
  EXPECT_EQ(r->Error(), 27);
  EXPECT_TRUE(r->In().err.Last_Was_Structure);
  // The levels are not unwound after the error, so the depth still shows the limit.
  EXPECT_EQ(r->In().run.Profondeur_Sub, RunState::Max_Sub_Depth);
}

}  // namespace
}  // namespace vel
