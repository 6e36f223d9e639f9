// The variable store: naming, the table and its growth, lookups with SUB locals, the pools
// and their layout, FREE closing gaps, low addresses, large stores, and hostile arguments.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "eval/system_entries.h"
#include "eval/variable_store.h"
#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel {
namespace {

// Exercises a VariableStore that belongs to a real Interpreter, so name lookups see the
// interpreter's current SUB and failed reads land in its evaluation state. Each Store test starts
// from a freshly reset table holding the system entries alone, creates its own variables, turns
// names into entry numbers with Entry, and writes by number but mostly reads back by name. Entry
// numbers are positions counted from 1, and freeing an entry shifts the later ones down, so tests
// look a number up again after each change. The SUB context is plain state on the interpreter and
// stays in force until a test changes it.
class Store : public ::testing::Test {
 protected:
  Store() { vars.Reset_Variables(); }

  // A missing name is reported as a non-fatal failure, so the test runs on with whatever
  // Find_Variable left in e, which starts at 0. No entry has the number 0, and the store ignores
  // writes to it.
  int32_t Entry(std::string_view name) {
    int32_t e = 0;
    EXPECT_TRUE(vars.Find_Variable(name, e)) << name;
    return e;
  }
  // These builders set one payload field and leave the others at their defaults. Same compares
  // every field, so a value from the store matches only if its unused fields hold the defaults
  // too.
  StoreValue Int(int32_t v) { StoreValue s; s.Kind = Kind_Integer; s.Integer = v; return s; }
  StoreValue Str(std::string v) { StoreValue s; s.Kind = Kind_Text; s.Str = std::move(v); return s; }
  StoreValue Real(double v) { StoreValue s; s.Kind = Kind_Real; s.Real = v; return s; }
  // Distinct value of element k for an element type.
  StoreValue Nth(int32_t type, int32_t k) {
    // For k = 7 this gives 107, "t7" or 7.5. None of them equals the cleared value of its type, so
    // a lost write can't pass for a kept one.
    return type == Kind_Integer ? Int(k + 100) : type == Kind_Text ? Str("t" + std::to_string(k)) : Real(k + 0.5);
  }
  StoreValue Zero(int32_t type) { return type == Kind_Integer ? Int(0) : type == Kind_Text ? Str("") : Real(0); }
  static bool Same(const StoreValue& a, const StoreValue& b) {
    return a.Kind == b.Kind && a.Integer == b.Integer && a.Str == b.Str && a.Real == b.Real;
  }
  // Lookups depend on both the flag and the name. Clearing Dans_Sub alone is enough to leave the
  // SUB, even though the name stays set.
  void Enter_Sub(const char* name) {
    in.run.Dans_Sub = true;
    in.run.Set_Sub_Courante(name);
  }

