// The interpreter as a command-line program: its options, and termination signals that end a
// program which never lets messages run, leaving its trace file complete.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_process.h"

namespace vel::e2e {
namespace {

constexpr int Bound_Ms = 10000;

TEST(CommandLine, HelpVersionAndTheEndOfOptions) {
  const Outcome help = Run_To_End({Bin("veltriane"), "--help"}, {});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: veltriane", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");

  const Outcome version = Run_To_End({Bin("veltriane"), "--version"}, {});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("veltriane ", 0), 0u) << version.out;

  const Outcome bad = Run_To_End({Bin("veltriane"), "--no-such-option"}, {});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown option \"--no-such-option\""), std::string::npos) << bad.err;
  EXPECT_EQ(bad.out, "");

  // After "--" a program file may be named like an option.
  Scratch scratch;
  scratch.Write("--help", "PRINT \"ran --help\"\n");
  const Outcome named = Run_To_End({Bin("veltriane"), "--", scratch.Dir() + "/--help"}, {});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, "ran --help\n");

  for (const char* tool : {"veltriane-pack", "veltriane-link"}) {
    const Outcome v = Run_To_End({Bin(tool), "--version"}, {});
    EXPECT_EQ(v.status, 0) << tool;
    EXPECT_EQ(v.out.rfind(std::string(tool) + " ", 0), 0u) << v.out;
  }
  // The packing tool takes a program named like an option after "--".
  const std::string exe = scratch.Dir() + "/packed";
  const Outcome pack = Run_To_End({Bin("veltriane-pack"), "-o", exe, "--", scratch.Dir() + "/--help"}, {});
  EXPECT_EQ(pack.status, 0) << pack.err;
  EXPECT_EQ(Run_To_End({exe}, {}).out, "ran --help\n");
}

std::string Read_File(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct StopCase {
  const char* name;
  const char* loop;  // statements of a loop that lets no messages run, between S: and GOTO S
  int signal;
  int times;         // signals sent one right after the other
};

class Signals : public testing::TestWithParam<StopCase> {};

// The run ends at the next line after the signal, as closing the window does: the trace is
// closed with its last line, and the exit status tells which signal it was.
TEST_P(Signals, EndALoopThatLetsNoMessagesRun) {
  const StopCase& c = GetParam();
  Scratch scratch;
  const std::string trace = scratch.Dir() + "/trace.txt";
  // "running" appears once the trace is on and the loop is about to start.
  const std::string program = "DIM I\nLABEL S\nTRACE_ON \"" + trace + "\"\nPRINT \"running\"\nS:\n" + c.loop +
                              "\nGOTO S\nDATA 1, 2\n";
  Child child({Bin("veltriane"), scratch.Write("loop.bas", program)}, {});
  ASSERT_TRUE(child.Wait_Output("running\n", Bound_Ms));
  for (int k = 0; k < c.times; ++k) ASSERT_EQ(kill(child.Pid(), c.signal), 0);
  ASSERT_TRUE(child.Wait_Exit(Bound_Ms)) << "the program kept running";
  EXPECT_EQ(child.Status(), 128 + c.signal);
  EXPECT_EQ(child.Out(), "running\n");
  EXPECT_EQ(child.Err(), "");
  const std::string t = Read_File(trace);
  EXPECT_NE(t.find("*** TRACE ON ***\n"), std::string::npos);
  const std::string last = "*** TRACE OFF ***\n";
  ASSERT_GE(t.size(), last.size());
  EXPECT_EQ(t.substr(t.size() - last.size()), last);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, Signals,
    testing::Values(StopCase{"GotoOnInterrupt", "I=I+1", SIGINT, 1},
                    StopCase{"GotoOnTerminate", "I=I+1", SIGTERM, 1},
                    StopCase{"RemAndIfThenGoto", "REM nothing\nIF 1=1 THEN GOTO S", SIGINT, 1},
                    StopCase{"DataReads", "READ I\nRESTORE", SIGTERM, 1},
                    StopCase{"ErrorTrap", "ON_ERROR_GOTO S\nRETURN", SIGINT, 1},
                    StopCase{"TwiceInARow", "I=I+1", SIGINT, 2},
                    StopCase{"DuringWait", "WAIT 30000", SIGTERM, 1},
                    StopCase{"DuringPause", "PAUSE 30000", SIGINT, 1}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vel::e2e
