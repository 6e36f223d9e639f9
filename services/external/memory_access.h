// Reading and writing single bytes of the interpreter's own memory at addresses a program
// hands over, refusing addresses that are not mapped readable or writable instead of faulting.
#pragma once

#include <cstdint>

namespace vel {

// False when the byte at `address` cannot be read.
bool Peek_Byte(uintptr_t address, uint8_t& value);
// False when the byte at `address` cannot be written (unmapped or read-only).
bool Poke_Byte(uintptr_t address, uint8_t value);

}  // namespace vel
