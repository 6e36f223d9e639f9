// POKE and PEEK: one byte of the interpreter's own memory at an address from ADR or a DLL.
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/external/external_state.h"
#include "services/external/function_results.h"
#include "services/external/memory_access.h"

namespace vel {

namespace {

// Addresses are 32-bit: those the interpreter hands out lie below 2 GiB, and a DLL returns
// at most 32 bits.
constexpr double Highest_Address = 4294967295.0;

void Instruction_POKE(Interpreter& in) {
  const double a = Number_Argument(in, in.run.Parametre[1], Err::Bad_Object_Number_Expression);
  // An address above 32 bits is refused rather than cut to a low address elsewhere.
  if (!(a > 0) || a > Highest_Address) Erreur_Execution(in, Err::Value_1_To_2000);
  const double v = Number_Argument(in, in.run.Parametre[2]);
  if (v < 0 || v > 255) Erreur_Execution(in, Err::Value_0_To_255);
  const uintptr_t address = static_cast<uint32_t>(Round_To_Int32(a));
  if (!Poke_Byte(address, static_cast<uint8_t>(Round_To_Int32(v))))
    Erreur_Execution(in, Err::Value_1_To_2000);
}

bool Peek(Interpreter& in, std::span<const Text> a, FunctionResult& out) {
  int64_t address = 0;
  if (!external::Whole_Arg(in, a[0], address)) return false;
  uint8_t value = 0;
  if (address <= 0 || address > static_cast<int64_t>(Highest_Address) ||
      !Peek_Byte(static_cast<uintptr_t>(address), value))
    return external::Fail(in, Detail::Function_Error);
  return external::Integer_Result(out, value);
}

constexpr Keyword Rows[] = {
    {"POKE", ArgShape::P2, Instruction_POKE, {}},
};

constexpr Builtin Functions[] = {
    {"PEEK", "F(N)", Peek, external::With_Side_Effects},
};

}  // namespace

std::span<const Keyword> Keywords_Memory() { return Rows; }
std::span<const Builtin> Memory_Builtins() { return Functions; }

}  // namespace vel
