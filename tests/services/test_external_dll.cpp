// The user DLL: loading by the name mapping, calls with 0 to 6 arguments in order, texts and
// variables reached through ADR, the errors in their order, and a faulting export.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/external/library_names.h"
#include "tests/services/test_external_support.h"

namespace vel {
namespace {

using test::Fixture_Dll;
using testing::HasSubstr;

// Runs short programs that load a fixture DLL with DLL_ON, call its exports through DLL_CALL0 to
// DLL_CALL6, and then reads the program's variables and error state to judge the result. The line
// built here ends in a line feed, so whatever is appended to it starts on the next program line,
// and the expected error lines depend on that. One test skips the interpreter and checks the list
// of file names tried for a library. The last two look at what survives a faulting call and what a
// second run on the same interpreter still finds loaded.
std::string Load_Line() { return "DLL_ON \"" + Fixture_Dll() + "\"\n"; }

// Each argument becomes one decimal digit of the result, so a swapped or lost argument shows at
// once: 1, 2, 3 must give 123, and 1, 3, 2 would give 132. Digits1 gets an expression with a
// negative result to check the sign.
TEST(ExternalDll, CallsExportsWithZeroToSixArgumentsInOrder) {
  auto r = test::Run_Program("DIM A0, A1, A2, A3, A4, A5, A6 : " + Load_Line() +
                             "A0 = DLL_CALL0(\"Digits0\")\n"
                             "A1 = DLL_CALL1(\"Digits1\", 0 - 5)\n"
                             "A2 = DLL_CALL2(\"Digits2\", 1, 2)\n"
                             "A3 = DLL_CALL3(\"Digits3\", 1, 2, 3)\n"
                             "A4 = DLL_CALL4(\"Digits4\", 1, 2, 3, 4)\n"
                             "A5 = DLL_CALL5(\"Digits5\", 1, 2, 3, 4, 5)\n"
                             "A6 = DLL_CALL6(\"Digits6\", 1, 2, 3, 4, 5, 6)\n"
                             "DLL_PROCEDURE anything at all, not evaluated\n"
                             "DLL_OFF\n");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Real("A0"), 7);
  EXPECT_EQ(r->Real("A1"), -5);
  EXPECT_EQ(r->Real("A2"), 12);
  EXPECT_EQ(r->Real("A3"), 123);
  EXPECT_EQ(r->Real("A4"), 1234);
  EXPECT_EQ(r->Real("A5"), 12345);
  EXPECT_EQ(r->Real("A6"), 123456);
}

// The exports receive an address as an ordinary number and read or write the variable's own
// storage. The stores are therefore checked on I% and X themselves, not on the result R.
TEST(ExternalDll, ReachesTextsAndVariablesThroughTheirAddresses) {
  auto r = test::Run_Program("DIM T$, N, C, I%, R, X : " + Load_Line() +
                             "T$ = \"Hello\"\n"
                             "N = DLL_CALL1(\"Text_Length\", ADR(T$))\n"
                             "C = DLL_CALL2(\"Text_Char\", ADR(T$), 1)\n"
                             "I% = 0\n"
                             "R = DLL_CALL2(\"Store_Integer\", ADR(I%), 77)\n"
                             "X = 0\n"
                             "R = DLL_CALL3(\"Store_Real\", ADR(X), 1, 4)\n");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Real("N"), 5);
  // Index 1 gives the second letter of "Hello", so Text_Char counts from 0.
  EXPECT_EQ(r->Real("C"), 'e');
  EXPECT_EQ(r->Integer("I%"), 77);
  // The arguments 1 and 4 arrive as 0.25, a value that binary floating point holds exactly, so a
  // plain comparison is enough.
  EXPECT_EQ(r->Real("X"), 0.25);
}

TEST(ExternalDll, ReportsTheErrorsInTheirOrder) {
  const std::string dll = Load_Line();
  test::Expect_Errors({
      {"DLL_OFF", 137, "1"},
      {dll + "DLL_OFF\nDLL_OFF", 137, "3"},
      {dll + dll, 138, "2"},
      // Already loaded comes before the name's evaluation.
      {dll + "DLL_ON 1+", 138, "2"},
      {"DLL_ON 1+", 52, "1"},
      {"DLL_ON \"no_such_library_anywhere.dll\"", 136, "1"},
      {"DLL_ON \"/nonexistent/dir/x.dll\"", 136, "1"},
      {"DLL_ON \"\"", 136, "1"},
      {"DLL_ON \"" + test::Lib_Dir() + "\"", 136, "1"},
  });

  // These failures happen inside an expression and share the number 29, so only the detail in the
  // composed message tells them apart.
  struct Failure {
    std::string program;
    const char* detail;
  };
  const Failure failures[] = {
      {"X = DLL_CALL0(\"Digits0\")", "No DLL loaded"},
      {dll + "X = DLL_CALL0(\"NoSuchExport\")", "Error in function"},
      // Export names are exact: letter case counts.
      {dll + "X = DLL_CALL2(\"digits2\", 1, 2)", "Error in function"},
      {dll + "X = DLL_CALL2(\"DIGITS2\", 1, 2)", "Error in function"},
      // The arguments are whole numbers.
      {dll + "X = DLL_CALL1(\"Digits1\", 2.5)", "Error in function"},
      {dll + "X = DLL_CALL1(\"Digits1\" + CHR$(0), 2)", "Error in function"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.program);
    // The DIM goes in front without a line feed, because X must exist before the assignment that
    // uses it.
    auto r = test::Run_Program("DIM X : " + f.program);
    EXPECT_EQ(r->Error(), 29);
    EXPECT_THAT(r->In().err.Last_Composed, HasSubstr(f.detail));
  }
}