  // Members are built in declaration order: the desktop must exist before the interpreter that
  // takes it, and the interpreter before the reference to its store. The constructor body that
  // resets the table runs after all three.
  test::RecordingDesktop desk;
  Interpreter in{desk};
  VariableStore& vars = in.vars;
};

TEST(VariableNames, FollowTheNamingRule) {
  // The length limit of 200 counts the type suffix: 199 letters plus "$" pass and 201 letters
  // fail. Names with a zero byte are built with an explicit length, because a plain literal would
  // be cut at that byte and "A\0" would be tested as the valid "A".
  struct Case { std::string name; bool valid; } cases[] = {
      {"A", true}, {"z", true}, {"", false}, {"1", false}, {"_", false}, {"$", false}, {"%", false},
      {"A1", true}, {"a_1", true}, {"AB%", true}, {"NAME$", true}, {"A_", true}, {"A9", true},
      {"1A", false}, {"_A", false}, {"A$B", false}, {"A%B", false}, {"A$$", false}, {"A B", false},
      {"A (10)", false}, {"A!B", false}, {"ADD!X", false}, {"A.B", false}, {"A\xC9", false},
      {"\xC9T\xC9", false}, {std::string("A\0B", 3), false}, {std::string("A\0", 2), false},
      {std::string(200, 'Q'), true}, {std::string(199, 'Q') + "$", true},
      {std::string(201, 'Q'), false}, {std::string(100000, 'Q'), false}};
  // The failure message shows only the first 20 characters and the size, since one of the names is
  // 100000 characters long.
  for (const Case& c : cases)
    EXPECT_EQ(VariableStore::Valid_Variable_Name(c.name), c.valid) << c.name.substr(0, 20) << " (" << c.name.size() << ")";
}

TEST(VariableNames, FunctionNamesAreRefusedOnlyForKinds4And9) {
  // The match ignores case and needs the whole name, so SINE passes although it begins with SIN.
  // The same names are accepted again under the other kinds listed.
  struct Case { const char* name; int32_t kind; bool refused; } cases[] = {
      {"SIN", 9, true}, {"sin", 9, true}, {"ADR", 4, true}, {"LEFT$", 9, true},
      {"SIN", 6, false}, {"SIN", 3, false}, {"SIN", 7, false}, {"LEFT$", 5, false}, {"LEFT$", 8, false},
      {"SINE", 9, false}, {"", 9, false}};
  for (const Case& c : cases)
    EXPECT_EQ(VariableStore::Is_Function_Name(c.name, c.kind), c.refused) << c.name << " " << c.kind;
}

TEST_F(Store, ResetCreatesTheSystemEntriesInOrder) {
  // Created before a second reset, so the lookup further down can show that a reset drops user
  // entries and doesn't just add the system ones.
  vars.Create_Scalar("LEFTOVER", Kind_Real);
  vars.Reset_Variables();
  ASSERT_EQ(vars.Count(), System_Entry_Count);
  EXPECT_EQ(vars.Count() - 20, 16);  // what NUMBER_VARIABLES reports with no user variable
  EXPECT_EQ(vars.Capacity(), 68);
  // System_Entry_Name counts from 0 and the table from 1, hence k + 1.
  for (int k = 0; k < System_Entry_Count; ++k) {
    std::string_view name = System_Entry_Name(k);
    EXPECT_EQ(vars.Entry_Name(k + 1), name);
    // A system entry's type follows from its name alone: text when it ends in "$", real otherwise.
    EXPECT_EQ(vars.Entry_Kind(k + 1), name.back() == '$' ? Kind_Text : Kind_Real) << name;
  }
  int32_t e = 0;
  EXPECT_FALSE(vars.Find_Variable("LEFTOVER", e));
  EXPECT_EQ(Entry("number_variables"), 10);
}

TEST_F(Store, TableGrowsWithoutLimitByTheCapacityRule) {
  for (int k = 0; k < 40; ++k) {
    ASSERT_TRUE(vars.Create_Scalar("V" + std::to_string(k), Kind_Integer));
    // The number the next entry would take. The expected capacity thus equals the count once that
    // passes 68: with 36 system entries, V31 fills place 68 and V32 is the first to make the table
    // grow, to 69.
    int32_t next = vars.Count() + 1;
    EXPECT_EQ(vars.Capacity(), std::max(68, next - 1)) << vars.Count();
  }
  // 36 system entries plus 40 new ones. V39 was added last, so its number equals the count.
  EXPECT_EQ(vars.Count(), 76);
  EXPECT_EQ(Entry("V39"), 76);
}

TEST_F(Store, ScalarsKeepTheirValuesAndTypes) {
  // Created in lower case and looked up below in upper case, and the other way round for B$:
  // neither creation nor lookup depends on case.
  ASSERT_TRUE(vars.Create_Scalar("c%", Kind_Integer));
  ASSERT_TRUE(vars.Create_Scalar("B$", Kind_Text));
  ASSERT_TRUE(vars.Create_Scalar("Total", Kind_Real));
  EXPECT_EQ(vars.Variable_Kind("TOTAL"), Kind_Real);
  EXPECT_EQ(vars.Variable_Kind("total"), Kind_Real);
  EXPECT_EQ(vars.Read_Real("TOTAL"), 0);
  EXPECT_EQ(vars.Read_Text("B$"), "");
  EXPECT_EQ(vars.Read_Integer("C%"), 0);

  // The explicit length of 4 keeps the zero byte inside the text. Reading it back whole shows that
  // the store goes by a text's length and not by a terminator.
  const std::string with_nul("a\0b\xE9", 4);
  vars.Write_Scalar(Entry("C%"), Int(-7));
  vars.Write_Scalar(Entry("B$"), Str(with_nul));
  vars.Write_Scalar(Entry("TOTAL"), Real(2.5));
  EXPECT_EQ(vars.Read_Integer("c%"), -7);
  EXPECT_EQ(vars.Read_Text("b$"), with_nul);
  EXPECT_EQ(vars.Read_Real("Total"), 2.5);
  // Readers of another type see nothing.
  EXPECT_EQ(vars.Read_Integer("TOTAL"), 0);
  // A reader of the wrong type gives its own zero value and doesn't convert: C% holds -7 here, yet
  // reads as the real 0.
  EXPECT_EQ(vars.Read_Real("C%"), 0);
  EXPECT_EQ(vars.Read_Text("TOTAL"), "");

  const std::string long_text(100000, 'x');
  vars.Write_Scalar(Entry("B$"), Str(long_text));
  EXPECT_EQ(vars.Read_Text("B$"), long_text);
  vars.Write_Scalar(Entry("B$"), Str(""));
  EXPECT_EQ(vars.Read_Text("B$"), "");
}

// A text set again keeps its block while the new text fits and fills half of it, also when
// the new text is a piece of the old one; every value reads back whole.
TEST_F(Store, TextsSetInPlaceOrInANewBlockReadBackWhole) {
  ASSERT_TRUE(vars.Create_Scalar("W$", Kind_Text));
  const int32_t w = Entry("W$");
  std::string expected;
  // The expected text is copied before the write because `text` may be a view into the very block
  // that Write_Text is about to change or replace. Comparing with the view afterwards could
  // compare the cell with itself.
  auto set = [&](std::string_view text) {
    expected.assign(text);
    ASSERT_TRUE(vars.Write_Text(w, text));
    std::string_view got;
    ASSERT_TRUE(vars.Text_Cell(w, got));
    EXPECT_EQ(got, expected);
  };
  // Grows one character at a time and changes the letter at each step, so bytes left over from the
  // previous text would show up in the comparison.
  for (int k = 1; k <= 200; ++k) set(std::string(static_cast<size_t>(k), static_cast<char>('a' + k % 26)));
  // The last text had 200 characters: 100 is exactly half of that and 99 just under. The row ends
  // by going through the empty text and growing again from it.
  for (const size_t length : {150u, 100u, 99u, 40u, 3u, 0u, 5u}) set(std::string(length, 'q'));
  set("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  for (const auto& [from, count] : {std::pair<size_t, size_t>{2, 20}, {0, 15}, {5, 10}, {1, 9}}) {
    std::string_view own;
    ASSERT_TRUE(vars.Text_Cell(w, own));
    set(own.substr(from, count));  // a piece of its own text, moved within the block or copied out
  }
  // ERROR_NUMBER has no "$" and is therefore a real entry. Write_Text must refuse it and leave the
  // number alone.
  EXPECT_FALSE(vars.Write_Text(Entry("ERROR_NUMBER"), "x"));
}

TEST_F(Store, LocalsOfTheCurrentSubHideGlobals) {
  vars.Create_Scalar("X", Kind_Real);
  // A local is an ordinary table entry whose name is the SUB's name, "!" and the variable's name.
  // Programs can't write such a name themselves, because the naming rule rejects "!".
  vars.Create_Scalar("ADD!X", Kind_Real);
  vars.Create_Scalar("ADD!ONLY", Kind_Real);
  vars.Write_Scalar(Entry("X"), Real(1));
  // ADD!X is the last entry but one. It is addressed by number because, outside the SUB, looking
  // up X finds the global.
  vars.Write_Scalar(vars.Count() - 1, Real(2));
  int32_t e = 0;
  EXPECT_FALSE(vars.Find_Local_Variable("X", e));

  Enter_Sub("ADD");
  EXPECT_EQ(vars.Read_Real("x"), 2);
  EXPECT_TRUE(vars.Find_Local_Variable("x", e));
  EXPECT_EQ(vars.Entry_Name(e), "ADD!X");
  EXPECT_TRUE(vars.Find_Variable("ONLY", e));
  // In another SUB the locals of ADD are out of reach: X falls back to the global 1, and ONLY,
  // which has no global, isn't found at all.
  Enter_Sub("OTHER");
  EXPECT_EQ(vars.Read_Real("X"), 1);
  EXPECT_FALSE(vars.Find_Variable("ONLY", e));
  EXPECT_FALSE(vars.Find_Local_Variable("X", e));

  in.run.Dans_Sub = false;
  EXPECT_EQ(vars.Read_Real("X"), 1);
  EXPECT_FALSE(vars.Find_Variable("ONLY", e));
}

TEST_F(Store, IndexChecksFollowTheKindFound) {
  vars.Create_Array("T", Kind_Real_1, 10);
  vars.Create_Array("M$", Kind_Text_2, 2, 3);
  vars.Create_Scalar("S", Kind_Real);
  // Bounds are the last valid index, so T accepts 0 to 10. A scalar, or an array of the other
  // shape, accepts only index 0, while an unknown name accepts nothing.
  struct Case { const char* name; int32_t i; bool ok; } one[] = {
      {"T", 0, true}, {"t", 10, true}, {"T", 11, false}, {"T", -1, false}, {"T", INT32_MIN, false},
      {"T", INT32_MAX, false}, {"S", 0, true}, {"S", 1, false}, {"M$", 0, true}, {"M$", 1, false},
      {"NONE", 0, false}};
  for (const Case& c : one) EXPECT_EQ(vars.Index_Valid(c.name, c.i), c.ok) << c.name << " " << c.i;
  // The same rule with two indices: M$ takes rows 0 to 2 and columns 0 to 3, each checked on its
  // own, and T or S pass only at (0, 0).
  struct Case2 { const char* name; int32_t i, j; bool ok; } two[] = {
      {"M$", 0, 0, true}, {"M$", 2, 3, true}, {"M$", 3, 0, false}, {"M$", 0, 4, false},
      {"M$", -1, 0, false}, {"M$", 0, -1, false}, {"T", 0, 0, true}, {"T", 1, 0, false},
      {"S", 0, 0, true}, {"S", 0, 1, false}, {"NONE", 0, 0, false}};
  for (const Case2& c : two) EXPECT_EQ(vars.Index_Valid_2(c.name, c.i, c.j), c.ok) << c.name << " " << c.i << "," << c.j;
  EXPECT_EQ(vars.Bound_1(Entry("M$")), 2);
  EXPECT_EQ(vars.Bound_2(Entry("M$")), 3);
  EXPECT_EQ(vars.Bound_1(Entry("T")), 10);
}

TEST_F(Store, ElementReadsOutOfRangeFailWithTheDetail) {
  vars.Create_Array("T%", Kind_Integer_1, 3);
  vars.Create_Array("M$", Kind_Text_2, 1, 1);
  vars.Write_Element(Entry("T%"), 3, Int(9));
  vars.Write_Element_2(Entry("M$"), 1, 1, Str("corner"));
  EXPECT_EQ(vars.Read_Element("t%", 3).Integer, 9);
  EXPECT_EQ(vars.Read_Element_2("M$", 1, 1).Str, "corner");
  EXPECT_FALSE(in.eval.Evaluation_Failed);

  struct Case { int32_t i, j; bool two; Language lang; const char* detail; } cases[] = {
      {4, 0, false, Language::English, "Index overflow"},
      {-1, 0, false, Language::French, "D\xE9passement d'indice"},
      {2, 0, true, Language::English, "Index overflow"},
      {0, -5, true, Language::French, "D\xE9passement d'indice"}};
  for (const Case& c : cases) {
    // Cleared for each case, so a failure left by the previous one can't satisfy the checks. The
    // language is set before the read because the detail is composed in the language current at
    // that moment.
    in.eval.Clear();
    in.err.Langue = c.lang;
    StoreValue v = c.two ? vars.Read_Element_2("M$", c.i, c.j) : vars.Read_Element("T%", c.i);
    EXPECT_TRUE(in.eval.Evaluation_Failed);
    EXPECT_EQ(in.eval.Evaluation_Detail, c.detail);
    EXPECT_EQ(v.Integer, 0);
    EXPECT_EQ(v.Str, "");
  }
  // A scalar or an array of the other shape read at index 0 gives the number 0.
  in.eval.Clear();
  // The result is a real 0 even though M$ holds texts, and the evaluation isn't marked as failed.
  // Only an index other than 0 is an error here.
  EXPECT_TRUE(Same(vars.Read_Element("M$", 0), Real(0)));
  EXPECT_FALSE(in.eval.Evaluation_Failed);
}

TEST_F(Store, ResolvesWrittenTargets) {
  vars.Create_Array("T", Kind_Real_1, 10);
  vars.Create_Array("M$", Kind_Text_2, 2, 4);
  vars.Create_Scalar("S", Kind_Real);
  // Indices are evaluated as expressions and then rounded, halves going to the even neighbour: 2.5
  // becomes 2 and 3.5 becomes 4. Spaces around the target are dropped, the name comes back in
  // upper case, and an array written without an index means element 0.
  struct Case { const char* text; const char* name; int32_t kind, i, j; } cases[] = {
      {"t(2.5)", "T", Kind_Real_1, 2, 0}, {"  T(10)  ", "T", Kind_Real_1, 10, 0}, {"T", "T", Kind_Real_1, 0, 0},
      {"m$(1+1, 3.5)", "M$", Kind_Text_2, 2, 4}, {"s", "S", Kind_Real, 0, 0}};
  for (const Case& c : cases) {
    VariableReference ref = vars.Resolve_Variable_Reference(c.text);
    ASSERT_TRUE(ref.Ok) << c.text << ": " << ref.Error_Text;
    EXPECT_EQ(ref.Name, c.name);
    EXPECT_EQ(ref.Kind, c.kind);
    EXPECT_EQ(ref.I, c.i) << c.text;
    EXPECT_EQ(ref.J, c.j) << c.text;
    EXPECT_EQ(ref.Entry, Entry(c.name));
  }
  vars.Create_Scalar("ADD!S", Kind_Real);
  Enter_Sub("ADD");
  VariableReference local = vars.Resolve_Variable_Reference("S");
  // Name keeps the variable's plain name while Entry points at the local. Code that looks at the
  // entry's own name sees the SUB prefix instead.
  EXPECT_EQ(local.Name, "S");
  EXPECT_EQ(vars.Entry_Name(local.Entry), "ADD!S");
}

TEST_F(Store, ResolveFailuresCarryTextsInBothLanguages) {
  vars.Create_Array("T", Kind_Real_1, 10);
  vars.Create_Array("M", Kind_Real_2, 2, 2);
  vars.Create_Scalar("S", Kind_Real);
  // The space in "T (1)" counts as part of the name and makes it illegal. T(-0.6) is out of range
  // because the index rounds to -1. S(0) fails with an empty text, so callers have to test Ok and
  // not the message. The French literals are split after \xE9 because a following "c" or "e" would
  // be read as more hex digits.
  struct Case { const char* text; const char* english; const char* french; bool detail; } cases[] = {
      {"1A", "Illegal variable name", "Nom de variable incorrect", false},
      {"A)", "Illegal variable name", "Nom de variable incorrect", false},
      {"T (1)", "Illegal variable name", "Nom de variable incorrect", false},
      {"", "Illegal variable name", "Nom de variable incorrect", false},
      {"NOPE", "Not defined variable (DIM)", "Variable non d\xE9" "clar\xE9" "e (DIM)", false},
      {"NOPE(1)", "Not defined variable (DIM)", "Variable non d\xE9" "clar\xE9" "e (DIM)", false},
      {"T(1+)", "Not correct expression : ", "Expression incorrecte : ", true},
      {"M(1, 1+)", "Not correct expression : ", "Expression incorrecte : ", true},
      {"T(11)", "Array index overflow or underflow", "Indice de tableau hors limites", false},
      {"T(-0.6)", "Array index overflow or underflow", "Indice de tableau hors limites", false},
      {"M(3,0)", "Array index overflow or underflow", "Indice de tableau hors limites", false},
      {"M(1)", "Not correct expression in variable index of array",
       "Expression incorrecte dans une variable indexant un tableau", false},
      // The index text ends at the first ")", so a parenthesised first index leaves no comma.
      {"M((1),0)", "Not correct expression in variable index of array",
       "Expression incorrecte dans une variable indexant un tableau", false},
      {"S(0)", "", "", false}};
  for (Language lang : {Language::English, Language::French}) {
    in.err.Langue = lang;
    for (const Case& c : cases) {
      VariableReference ref = vars.Resolve_Variable_Reference(c.text);
      EXPECT_FALSE(ref.Ok) << c.text;
      std::string expected = lang == Language::English ? c.english : c.french;
      // The evaluator's detail comes after the fixed text. It can only be added once the reference
      // has been resolved, since that call is what fills it in.
      if (c.detail) expected += in.eval.Evaluation_Detail;
      EXPECT_EQ(ref.Error_Text, expected) << c.text;
    }
  }
}

TEST_F(Store, PoolsPlaceArraysAfterEarlierOnesAndGrow) {
  EXPECT_EQ(vars.Pool_Rows(Kind_Real_1), 201);
  EXPECT_EQ(vars.Pool_Rows(Kind_Text_2), 201);
  EXPECT_EQ(vars.Pool_Columns(Kind_Text_2), 201);
  vars.Create_Array("A", Kind_Real_1, 3);
  vars.Create_Array("I%", Kind_Integer_1, 3);  // another pool: starts at 1 too
  // A, with bound 3, has four elements and fills positions 1 to 4, so B starts at 5 and ends at
  // 305. With position 0 and one spare, that makes 307 rows.
  vars.Create_Array("B", Kind_Real_1, 300);
  vars.Create_Array("M", Kind_Real_2, 2, 3);
  // Arrays with two indices are placed corner to corner: M covers rows 1 to 3 and columns 1 to 4,
  // so N starts at row 4, column 5. N ends at row 5, which leaves the rows at their minimum of
  // 201, while its last column, 255, raises the columns to 257.
  vars.Create_Array("N", Kind_Real_2, 1, 250);
  EXPECT_EQ(vars.Start(Entry("A")), 1);
  EXPECT_EQ(vars.Start(Entry("I%")), 1);
  EXPECT_EQ(vars.Start(Entry("B")), 5);
  EXPECT_EQ(vars.Pool_Rows(Kind_Real_1), 5 + 300 + 2);  // last position, then one spare
  EXPECT_EQ(vars.Start(Entry("M")), 1);
  EXPECT_EQ(vars.Second_Start(Entry("M")), 1);
  EXPECT_EQ(vars.Start(Entry("N")), 4);
  EXPECT_EQ(vars.Second_Start(Entry("N")), 5);
  EXPECT_EQ(vars.Pool_Rows(Kind_Real_2), 201);
  EXPECT_EQ(vars.Pool_Columns(Kind_Real_2), 5 + 250 + 2);
}

// FREE of the first of two arrays of one pool, for every pool shape: the later array keeps
// its values and moves down, arrays of other pools and later scalars are untouched, and a
// new array of the freed pool starts cleared although its cells held values.
TEST_F(Store, FreeClosesTheGapInEveryPool) {
  for (int32_t kind = Kind_Integer_1; kind <= Kind_Real_2; ++kind) {
    SCOPED_TRACE(kind);
    vars.Reset_Variables();
    const bool two = kind >= Kind_Integer_2;
    // Turns an array kind into the scalar kind of its elements. The three element types repeat in
    // the same order for one and for two indices.
    const int32_t type = (kind - Kind_Integer_1) % 3 + 1;
    const int32_t other_kind = kind == Kind_Real_2 ? Kind_Integer_1 : kind + 1;
    const int32_t n = 3, m = two ? 2 : 0;
    auto fill = [&](const char* name, int32_t base) {
      for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= m; ++j) {
          // Since j stays below 10, each element gets its own number: SECOND(3,2) is 1000 + 30 + 2
          // = 1032. An element moved to the wrong cell, or taken from FIRST, is therefore noticed.
          StoreValue v = Nth(type, base + i * 10 + j);
          two ? vars.Write_Element_2(Entry(name), i, j, v) : vars.Write_Element(Entry(name), i, v);
        }
    };
    auto read = [&](const char* name, int32_t i, int32_t j) {
      return two ? vars.Read_Element_2(name, i, j) : vars.Read_Element(name, i);
    };
    ASSERT_TRUE(vars.Create_Array("FIRST", kind, n, m));
    ASSERT_TRUE(vars.Create_Scalar("S$", Kind_Text));
    ASSERT_TRUE(vars.Create_Array("SECOND", kind, n, m));
    ASSERT_TRUE(vars.Create_Array("OTHER", other_kind, 2, other_kind >= Kind_Integer_2 ? 2 : 0));
    fill("FIRST", 0);
    fill("SECOND", 1000);
    vars.Write_Scalar(Entry("S$"), Str("kept"));
    // Noted before the FREE, which removes FIRST from the table and lowers the number of each
    // later entry by one.
    const int32_t second = Entry("SECOND");
    const int32_t other_start = vars.Start(Entry("OTHER"));

    vars.Free_Variable(Entry("FIRST"));
    int32_t e = 0;
    EXPECT_FALSE(vars.Find_Variable("FIRST", e));
    EXPECT_EQ(Entry("SECOND"), second - 1);
    EXPECT_EQ(vars.Start(Entry("SECOND")), 1);
    // An array with one index has no second start, and 0 stands for that.
    EXPECT_EQ(vars.Second_Start(Entry("SECOND")), two ? 1 : 0);
    EXPECT_EQ(vars.Start(Entry("OTHER")), other_start);
    EXPECT_EQ(vars.Read_Text("S$"), "kept");
    for (int32_t i = 0; i <= n; ++i)
      for (int32_t j = 0; j <= m; ++j)
        EXPECT_TRUE(Same(read("SECOND", i, j), Nth(type, 1000 + i * 10 + j))) << i << "," << j;

    ASSERT_TRUE(vars.Create_Array("FRESH", kind, n, m));
    // SECOND now fills positions 1 to n + 1, that is 1 to 4, so the new array starts at 5, the
    // place SECOND had before it moved down.
    EXPECT_EQ(vars.Start(Entry("FRESH")), n + 2);
    for (int32_t i = 0; i <= n; ++i)
      for (int32_t j = 0; j <= m; ++j) EXPECT_TRUE(Same(read("FRESH", i, j), Zero(type)));
    // Checked once more after FRESH was created: clearing the new array's cells must stop short of
    // its neighbour's last element.
    EXPECT_TRUE(Same(read("SECOND", n, m), Nth(type, 1000 + n * 10 + m)));
  }
}

