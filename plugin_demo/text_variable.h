// A text variable as the plug-in reads one: a pointer-sized cell, at an address that fits a
// 32-bit integer, holding the address of NUL-terminated Windows-1252 characters.
#pragma once

#include <cstdint>
#include <string>

namespace tolvik {

class Text_Variable {
 public:
  explicit Text_Variable(std::string bytes);
  ~Text_Variable();
  Text_Variable(const Text_Variable&) = delete;
  Text_Variable& operator=(const Text_Variable&) = delete;

  // The cell's address as a 32-bit integer, or 0 when no low memory could be had for it.
  std::int32_t Address() const;

 private:
  std::string bytes_;
  char** cell_ = nullptr;
};

}  // namespace tolvik
