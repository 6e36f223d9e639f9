// The parallel port through a port-access library: the recording stand-in for every
// statement and error, and the library the project ships reporting whether it may reach
// the ports (it is never made to write one here).
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/test_external_support.h"

namespace vel {
namespace {

using testing::HasSubstr;

// Drives the parallel port statements against a recording library that takes the place of the real
// port library. The setter returned here is handed to Run_Prepared, which applies it to the
// interpreter's external state so that PARALLEL_ON loads the recorder. Results come from the
// recorder's log, the program's variables and the error state. The last test opens the shipped
// library directly, asks it whether the ports can be reached, and expects PARALLEL_ON to agree.
auto With_Recorder() {
  return [](ExternalState& x) { x.Port_Library_Name = test::Port_Recorder(); };
}

TEST(ExternalPorts, WritesAndReadsPortsThroughTheLibrary) {
  const std::string log = test::Scratch_Path("ports.log");
  // The recorder learns its log path from the environment, so the variable must be set before the
  // run and is removed afterwards to keep later tests from logging.
  setenv("VEL_PORT_LOG", log.c_str(), 1);
  auto r = test::Run_Prepared(
      "DIM X, Y : PARALLEL_ON\n"
      "PARALLEL_OUT 888, 255\n"
      "PARALLEL_OUT 0, 0\n"
      "PARALLEL_OUT 1000, 17.5\n"
      "X = PARALLEL_INP(888)\n"
      "Y = PARALLEL_INP(999.6)\n"
      "PARALLEL_OFF\n",
      With_Recorder());
  unsetenv("VEL_PORT_LOG");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  // The log holds the writes only, in order, and the two PARALLEL_INP calls leave no line. The
  // value 17.5 is rounded to 18, and ports 0 and 1000 are the two ends of the accepted range.
  EXPECT_EQ(test::Read_File(log), "888 255\n0 0\n1000 18\n");
  // The recorder gives back what was last written to a port, so 888 returns 255.
  EXPECT_EQ(r->Real("X"), 255);
  EXPECT_EQ(r->Real("Y"), 18);  // 999.6 rounds to port 1000
  std::remove(log.c_str());
}

TEST(ExternalPorts, ReportsTheErrorsInTheirOrder) {
  struct Case {
    std::string program;
    int error;
  };
  // The order of checks shows in the pairs: port 1001 with a broken value expression gives 120, so
  // the port is checked before the value is evaluated. With a good port, the value must lie
  // between 0 and 255 or the error is 75.
  const Case cases[] = {
      {"PARALLEL_OUT 888, 1", 118},
      {"PARALLEL_OFF", 119},
      {"PARALLEL_ON\nPARALLEL_ON", 115},
      {"PARALLEL_ON\nPARALLEL_OFF\nPARALLEL_OFF", 119},
      {"PARALLEL_ON\nPARALLEL_OUT 1001, 1", 120},
      {"PARALLEL_ON\nPARALLEL_OUT -0.5, 1", 120},
      {"PARALLEL_ON\nPARALLEL_OUT 1+, 1", 29},
      {"PARALLEL_ON\nPARALLEL_OUT 1001, 1+", 120},
      {"PARALLEL_ON\nPARALLEL_OUT 888, 256", 75},
      {"PARALLEL_ON\nPARALLEL_OUT 888, -1", 75},
      {"PARALLEL_ON\nPARALLEL_OUT 888", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(test::Run_Prepared(c.program, With_Recorder())->Error(), c.error);
  }
  // A library that is missing, or lacks an export, is not ready.
  for (std::string name : {std::string("/nonexistent/inpout32.dll"), test::Fixture_Dll()}) {
    auto r = test::Run_Prepared("PARALLEL_ON", [&](ExternalState& x) { x.Port_Library_Name = name; });
    EXPECT_EQ(r->Error(), 116) << name;
  }

  // As a function, PARALLEL_INP reports 29 for each of these failures, so the message detail has
  // to name the cause.
  const std::pair<const char*, const char*> functions[] = {
      {"X = PARALLEL_INP(888)", "Parallel port is not ON"},
      {"PARALLEL_ON\nX = PARALLEL_INP(1001)", "PORT number out of range"},
      {"PARALLEL_ON\nX = PARALLEL_INP(-1)", "PORT number out of range"},
  };
  for (const auto& [program, detail] : functions) {
    SCOPED_TRACE(program);
    auto r = test::Run_Prepared(std::string("DIM X : ") + program, With_Recorder());
    EXPECT_EQ(r->Error(), 29);
    EXPECT_THAT(r->In().err.Last_Composed, HasSubstr(detail));
  }
}

TEST(ExternalPorts, TheNextRunStartsWithThePortOff) {
  test::ProgramRun r;
  // The library name is set on the interpreter before its first run, because PARALLEL_ON looks it
  // up when it executes.
  External(r.In()).Port_Library_Name = test::Port_Recorder();
  r.Run("PARALLEL_ON");
  EXPECT_EQ(r.Error(), 0);
  r.Run("PARALLEL_OFF");
  EXPECT_EQ(r.Error(), 119);
}

TEST(ExternalPorts, TheShippedLibraryIsReadyOnlyWithAccessToThePorts) {
  const std::string shipped = test::Lib_Dir() + "/libinpout32.so";
  // RTLD_NOW resolves the library's symbols at once, so an unresolved one fails here with a
  // dlerror text and not later in a call.
  void* lib = dlopen(shipped.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  EXPECT_NE(dlsym(lib, "Out32"), nullptr);
  EXPECT_NE(dlsym(lib, "Inp32"), nullptr);
  auto open = reinterpret_cast<int32_t (*)()>(dlsym(lib, "Port_Access_Open"));
  ASSERT_NE(open, nullptr);
  // The answer is stored before dlclose, since the function pointer is no longer valid once the
  // library is unloaded.
  const bool ready = open() != 0;
  dlclose(lib);
  // The default name "inpout32.dll" finds the shipped library in the lib/ directory.
  auto r = test::Run_Program("PARALLEL_ON\nPARALLEL_OFF");
  // Both outcomes are accepted, depending on the machine's rights: 0 where the library could open
  // the ports, 116 where it could not.
  EXPECT_EQ(r->Error(), ready ? 0 : 116);
}

}  // namespace
}  // namespace vel
