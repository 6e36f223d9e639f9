// The program harness.
#include "tests/support/harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/pipeline.h"
#include "host/source_text.h"

namespace vel::test {

// Runs program text on an interpreter of its own and reads the outcome from what the run leaves
// behind: the error record, the boxes and the variables. The desktop is made before the
// interpreter, which takes a reference to it. Call Run before any of the readers.
ProgramRun::ProgramRun()
    : desk_(std::make_unique<RecordingDesktop>()), in_(std::make_unique<Interpreter>(*desk_)) {
  in_->host.Mode_Autonome = true;
}

ProgramRun& ProgramRun::Run(std::string_view program) {
  in_->host.Source = Split_Lines(program);
  Lance_Programme(*in_);
  return *this;
}

// Terminate_Status stays at -1 until termination is requested, so a box shown by a run that went
// on gives "" here.
std::string ProgramRun::Message() const {
  return desk_->Boxes.empty() || desk_->Terminate_Status < 0 ? std::string() : desk_->Boxes.back().Text;
}

// Names are looked up in upper case, so a test may write "total" for TOTAL.
double ProgramRun::Real(std::string_view name) { return in_->vars.Read_Real(Upper(name)); }
int32_t ProgramRun::Integer(std::string_view name) { return in_->vars.Read_Integer(Upper(name)); }
std::string ProgramRun::Str(std::string_view name) { return in_->vars.Read_Text(Upper(name)); }

std::unique_ptr<ProgramRun> Run_Program(std::string_view program) {
  auto r = std::make_unique<ProgramRun>();
  r->Run(program);
  return r;
}

std::string Scratch_Path(std::string_view name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string tag = test ? std::string(test->test_suite_name()) + "." + test->name() : "none";
  // Parameterised tests have '/' in their names, which would turn the file name into a path
  // through directories.
  for (char& ch : tag)
    if (ch == '/') ch = '_';
  return ::testing::TempDir() + std::to_string(::getpid()) + "-" + tag + "-" + std::string(name);
}

void Expect_Errors(std::initializer_list<ErrorCase> cases) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.program);
    auto r = Run_Program(c.program);
    EXPECT_EQ(r->Error(), c.error) << r->In().err.Last_Composed;
    EXPECT_EQ(r->In().err.Last_Line, c.line);
  }
}

}  // namespace vel::test