TEST(ExternalDll, FindsTheSharedObjectForAWindowsName) {
  // Beside the name given: x.dll is libx.so in the same directory.
  auto beside = test::Run_Program("DIM A : DLL_ON \"" + test::Lib_Dir() + "/vel_dll_fixture.dll\"\nA = DLL_CALL0(\"Digits0\")");
  EXPECT_EQ(beside->Error(), 0) << beside->In().err.Last_Composed;
  // The value 7 shows that the library found is the fixture and can be called, which the absence
  // of an error alone would not.
  EXPECT_EQ(beside->Real("A"), 7);
  // A bare name, in any letter case, is found in the lib/ directory beside the executable's bin/.
  auto bare = test::Run_Program("DIM A : DLL_ON \"Vel_Dll_Fixture.DLL\"\nA = DLL_CALL0(\"Digits0\")");
  EXPECT_EQ(bare->Error(), 0) << bare->In().err.Last_Composed;
  EXPECT_EQ(bare->Real("A"), 7);
}

TEST(ExternalDll, ListsTheCandidatesOfANameInOrder) {
  // A plain name is tried in the current directory, then without a directory, then in the given
  // lib directory, where the .so names come before the .dll name.
  EXPECT_EQ(Library_Candidates("navlet.dll", "/opt/v/lib"),
            (std::vector<std::string>{"./navlet.dll", "./libnavlet.so", "./navlet.so", "navlet.dll", "libnavlet.so",
                                      "navlet.so", "/opt/v/lib/libnavlet.so", "/opt/v/lib/navlet.so",
                                      "/opt/v/lib/navlet.dll"}));
  // A name with capitals is tried as written first and then in lower case, while the directory
  // part stays as it is. An empty lib directory adds no candidates.
  EXPECT_EQ(Library_Candidates("/x/My.DLL", ""),
            (std::vector<std::string>{"/x/My.DLL", "/x/libMy.so", "/x/My.so", "/x/my.dll", "/x/libmy.so", "/x/my.so"}));
  // A name that does not end in .dll gets no lib prefix and no .so ending.
  EXPECT_EQ(Library_Candidates("libm.so.6", ""), (std::vector<std::string>{"./libm.so.6", "libm.so.6"}));
}

// The END before TRAP keeps a call that wrongly returned from reaching the handler, so N can be 29
// only if the fault was raised as an error. The later call with 4 and 2 needs the DLL to be still
// loaded and must give 42.
TEST(ExternalDll, ReportsAFaultingExportAndKeepsWorking) {
  auto r = test::Run_Program("DIM X, N, A : LABEL TRAP : " + Load_Line() +
                             "ON_ERROR_GOTO TRAP\n"
                             "X = DLL_CALL0(\"Crash\")\n"
                             "END\n"
                             "TRAP:\n"
                             "N = ERROR_NUMBER\n"
                             "A = DLL_CALL2(\"Digits2\", 4, 2)\n");
  EXPECT_EQ(r->Real("N"), 29);
  EXPECT_EQ(r->Real("A"), 42);
  EXPECT_THAT(r->In().err.Message_Erreur, HasSubstr("Access violation in DLL function"));
}

// The same ProgramRun is used throughout, so the interpreter is kept between runs. DLL_OFF failing
// with 137 shows that the earlier DLL is gone, both after a run that reached its last line and
// after one ended by TERMINATE.
TEST(ExternalDll, ReleasesTheDllWhenTheNextRunStarts) {
  test::ProgramRun r;
  r.Run(Load_Line());
  EXPECT_EQ(r.Error(), 0);
  r.Run("DLL_OFF");
  EXPECT_EQ(r.Error(), 137);
  r.Run(Load_Line() + "TERMINATE");
  r.Run("DLL_OFF");
  EXPECT_EQ(r.Error(), 137);
}

}  // namespace
}  // namespace vel