TEST_F(Store, FreeWorksOnScalarsSystemEntriesAndLocals) {
  vars.Create_Scalar("A%", Kind_Integer);
  vars.Create_Scalar("B$", Kind_Text);
  vars.Create_Scalar("C", Kind_Real);
  vars.Write_Scalar(Entry("B$"), Str("bee"));
  vars.Write_Scalar(Entry("C"), Real(3));
  vars.Free_Variable(Entry("A%"));
  EXPECT_EQ(vars.Read_Text("B$"), "bee");
  EXPECT_EQ(vars.Read_Real("C"), 3);
  vars.Free_Variable(Entry("TIME$"));
  int32_t e = 0;
  EXPECT_FALSE(vars.Find_Variable("TIME$", e));
  // 36 system entries and three scalars, less A% and TIME$, leave 37. A system entry can be freed
  // like any other.
  EXPECT_EQ(vars.Count(), System_Entry_Count + 1);

  vars.Create_Scalar("C", Kind_Real);  // coexists with a local of the same name
  vars.Create_Scalar("SUBA!C", Kind_Real);
  Enter_Sub("SUBA");
  // While SUBA is current, the name C leads to SUBA!C, so this frees the local. The next read then
  // finds the global and its 3 again.
  vars.Free_Variable(Entry("C"));
  EXPECT_FALSE(vars.Find_Local_Variable("C", e));
  EXPECT_EQ(vars.Read_Real("C"), 3);
}

