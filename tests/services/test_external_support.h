// Shared by the external-services tests: where the built libraries are, running a program
// on a harness whose external state a test has prepared, and small file helpers.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "services/external/external_state.h"
#include "tests/support/harness.h"

namespace vel::test {

inline std::string Lib_Dir() { return std::string(VEL_BIN_DIR) + "/../lib"; }
inline std::string Fixture_Dll() { return Lib_Dir() + "/libvel_dll_fixture.so"; }
inline std::string Port_Recorder() { return Lib_Dir() + "/libvel_port_recorder.so"; }

// A harness whose external state `prepare` sets before the program runs.
inline std::unique_ptr<ProgramRun> Run_Prepared(std::string_view program,
                                                const std::function<void(ExternalState&)>& prepare) {
  auto r = std::make_unique<ProgramRun>();
  prepare(External(r->In()));
  r->Run(program);
  return r;
}

inline std::string Read_File(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void Write_File(const std::string& path, const std::string& bytes, bool executable = false) {
  std::ofstream(path, std::ios::binary) << bytes;
  if (executable) chmod(path.c_str(), 0755);
}

inline bool File_Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Waits at most `ms` for `done`.
inline bool Eventually(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

}  // namespace vel::test
