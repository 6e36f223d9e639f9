// Argument reading and results of the external services' built-in functions: the shared
// readers of the built-in functions, and the low 32 bits a DLL argument or port number keeps.
#pragma once

#include <cstdint>

#include "eval/builtin_args.h"

namespace vel::external {

using builtins::Fail;
using builtins::Integer_Result;
using builtins::Real_Arg;
using builtins::Text_Result;
using builtins::Whole_Arg;
using builtins::With_Side_Effects;

// The low 32 bits of a whole number, as signed (a DLL argument, a port number).
inline int32_t Low_32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace vel::external
