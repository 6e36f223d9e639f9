// The parallel port through the port-access library: PARALLEL_ON, PARALLEL_OUT, PARALLEL_OFF
// and the function PARALLEL_INP.
#include <dlfcn.h>

#include "eval/system_name.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/external/external_state.h"
#include "services/external/function_results.h"
#include "services/external/library_names.h"

namespace vel {

namespace {

// The bound is compared with the unrounded number, so 1000.4 is refused as it stands.
constexpr double Highest_Port = 1000;

// A library that can tell whether it reached the ports exports this; one that answers 0 is
// not ready (it lacks the privilege to reach them).
using Ready_Fn = int32_t (*)();
constexpr const char* Ready_Export = "Port_Access_Open";

// A non-null Port_Library is the mark that the port is on, tested by the other statements and by
// Parallel_Inp. The state is written only after every check has passed, so a failed start leaves
// the port off and can be tried again.
void Instruction_PARALLEL_ON(Interpreter& in) {
  ExternalState& x = External(in);
  if (x.Port_Library) Erreur_Execution(in, Err::Parallel_Port_Already_On);
  void* lib = Load_Library(x.Port_Library_Name);
  auto out32 = lib ? reinterpret_cast<Out32_Fn>(dlsym(lib, "Out32")) : nullptr;
  auto inp32 = lib ? reinterpret_cast<Inp32_Fn>(dlsym(lib, "Inp32")) : nullptr;
  // This export is optional: a library without it is accepted as long as Out32 and Inp32 are
  // found.
  auto ready = lib ? reinterpret_cast<Ready_Fn>(dlsym(lib, Ready_Export)) : nullptr;
  if (!out32 || !inp32 || (ready && ready() == 0)) {
    // Closed before the error is raised, because only this local holds the handle.
    if (lib) dlclose(lib);
    Erreur_Execution(in, Err::Port_Library_Not_Ready);
  }
  // Set together, so a non-null handle implies that both function pointers can be called without a
  // test.
  x.Port_Library = lib;
  x.Out32 = out32;
  x.Inp32 = inp32;
}

void Instruction_PARALLEL_OUT(Interpreter& in) {
  ExternalState& x = External(in);
  if (!x.Port_Library) Erreur_Execution(in, Err::Parallel_Port_Not_On);
  // The port is checked before the value is evaluated: port 2000 with value 300 reports the port,
  // not the value.
  const double port = Number_Argument(in, in.run.Parametre[1]);
  if (port < 0 || port > Highest_Port) Erreur_Execution(in, Err::Port_Number_Out_Of_Range);
  const double value = Number_Argument(in, in.run.Parametre[2]);
  if (value < 0 || value > 255) Erreur_Execution(in, Err::Value_0_To_255);
  x.Out32(Round_To_Int32(port), Round_To_Int32(value));
}

void Instruction_PARALLEL_OFF(Interpreter& in) {
  ExternalState& x = External(in);
  if (!x.Port_Library) Erreur_Execution(in, Err::Parallel_Port_Already_Off);
  Release_Port_Library(in);
}

// Failures go back through Fail as a Detail instead of Erreur_Execution. The argument is converted
// first, so a bad one is reported even while the port is off.
bool Parallel_Inp(Interpreter& in, std::span<const Text> a, FunctionResult& out) {
  ExternalState& x = External(in);
  double port = 0;
  if (!external::Real_Arg(in, a[0], port)) return false;
  if (!x.Port_Library) return external::Fail(in, Detail::Parallel_Port_Not_On);
  if (port < 0 || port > Highest_Port) return external::Fail(in, Detail::Port_Number_Out_Of_Range);
  return external::Integer_Result(out, x.Inp32(Round_To_Int32(port)));
}

constexpr Keyword Rows[] = {
    {"PARALLEL_ON", ArgShape::None, Instruction_PARALLEL_ON, {}},
    {"PARALLEL_OUT", ArgShape::P2, Instruction_PARALLEL_OUT, {}},
    {"PARALLEL_OFF", ArgShape::None, Instruction_PARALLEL_OFF, {}},
};

constexpr Builtin Functions[] = {
    {"PARALLEL_INP", "F(N)", Parallel_Inp, external::With_Side_Effects},
};

}  // namespace

// The span views a constant array with static storage, so it stays valid after the return.
std::span<const Keyword> Keywords_Ports() { return Rows; }
std::span<const Builtin> Port_Builtins() { return Functions; }

}  // namespace vel
