// The program harness: runs BASIC text in-process on a fresh interpreter with a recording
// desktop (stand-alone mode) and gives the outcome back to the test.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel::test {

class ProgramRun {
 public:
  ProgramRun();
  // Splits the text into source lines (CR LF, CR or LF) and runs it through Lance_Programme.
  ProgramRun& Run(std::string_view program);

  Interpreter& In() { return *in_; }
  RecordingDesktop& Desk() { return *desk_; }

  // Number of the last error raised (trapped or not), 0 when none.
  int Error() const { return in_->err.Last_Number; }
  // Composed message of the last untrapped error, "" when none.
  std::string Message() const;
  const std::string& Output() const { return desk_->Output; }
  // Values of variables after the run (by name, as a program would read them).
  double Real(std::string_view name);
  int32_t Integer(std::string_view name);
  std::string Str(std::string_view name);

 private:
  std::unique_ptr<RecordingDesktop> desk_;
  std::unique_ptr<Interpreter> in_;
};

// Convenience: run a program and return the harness.
std::unique_ptr<ProgramRun> Run_Program(std::string_view program);

// A file name in the temporary directory that no other test process uses at the same time
// (ctest runs tests in parallel processes): the name, the process id and the running test.
std::string Scratch_Path(std::string_view name);

// A program and the error it must end with: number and source line ("-1" for structure errors).
struct ErrorCase {
  std::string program;
  int error;
  const char* line;
};
// Runs each program on a fresh interpreter and checks its last error and line.
void Expect_Errors(std::initializer_list<ErrorCase> cases);

}  // namespace vel::test
