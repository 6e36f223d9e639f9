// The interpreter started from the command line, unattended: where the program comes from,
// what reaches the standard streams, the exit status, and building stand-alone programs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/e2e/e2e_process.h"

namespace vel::e2e {
namespace {

// Runs the interpreter, programs built by the packing tool, and the tools themselves as separate
// processes, and compares exit status and both streams with what is expected. Startup tests write
// their sources into a scratch directory, pack one where needed and run the result with different
// arguments to see which program is chosen. RunEndings feeds a table of small programs to the
// interpreter, one process per row. Each run goes through Run_To_End, so a hanging program fails
// its test instead of blocking the suite.
class Startup : public testing::Test {
 protected:
  // A stand-alone program built from `program` by the packing tool.
  std::string Pack(const std::string& program) {
    const std::string source = scratch.Write("packed.bas", program);
    // The names are fixed, so a second Pack in one test would replace the first program. Source
    // uses another file name and can be combined with it.
    const std::string exe = scratch.Dir() + "/packed";
    const Outcome o = Run_To_End({Bin("veltriane-pack"), source, "-o", exe}, {});
    // A failed packing is recorded but the path is still returned, so the caller's own checks may
    // fail after it.
    EXPECT_EQ(o.status, 0) << o.err;
    return exe;
  }
  std::string Source(const std::string& program) { return scratch.Write("argument.bas", program); }

  Scratch scratch;
};

TEST_F(Startup, StandAloneProgramRuns) {
  const std::string exe = Pack("PRINT \"packed\"\r\nPRINT \"two\"\r\nEND\r\n");
  struct stat st;
  ASSERT_EQ(stat(exe.c_str(), &st), 0);
  // The packed file must be executable for everyone, as the next step starts it directly.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  const Outcome o = Run_To_End({exe}, {});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "packed\ntwo\n");
  EXPECT_EQ(o.err, "");
}

TEST_F(Startup, OneArgumentReplacesTheAppendedProgramAndRunsOnce) {
  const std::string exe = Pack("PRINT \"packed\"\n");
  const Outcome o = Run_To_End({exe, Source("PRINT \"argument\"\n")}, {});
  EXPECT_EQ(o.status, 0);
  // The exact match rules out both a run of the packed program and a second run of the argument.
  EXPECT_EQ(o.out, "argument\n");
}

TEST_F(Startup, TwoArgumentsRunTheAppendedProgram) {
  const std::string exe = Pack("PRINT \"packed\"\n");
  // The first argument names a readable program, so the output shows that the count of arguments
  // decides and not whether the file can be used.
  const Outcome o = Run_To_End({exe, Source("PRINT \"argument\"\n"), "second"}, {});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "packed\n");
}

TEST_F(Startup, UnreadableProgramFileIsReportedAndNothingRuns) {
  const std::string missing = scratch.Dir() + "/missing.bas";
  const Outcome o = Run_To_End({Bin("veltriane"), missing}, {});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Cannot open file \"" + missing + "\": " + std::strerror(ENOENT) + "\n");

  // A directory exists but cannot be read as a file, so this covers a different error from the
  // missing path above.
  const Outcome dir = Run_To_End({Bin("veltriane"), scratch.Dir()}, {});
  EXPECT_EQ(dir.status, 1);
  EXPECT_NE(dir.err.find(std::strerror(EISDIR)), std::string::npos) << dir.err;
}

// One program with its expected ending; out and err are compared whole, so an empty string means
// that the stream must stay silent.
struct EndingCase {
  const char* name;
  std::string program;
  int status;
  std::string out;
  std::string err;
};

class RunEndings : public testing::TestWithParam<EndingCase> {};

// Standard error carries only the program's messages: never the toolkit's diagnostics.
TEST_P(RunEndings, GiveTheirStatusAndStreams) {
  // This fixture does not derive from Startup, so each case makes its own directory.
  Scratch scratch;
  const EndingCase& c = GetParam();
  const Outcome o = Run_To_End({Bin("veltriane"), scratch.Write("p.bas", c.program)}, {});
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunEndings,
    testing::Values(
        EndingCase{"PastTheLastLine", "PRINT \"a\"\n", 0, "a\n", ""},
        EndingCase{"End", "PRINT \"a\"\nEND\nPRINT \"b\"\n", 0, "a\n", ""},
        EndingCase{"Terminate", "PRINT \"a\"\nTERMINATE\nPRINT \"b\"\n", 0, "a\n", ""},
        EndingCase{"EmptyProgram", "", 0, "", ""},
        EndingCase{"UntrappedError", "PRINT \"a\"\nRETURN\nPRINT \"b\"\n", 1, "a\n",
                   "(83) RETURN without GOSUB. Line : 2\n"},
        EndingCase{"StructureError", "PRINT \"a\"\nFOR I=1 TO 2\n", 1, "", "(10) More FOR than NEXT\n"},
        // Sources in UTF-8 and in Windows-1252 read alike; the streams are UTF-8.
        EndingCase{"Utf8Source", "PRINT \"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\"\n", 0, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n", ""},
        EndingCase{"Windows1252Source", "PRINT \"\xE9t\xE9 \x80\"\n", 0, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n", ""}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(Startup, PackRefusesAProgramHoldingTheScramblingKey) {
  // Byte 0x81 (U+0081 in UTF-8) would scramble to the line terminator.
  const std::string source = scratch.Write("key.bas", "PRINT 1\nPRINT \"\xC2\x81\"\n");
  // The directory is new and nothing else writes this name, so a file found here afterwards could
  // only come from the tool.
  const std::string exe = scratch.Dir() + "/refused";
  const Outcome o = Run_To_End({Bin("veltriane-pack"), source, "-o", exe}, {});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("line 2"), std::string::npos) << o.err;
  struct stat st;
  EXPECT_NE(stat(exe.c_str(), &st), 0) << "no output may be left behind";
}

// Bad usage gives status 1 for these tools. The tool name is added to each failure message because
// both share the same checks.
TEST(Tools, HelpAndBadUsage) {
  for (const char* tool : {"veltriane-pack", "veltriane-link"}) {
    const Outcome help = Run_To_End({Bin(tool), "--help"}, {});
    EXPECT_EQ(help.status, 0) << tool;
    EXPECT_NE(help.out.find("Usage: "), std::string::npos) << tool;
    const Outcome bad = Run_To_End({Bin(tool), "--no-such-option"}, {});
    EXPECT_EQ(bad.status, 1) << tool;
    EXPECT_NE(bad.err.find("unknown option"), std::string::npos) << tool;
  }
}

}  // namespace
}  // namespace vel::e2e
