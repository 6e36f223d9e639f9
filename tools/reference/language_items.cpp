// The language as the interpreter registers it, read from the subsystem registry, the built-in
// rows and the system entry table, so that the reference follows the tables.
#include "tools/reference/language_items.h"

#include <map>

#include "eval/code_page.h"
#include "eval/function_rules.h"
#include "eval/system_entries.h"
#include "exec/subsystem.h"
#include "host/errors.h"

namespace vel::reference {

namespace {

std::string Shape_Name(ArgShape s) {
  switch (s) {
    case ArgShape::None: return "None";
    case ArgShape::A1: return "A1";
    case ArgShape::A1U: return "A1U";
    case ArgShape::Raw_Upper: return "Raw_Upper";
    case ArgShape::P2: return "P2";
    case ArgShape::P3: return "P3";
    case ArgShape::P4: return "P4";
    case ArgShape::P5: return "P5";
    case ArgShape::Condition: return "Condition";
    case ArgShape::If_Form: return "If_Form";
    case ArgShape::For_Form: return "For_Form";
    case ArgShape::Skip_Args: return "Skip_Args";
    case ArgShape::Skip_None: return "Skip_None";
  }
  return "?";
}

}  // namespace

std::vector<LanguageItem> Registered_Items() {
  std::vector<LanguageItem> items;
  // A function name reached by two rules is one item with both patterns; a keyword with two
  // forms (PRINT alone and PRINT with items) is one item with both shapes.
  std::map<std::string, size_t> functions, statements;
  for (const Subsystem& s : Subsystems()) {
    if (s.Keywords)
      for (const Keyword& k : s.Keywords()) {
        const std::string shape = Shape_Name(k.Shape);
        auto [it, added] = statements.emplace(std::string(k.Name), items.size());
        if (added)
          items.push_back({ItemKind::Statement, std::string(k.Name), std::string(s.Name), shape, std::string(k.Alias_Of)});
        else
          items[it->second].Shape += " or " + shape;
      }
    if (s.Builtins)
      for (const Builtin& b : s.Builtins()) {
        const FunctionRule* rule = Find_Function_Rule(b.Rule);
        const std::string pattern = rule ? std::string(rule->Pattern) : "?";
        auto [it, added] = functions.emplace(std::string(b.Name), items.size());
        if (added) {
          items.push_back({ItemKind::Function, std::string(b.Name), std::string(s.Name), pattern, {}});
        } else if (items[it->second].Shape.find(pattern) == std::string::npos) {
          items[it->second].Shape += " or " + pattern;
        }
      }
  }
  for (const SystemEntry& e : System_Entries())
    items.push_back({ItemKind::System_Value, std::string(e.Name), "system values",
                     e.Kind == SystemKind::Text ? "text" : "number", {}});
  return items;
}

ErrorText Lookup_Error(int number, bool structure) {
  for (const ErrorRow& row : structure ? Structure_Error_Rows() : Runtime_Error_Rows())
    if (row.Number == number) return {true, To_Utf8(row.English)};
  return {};
}

}  // namespace vel::reference
