// The language as the interpreter registers it: every statement keyword of every subsystem,
// every built-in function and every system value, with the shape of its arguments.
#pragma once

#include <string>
#include <vector>

namespace vel::reference {

enum class ItemKind { Statement, Function, System_Value };

struct LanguageItem {
  ItemKind Kind = ItemKind::Statement;
  std::string Name;     // upper case, as a program writes it
  std::string Family;   // the subsystem that registers it
  std::string Shape;    // statements: the argument shape ("A1", "P3"...); functions: the
                        // patterns it is called by ("W(T,N)", several joined by " or ");
                        // system values: "text" or "number"
  std::string Alias_Of; // statements only: the keyword it stands for, if any
};

// Walks the subsystem registry and the system entry table, in registry order.
std::vector<LanguageItem> Registered_Items();

// The text and the kind of a numbered error, looked up in the error tables. Structure errors
// are asked for with structure = true.
struct ErrorText {
  bool Found = false;
  std::string English;  // UTF-8
};
ErrorText Lookup_Error(int number, bool structure);

}  // namespace vel::reference