TEST_F(Store, AddressesAreLowAndPointAtTheValues) {
  if (!vars.Low_Addresses()) GTEST_SKIP() << "no address space below 2 GiB in this process";
  vars.Create_Scalar("I%", Kind_Integer);
  vars.Create_Scalar("R", Kind_Real);
  vars.Create_Scalar("S$", Kind_Text);
  // Shares a pool with V and comes before it, so freeing it moves V. V's address is therefore
  // checked after a move.
  vars.Create_Array("FREED", Kind_Real_1, 5);
  vars.Create_Array("V", Kind_Real_1, 4);
  vars.Create_Array("W$", Kind_Text_1, 2);
  vars.Create_Array("G%", Kind_Integer_2, 2, 3);
  vars.Write_Scalar(Entry("I%"), Int(123456));
  vars.Write_Scalar(Entry("R"), Real(-1.25));
  vars.Write_Scalar(Entry("S$"), Str("hello"));
  vars.Free_Variable(Entry("FREED"));  // addresses are taken after the last change
  for (int32_t i = 0; i <= 4; ++i) vars.Write_Element(Entry("V"), i, Real(i * 1.5));
  vars.Write_Element(Entry("W$"), 2, Str("two"));
  for (int32_t j = 0; j <= 3; ++j) vars.Write_Element_2(Entry("G%"), 1, j, Int(j + 40));

  for (const char* name : {"I%", "R", "S$", "V", "W$", "G%"}) {
    uint32_t a = vars.Address_Of(Entry(name));
    EXPECT_GT(a, 0u) << name;
    EXPECT_LT(a, 0x80000000u) << name;
  }
  // The address is looked up at each call, never kept, because creating or freeing variables can
  // move the values. It is widened to pointer size before the cast.
  auto at = [&](const char* name) { return reinterpret_cast<const char*>(uintptr_t{vars.Address_Of(Entry(name))}); };
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(at("I%")), 123456);
  EXPECT_EQ(*reinterpret_cast<const double*>(at("R")), -1.25);
  // A text cell holds a pointer to zero-terminated characters, not the characters themselves,
  // hence the extra level of indirection.
  EXPECT_STREQ(*reinterpret_cast<const char* const*>(at("S$")), "hello");
  const double* v = reinterpret_cast<const double*>(at("V"));
  for (int32_t i = 0; i <= 4; ++i) EXPECT_EQ(v[i], i * 1.5);
  const char* const* w = reinterpret_cast<const char* const*>(at("W$"));
  // An element never written points at an empty text. The cell isn't null, so it can be read
  // without a check.
  EXPECT_STREQ(w[0], "");
  EXPECT_STREQ(w[2], "two");
  // A row of a two-index array is contiguous: row 1 starts 4 elements after (0,0).
  const int32_t* g = reinterpret_cast<const int32_t*>(at("G%"));
  for (int32_t j = 0; j <= 3; ++j) EXPECT_EQ(g[4 + j], j + 40);
  // 0 means "no such entry", for numbers on either side of the valid range 1 to Count.
  EXPECT_EQ(vars.Address_Of(0), 0u);
  EXPECT_EQ(vars.Address_Of(vars.Count() + 1), 0u);
}

