// Calling code outside the interpreter (a user DLL's export) so that a fault inside it is
// reported instead of ending the process.
#pragma once

#include <cstdint>
#include <span>

namespace vel {

// Calls `fn` as a C function of args.size() (0 to 6) int32_t arguments returning int32_t.
// False when the call faulted (invalid memory access, bus error, illegal instruction,
// arithmetic fault): the function was abandoned where it faulted, and whatever it had
// changed stays changed.
bool Guarded_Call(void* fn, std::span<const int32_t> args, int32_t& result);

}  // namespace vel
