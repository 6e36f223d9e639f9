// Running one program both ways, with the fast path and with the reference engine alone, and
// describing everything a user or a test can observe of each run, so the two can be compared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "eval/fast/fast_path.h"
#include "eval/number_format.h"
#include "exec/interpreter.h"
#include "host/pipeline.h"
#include "host/source_text.h"
#include "tests/support/recording_desktop.h"

namespace vel::test {

struct RunSetup {
  bool Fast = true;                       // false: the reference engine only
  bool Check = false;                     // compare every fast answer with the reference's
  fast::Planted_Fault Fault = fast::Planted_Fault::None;
  uint64_t Line_Budget = 200000;          // endless loops end
};

struct RunOutcome {
  std::string Observed;     // output, boxes, error streams, errors, variables
  uint64_t Mismatches = 0;  // check mode: fast answers the reference engine disagreed with
  std::string First_Mismatch;
  uint64_t Fast_Answers = 0;
};

// Runs the program text unattended and stand-alone on a fresh interpreter.
inline RunOutcome Run_One_Way(std::string_view program, const RunSetup& setup) {
  auto desk = std::make_unique<RecordingDesktop>();
  auto in = std::make_unique<Interpreter>(*desk);
  in->fast->Enabled = setup.Fast;
  in->fast->Check = setup.Check;
  in->fast->Fault = setup.Fault;
  in->fast->Abort_On_Mismatch = false;  // differences are counted and compared here
  in->host.Mode_Autonome = true;
  in->host.Source = Split_Lines(program);
  in->Line_Budget = setup.Line_Budget;
  in->random.seed(20260315);  // RND draws the same numbers both ways
  Lance_Programme(*in);

  std::string o;
  o += "output:\n" + desk->Output;
  o += "\nerror stream:\n" + desk->Error_Stream;
  for (const RecordedBox& b : desk->Boxes) o += "\nbox: " + b.Caption + " | " + b.Text;
  for (const std::string& t : desk->Editor_Texts) o += "\neditor: " + t;
  o += "\nerror: " + std::to_string(in->err.Last_Number) + " line " + in->err.Last_Line + " " +
       in->err.Last_Composed;
  o += "\nterminate: " + std::to_string(desk->Terminate_Status);
  o += "\nlines: " + std::to_string(in->Lines_Executed);
  // Every variable left, with its value (arrays by their bounds and first elements).
  for (int32_t e = 1; e <= in->vars.Count(); ++e) {
    const int32_t kind = in->vars.Entry_Kind(e);
    o += "\nvar " + in->vars.Entry_Name(e) + " " + std::to_string(kind) + " ";
    if (kind >= Kind_Integer && kind <= Kind_Real) {
      const StoreValue v = in->vars.Read_Scalar(e);
      o += kind == Kind_Integer ? std::to_string(v.Integer) : kind == Kind_Text ? v.Str : Format_Number(v.Real);
    } else {
      o += std::to_string(in->vars.Bound_1(e)) + "," + std::to_string(in->vars.Bound_2(e));
      for (int32_t i = 0; i <= in->vars.Bound_1(e) && i < 50; ++i) {
        ElementRef r;
        if (!in->vars.Element_At(e, i, 0, r)) break;
        o += " " + (r.Type == Kind_Integer ? std::to_string(*r.Integer)
                    : r.Type == Kind_Real  ? Format_Number(*r.Real)
                                           : std::string(r.Str));
      }
    }
  }
  RunOutcome out;
  out.Observed = std::move(o);
  out.Mismatches = in->fast->Mismatches;
  out.First_Mismatch = in->fast->First_Mismatch;
  out.Fast_Answers = in->fast->Fast_Answers;
  return out;
}

// The first line where two descriptions differ, for a failure message.
inline std::string First_Difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  size_t from = a.rfind('\n', i == 0 ? 0 : i - 1);
  from = from == std::string::npos ? 0 : from + 1;
  return "fast: " + a.substr(from, a.find('\n', i) - from) + "\nreference: " + b.substr(from, b.find('\n', i) - from);
}

}  // namespace vel::test