TEST_F(Store, HoldsTenMillionElementArraysOfEveryType) {
  // A bound of 9999999 gives ten million elements, because index 0 counts. The grids hold 1000 by
  // 10000, 10000 by 1000, and 3162 by 3162, which is just under ten million.
  struct Case { const char* name; int32_t kind, n, m; } cases[] = {
      {"I%", Kind_Integer_1, 9999999, 0}, {"S$", Kind_Text_1, 9999999, 0}, {"R", Kind_Real_1, 9999999, 0},
      {"GI%", Kind_Integer_2, 999, 9999}, {"GS$", Kind_Text_2, 9999, 999}, {"GR", Kind_Real_2, 3161, 3161}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vars.Reset_Variables();
    ASSERT_TRUE(vars.Create_Array(c.name, c.kind, c.n, c.m));
    const int32_t type = (c.kind - Kind_Integer_1) % 3 + 1;
    const int32_t e = Entry(c.name);
    if (c.kind >= Kind_Integer_2) {
      // Only the far corner is written and read, as it is the element that depends on the full
      // size having been reserved.
      vars.Write_Element_2(e, c.n, c.m, Nth(type, 7));
      EXPECT_TRUE(Same(vars.Read_Element_2(c.name, c.n, c.m), Nth(type, 7)));
      EXPECT_FALSE(vars.Index_Valid_2(c.name, c.n + 1, 0));
    } else {
      vars.Write_Element(e, c.n, Nth(type, 7));
      EXPECT_TRUE(Same(vars.Read_Element(c.name, c.n), Nth(type, 7)));
      EXPECT_FALSE(vars.Index_Valid(c.name, c.n + 1));
    }
    if (vars.Low_Addresses()) {
      EXPECT_LT(vars.Address_Of(e), 0x80000000u);
    }
  }
}

