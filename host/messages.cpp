// The two message tables of numbered errors, English and French, as Windows-1252 bytes,
// generated from host/error_list.h; lookup by number.
#include <algorithm>
#include <iterator>

#include "host/errors.h"

namespace vel {

namespace {

// Builds three constant tables by including one list under a different macro each time, then
// answers lookups from them. Numbered messages are found by binary search, so the row order is
// checked at compile time; prompts are indexed directly by their enumerator.
constexpr ErrorRow Runtime_Rows[] = {
#define VEL_RUNTIME_ERROR(name, number, english, french) {number, #name, english, french},
#include "host/error_list.h"
};

constexpr ErrorRow Structure_Rows[] = {
#define VEL_STRUCTURE_ERROR(name, number, english, french) {number, #name, english, french},
#include "host/error_list.h"
};

struct Prompt_Row {
  const char* English;
  const char* French;
};

constexpr Prompt_Row Prompt_Rows[] = {
#define VEL_ERROR_PROMPT(name, english, french) {english, french},
#include "host/error_list.h"
};

// The lookup below relies on the order of the rows.
template <size_t N>
constexpr bool Increasing(const ErrorRow (&rows)[N]) {
  // The comparison is strict, so a repeated number fails the build as well.
  for (size_t k = 1; k < N; ++k)
    if (rows[k - 1].Number >= rows[k].Number) return false;
  return true;
}
static_assert(Increasing(Runtime_Rows) && Increasing(Structure_Rows),
              "host/error_list.h: rows must be in increasing order of number within each table");

template <size_t N>
Text Look_Up(const ErrorRow (&rows)[N], int32_t n, Language lang) {
  const auto* row = std::lower_bound(std::begin(rows), std::end(rows), n,
                                     [](const ErrorRow& r, int32_t k) { return r.Number < k; });
  // lower_bound stops at the first number not below n, so a gap lands on a later row: with rows 5
  // and 7, searching 6 stops at 7 and yields an empty text.
  if (row == std::end(rows) || row->Number != n) return {};
  return lang == Language::French ? row->French : row->English;
}

}  // namespace

std::span<const ErrorRow> Runtime_Error_Rows() { return Runtime_Rows; }
std::span<const ErrorRow> Structure_Error_Rows() { return Structure_Rows; }

Text Runtime_Message(int32_t n, Language lang) { return Look_Up(Runtime_Rows, n, lang); }
Text Structure_Message(int32_t n, Language lang) { return Look_Up(Structure_Rows, n, lang); }

Text Prompt_Text(ErrPrompt p, Language lang) {
  // Enumerators and rows expand from the same entries in the same order, so the value is the
  // index.
  const Prompt_Row& row = Prompt_Rows[static_cast<size_t>(p)];
  return lang == Language::French ? row.French : row.English;
}

}  // namespace vel
