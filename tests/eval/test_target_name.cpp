// The reading of a written target NAME(i[,j]): its parts, and the same targets through both
// of its users, where the assignment and the variable-reference resolver read them apart.
#include <gtest/gtest.h>

#include <string>

#include "eval/target_name.h"
#include "eval/variable_store.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

TEST(TargetName, SplitsNameAndIndexTextsUntrimmed) {
  struct Case {
    const char* text;
    IndexClose close;
    bool well_formed;
    const char* name;
    int count;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"A", IndexClose::Last, true, "A", 0, "", ""},
      {"A)", IndexClose::Last, false, "", 0, "", ""},
      {"A (1)", IndexClose::Last, true, "A ", 1, "1", ""},
      {"A()", IndexClose::Last, true, "A", 1, "", ""},
      {"M(1, 2)", IndexClose::Last, true, "M", 2, "1", " 2"},
      {"M(F(1,2),3)", IndexClose::Last, true, "M", 2, "F(1,2)", "3"},
      {"M(\"a,b\")", IndexClose::Last, true, "M", 2, "\"a", "b\""},  // quotes do not protect
      {"A(B(1))", IndexClose::Last, true, "A", 1, "B(1)", ""},
      {"A(B(1))", IndexClose::First, true, "A", 1, "B(1", ""},
      {"M((1),0)", IndexClose::Last, true, "M", 2, "(1)", "0"},
      {"M((1),0)", IndexClose::First, true, "M", 1, "(1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.close == IndexClose::Last ? " to the last )" : " to the first )"));
    const TargetName t = Split_Target(c.text, c.close);
    EXPECT_EQ(t.Well_Formed, c.well_formed);
    if (!c.well_formed) continue;
    EXPECT_EQ(t.Name, c.name);
    EXPECT_EQ(t.Index_Count, c.count);
    EXPECT_EQ(t.First, c.first);
    EXPECT_EQ(t.Second, c.second);
    if (c.count == 1) {
      EXPECT_EQ(t.Indexes, t.First);
    }
  }
}

// Each target as an assignment (its error number, 0 when T(2) or M(1,0) received 5) and as a
// variable reference (the error whose message is the failure text, or none when resolved).
TEST(TargetName, AssignmentAndReferenceReadTheSameTargets) {
  struct Case {
    const char* target;
    int assignment_error;
    bool resolves;
    Err reference_error;
    bool with_detail;  // the failure text is followed by the evaluator's detail
  };
  const Case cases[] = {
      // The assignment reads the index text up to the final ")", a reference up to the first.
      {"T(ABS(2))", 0, false, Err::Bad_Expression, true},
      {"M((1),0)", 0, false, Err::Bad_Index_Expression, false},
      {"T(2)", 0, true, Err::Bad_Expression, false},
      {"M(1,0)", 0, true, Err::Bad_Expression, false},
      // One index: the whole text is one expression, commas included.
      {"T(1,2)", 29, false, Err::Bad_Expression, true},
      {"M(1)", 31, false, Err::Bad_Index_Expression, false},
      {"T (2)", 27, false, Err::Illegal_Variable_Name, false},
      {"T2)", 27, false, Err::Illegal_Variable_Name, false},
      {"U(1)", 28, false, Err::Not_Defined_Variable, false},
      {"T(11)", 30, false, Err::Array_Index_Overflow, false},
      {"M(1,3)", 30, false, Err::Array_Index_Overflow, false},
  };
  const std::string declare = "DIM T(10), M(2,2)\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto assigned = test::Run_Program(declare + c.target + "=5");
    EXPECT_EQ(assigned->Error(), c.assignment_error) << assigned->In().err.Last_Composed;
    if (c.assignment_error == 0) {
      VariableStore& vars = assigned->In().vars;
      EXPECT_EQ(vars.Read_Element("T", 2).Real + vars.Read_Element_2("M", 1, 0).Real, 5);
    }

    auto declared = test::Run_Program(declare);
    ASSERT_EQ(declared->Error(), 0);
    Interpreter& in = declared->In();
    const VariableReference ref = in.vars.Resolve_Variable_Reference(c.target);
    EXPECT_EQ(ref.Ok, c.resolves) << ref.Error_Text;
    if (c.resolves) continue;
    std::string expected = Runtime_Message(c.reference_error, in.err.Langue);
    if (c.with_detail) expected += " : " + in.eval.Evaluation_Detail;
    EXPECT_EQ(ref.Error_Text, expected);
  }
}

}  // namespace
}  // namespace vel