TEST_F(Store, HoldsTenThousandVariables) {
  for (int k = 0; k < 10000; ++k) ASSERT_TRUE(vars.Create_Scalar("V" + std::to_string(k) + "%", Kind_Integer));
  // Writes every 999th variable, from V0% to V9990%, the one read back below.
  for (int k = 0; k < 10000; k += 999) vars.Write_Scalar(Entry("V" + std::to_string(k) + "%"), Int(k));
  EXPECT_EQ(vars.Count(), System_Entry_Count + 10000);
  EXPECT_EQ(vars.Read_Integer("V9990%"), 9990);
  // V0% is the first user entry, so the 9999 after it all move down one place. Finding V9990% by
  // name afterwards shows that the lookup followed the move.
  vars.Free_Variable(Entry("V0%"));
  EXPECT_EQ(vars.Read_Integer("V9990%"), 9990);
  if (vars.Low_Addresses()) {
    EXPECT_LT(vars.Address_Of(vars.Count()), 0x80000000u);
  }
}

// No operation may fault, whatever the name, index or entry number it is given.
TEST_F(Store, RefusesOrIgnoresHostileArguments) {
  const std::string names[] = {"", std::string("\0\0", 2), std::string(1 << 20, 'A'), "A(1", "(", ")", "A!B!C"};
  for (const std::string& name : names) {
    int32_t e = 7;
    EXPECT_FALSE(vars.Find_Variable(name, e));
    EXPECT_EQ(vars.Variable_Kind(name), 0);
    EXPECT_FALSE(vars.Index_Valid(name, 0));
    EXPECT_EQ(vars.Read_Integer(name), 0);
    EXPECT_EQ(vars.Read_Text(name), "");
    EXPECT_EQ(vars.Read_Real(name), 0);
    EXPECT_EQ(vars.Read_Element_2(name, -1, INT32_MAX).Real, 0);
  }
  vars.Create_Array("A", Kind_Real_1, 2);
  vars.Create_Scalar("S", Kind_Real);
  const int32_t count = vars.Count();
  // count + 1 is the first number past the table. The count is compared afterwards, so a
  // Free_Variable that removed something for one of these numbers would be caught.
  for (int32_t e : {INT32_MIN, -1, 0, count + 1, INT32_MAX}) {
    vars.Write_Scalar(e, Real(1));
    vars.Write_Element(e, 0, Real(1));
    vars.Write_Element_2(e, 0, 0, Real(1));
    vars.Free_Variable(e);
    EXPECT_EQ(vars.Entry_Name(e), "");
    EXPECT_EQ(vars.Entry_Kind(e), 0);
    EXPECT_EQ(vars.Bound_1(e), 0);
  }
  // A's last index is 2, so 3 is the nearest one outside. The second write also uses two indices
  // on an array that has one.
  for (int32_t i : {INT32_MIN, -1, 3, INT32_MAX}) {
    vars.Write_Element(Entry("A"), i, Real(5));
    vars.Write_Element_2(Entry("A"), 0, i, Real(5));
  }
  vars.Write_Element(Entry("S"), 0, Real(5));  // a scalar is not an array
  EXPECT_EQ(vars.Read_Real("S"), 0);
  EXPECT_EQ(vars.Count(), count);

  // Covers negative bounds, bounds where adding one overflows 32 bits, products that do so (100001
  // by 100001 is over ten thousand million), and kinds that aren't array kinds. Each has to be
  // refused before the table changes, which the unchanged count confirms.
  struct Bad { int32_t kind, n, m; } bad[] = {
      {Kind_Real_1, -1, 0}, {Kind_Real_2, 1, -1}, {Kind_Real_1, INT32_MAX, 0}, {Kind_Text_1, 400000000, 0},
      {Kind_Real_2, 100000, 100000}, {Kind_Integer_2, INT32_MAX, INT32_MAX}, {0, 1, 1}, {Kind_Real, 1, 0},
      {10, 1, 1}};
  for (const Bad& b : bad) EXPECT_FALSE(vars.Create_Array("BIG", b.kind, b.n, b.m)) << b.kind << " " << b.n << " " << b.m;
  EXPECT_FALSE(vars.Create_Scalar("X", Kind_Real_1));
  EXPECT_EQ(vars.Count(), count);
  EXPECT_TRUE(vars.Create_Array("AFTER", Kind_Real_1, 2));  // refusals left the pool usable
}

