// The one runner of property statements, and the adapter that turns a table of property rows
// into keyword rows of the dispatcher.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "exec/keywords.h"
#include "objects/object_directory.h"
#include "objects/property_rows.h"

namespace vel {

// Runs `row` on the arguments the dispatcher left in Parametre[1..]: the object number, then
// the value arguments. Checks, in the row's order, the object number (46, 47), each value
// left to right (29 or 52, then its range), the object's existence (51) and its kind (50; a
// silent kind ends the statement quietly), then calls the row's apply function. A failed
// check raises its error before anything is applied.
void Run_Property(Interpreter& in, const PropertyRow& row, const ObjectDirectory& objects);

// The statement function of row I of a table: each row gets its own, so the dispatcher calls
// the runner with no lookup.
template <const auto& Rows, size_t I, ObjectsFn Objects>
void Property_Statement(Interpreter& in) {
  Run_Property(in, Rows[I], Objects(in));
}

namespace detail {
template <const auto& Rows, ObjectsFn Objects, size_t... I>
constexpr auto Property_Keywords(std::index_sequence<I...>) {
  static_assert((Well_Formed(Rows[I]) && ...), "a property row is not well formed");
  return std::array<Keyword, sizeof...(I)>{
      Keyword{Rows[I].Name, Rows[I].Shape, &Property_Statement<Rows, I, Objects>, {}}...};
}
}  // namespace detail

// The keyword rows of a constexpr table of property rows, in the table's order, each with the
// row's keyword and shape; `Objects` gives the runner the interpreter's object table. A family
// of property statements lists its rows and returns these keywords to the registry:
//
//   constexpr PropertyRow Rows[] = {...};
//   constexpr auto Keyword_Rows = Property_Keywords<Rows, Window_Objects>();
//   std::span<const Keyword> Keywords_Visibility() { return Keyword_Rows; }
template <const auto& Rows, ObjectsFn Objects>
constexpr auto Property_Keywords() {
  return detail::Property_Keywords<Rows, Objects>(std::make_index_sequence<std::size(Rows)>{});
}

}  // namespace vel
