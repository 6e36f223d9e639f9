// The user DLL: DLL_ON, DLL_OFF, DLL_PROCEDURE, and the functions DLL_CALL0 to DLL_CALL6
// that call its exports as C functions of 32-bit integers.
#include <dlfcn.h>

#include <array>

#include "eval/system_name.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/external/external_state.h"
#include "services/external/function_results.h"
#include "services/external/guarded_call.h"
#include "services/external/library_names.h"

namespace vel {

namespace {

void Instruction_DLL_ON(Interpreter& in) {
  ExternalState& x = External(in);
  if (x.Dll) Erreur_Execution(in, Err::Dll_Already_Used);
  const Text name = Text_Argument(in, in.run.Parametre[1]);
  std::string file;
  void* handle = System_Name(name, file) ? Load_Library(file) : nullptr;
  if (!handle) Erreur_Execution(in, Err::Cannot_Load_Dll);
  x.Dll = handle;
}

void Instruction_DLL_OFF(Interpreter& in) {
  ExternalState& x = External(in);
  if (!x.Dll) Erreur_Execution(in, Err::No_Dll_In_Use);
  dlclose(x.Dll);
  x.Dll = nullptr;
}

// Accepted and ignored: the text is not evaluated.
void Instruction_DLL_PROCEDURE(Interpreter&) {}

// DLL_CALLn(name, a1..an): the export named exactly so (letter case counts), called with the
// arguments in order; its value is the 32-bit result.
template <int N>
bool Dll_Call(Interpreter& in, std::span<const Text> a, FunctionResult& out) {
  ExternalState& x = External(in);
  if (!x.Dll) return external::Fail(in, Detail::No_Dll_Loaded);
  std::array<int32_t, 6> args{};
  for (int k = 0; k < N; ++k) {
    int64_t v = 0;
    if (!external::Whole_Arg(in, a[static_cast<size_t>(k + 1)], v)) return false;
    args[static_cast<size_t>(k)] = external::Low_32(v);
  }
  // A name with a zero byte names no export.
  std::string name;
  void* fn = System_Name(a[0], name) ? dlsym(x.Dll, name.c_str()) : nullptr;
  if (!fn) return external::Fail(in, Detail::Function_Error);
  int32_t result = 0;
  if (!Guarded_Call(fn, std::span<const int32_t>(args.data(), N), result))
    return external::Fail(in, Detail::Dll_Function_Fault);
  return external::Integer_Result(out, result);
}

constexpr Keyword Rows[] = {
    {"DLL_ON", ArgShape::A1, Instruction_DLL_ON, {}},
    {"DLL_OFF", ArgShape::None, Instruction_DLL_OFF, {}},
    {"DLL_PROCEDURE", ArgShape::A1U, Instruction_DLL_PROCEDURE, {}},
};

using external::With_Side_Effects;
constexpr Builtin Functions[] = {
    {"DLL_CALL0", "F(T)", Dll_Call<0>, With_Side_Effects},
    {"DLL_CALL1", "F(T,N)", Dll_Call<1>, With_Side_Effects},
    {"DLL_CALL2", "F(T,N,N)", Dll_Call<2>, With_Side_Effects},
    {"DLL_CALL3", "F(T,N,N,N)", Dll_Call<3>, With_Side_Effects},
    {"DLL_CALL4", "F(T,N,N,N,N)", Dll_Call<4>, With_Side_Effects},
    {"DLL_CALL5", "F(T,N,N,N,N,N)", Dll_Call<5>, With_Side_Effects},
    {"DLL_CALL6", "F(T,N,N,N,N,N,N)", Dll_Call<6>, With_Side_Effects},
};

}  // namespace

std::span<const Keyword> Keywords_Dll() { return Rows; }
std::span<const Builtin> Dll_Builtins() { return Functions; }

}  // namespace vel