TEST_F(Store, ReleaseThenResetStartsAgain) {
  vars.Create_Array("T$", Kind_Text_1, 5);
  vars.Write_Element(Entry("T$"), 5, Str("x"));
  vars.Release();
  // Release empties the table completely, system entries included. Reset_Variables has to run
  // before the store is used again.
  EXPECT_EQ(vars.Count(), 0);
  vars.Reset_Variables();
  EXPECT_EQ(vars.Count(), System_Entry_Count);
  ASSERT_TRUE(vars.Create_Array("T$", Kind_Text_1, 5));
  // Element 5 held "x" before the release. The new array of the same name and size must not show
  // it.
  EXPECT_EQ(vars.Read_Element("T$", 5).Str, "");
}

// Two interpreters alive at once each get their own store.
TEST(StoreInstances, CoexistInOneProcess) {
  test::RecordingDesktop d1, d2;
  Interpreter a{d1}, b{d2};
  a.vars.Reset_Variables();
  b.vars.Reset_Variables();
  a.vars.Create_Scalar("X", Kind_Real);
  b.vars.Create_Scalar("X", Kind_Real);
  // Both tables went through the same calls, so X has the same entry number in each. A write to
  // one that showed up in the other would mean shared storage.
  int32_t ea = 0, eb = 0;
  a.vars.Find_Variable("X", ea);
  b.vars.Find_Variable("X", eb);
  StoreValue one;
  one.Real = 1;
  a.vars.Write_Scalar(ea, one);
  EXPECT_EQ(a.vars.Read_Real("X"), 1);
  EXPECT_EQ(b.vars.Read_Real("X"), 0);
  EXPECT_NE(a.vars.Address_Of(ea), b.vars.Address_Of(eb));
}

}  // namespace
}  // namespace vel
