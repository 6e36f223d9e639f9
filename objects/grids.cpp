// GRID statements and functions: counts, fixed rows and columns, sizes, colours and cells as
// property rows; row and column deletion and insertion; the grid file written and read.
#include "objects/grids.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "eval/builtin_args.h"
#include "eval/system_name.h"
#include "exec/interpreter.h"
#include "host/errors.h"
#include "objects/property_runner.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

Component& Part(const PropertyCall& c) { return Component_Of(c.In, c.Number); }

constexpr KindSet Grid_Kinds{Kind::Grid};
constexpr ValueArg Above_0_Value{ValueType::Number, Range::Above_0};
constexpr ValueArg From_1_Value{ValueType::Number, Range::From_1};

// The most rows or columns a grid takes, and the most cells a grid file holds: far beyond
// any grid a person reads, and small enough that the widget and the file stay usable.
constexpr int32_t Max_Grid_Count = 1'000'000;
constexpr int64_t Max_File_Cells = 10'000'000;

// A failure with the system's or our own text: the run stops there.
[[noreturn]] void Refuse(Interpreter& in, const std::string& message) {
  Erreur_Plateforme(in, message);
  throw StatementAbort{};
}

void Require_Count(const PropertyCall& c, int32_t count) {
  if (count > Max_Grid_Count) Refuse(c.In, "A GRID has at most " + std::to_string(Max_Grid_Count) + " rows and columns");
}

// Moves the cells of rows (Rows) or columns (!Rows) for deletion and insertion.
template <bool Rows>
struct Axis {
  Component& p;
  int32_t Count() { return Rows ? p.Read_Grid_Rows() : p.Read_Grid_Columns(); }
  int32_t Across() { return Rows ? p.Read_Grid_Columns() : p.Read_Grid_Rows(); }
  void Set_Count(int32_t n) { Rows ? p.Set_Grid_Rows(n) : p.Set_Grid_Columns(n); }
  std::string Read(int32_t k, int32_t j) { return Rows ? p.Read_Cell(k, j) : p.Read_Cell(j, k); }
  void Write(int32_t k, int32_t j, const std::string& t) { Rows ? p.Set_Cell(k, j, t) : p.Set_Cell(j, k, t); }
  // Line k takes the texts of line from.
  void Copy(int32_t k, int32_t from) {
    const int32_t across = Across();
    for (int32_t j = 0; j < across; ++j) Write(k, j, Read(from, j));
  }
};

// GRID_ROW_DELETE, GRID_COLUMN_DELETE: the lines after r move up by one, the count drops.
template <bool Rows>
void Delete_Line(const PropertyCall& c) {
  Axis<Rows> a{Part(c)};
  const int32_t r = c.Int(0), count = a.Count();
  if (r > count) Erreur_Execution(c.In, Err::Value_Above_Object_Size);
  for (int32_t k = r - 1; k < count - 1; ++k) a.Copy(k, k + 1);
  a.Set_Count(count - 1);
}

// GRID_ROW_INSERT, GRID_COLUMN_INSERT: the count grows, the lines from r move down, line r is
// emptied.
template <bool Rows>
void Insert_Line(const PropertyCall& c) {
  Axis<Rows> a{Part(c)};
  const int32_t r = c.Int(0), count = a.Count();
  if (r > count + 1) Erreur_Execution(c.In, Err::Cannot_Insert);
  Require_Count(c, count + 1);
  a.Set_Count(count + 1);
  for (int32_t k = count; k >= r; --k) a.Copy(k, k - 1);
  const int32_t across = a.Across();
  for (int32_t j = 0; j < across; ++j) a.Write(r - 1, j, {});
}

// GRID_ROW_FIXED, GRID_COLUMN_FIXED: at least one line must stay a normal one.
template <bool Rows>
void Fixed(const PropertyCall& c) {
  Component& p = Part(c);
  if (c.Int(0) >= (Rows ? p.Read_Grid_Rows() : p.Read_Grid_Columns())) Erreur_Execution(c.In, Err::Grid_Only_Fixed_Cells);
  Rows ? p.Set_Fixed_Rows(c.Int(0)) : p.Set_Fixed_Columns(c.Int(0));
}

// Plain functions for the rows: the address of a template instance is not a constant
// expression for every compiler in a row's well-formedness check.
void Fixed_Rows(const PropertyCall& c) { Fixed<true>(c); }
void Fixed_Columns(const PropertyCall& c) { Fixed<false>(c); }
void Delete_Row(const PropertyCall& c) { Delete_Line<true>(c); }
void Delete_Column(const PropertyCall& c) { Delete_Line<false>(c); }
void Insert_Row(const PropertyCall& c) { Insert_Line<true>(c); }
void Insert_Column(const PropertyCall& c) { Insert_Line<false>(c); }

std::string System_Path(Interpreter& in, const Text& name) {
  std::string path;
  if (!System_Name(name, path) || path.empty()) Refuse(in, "The file name \"" + name + "\" names no file");
  return path;
}

// GRID_SAVE n, rows, cols, file: the counts and the cells, each line ended by CR LF, written
// to a file beside the target and renamed over it, so a failure leaves the old file whole.
void Save(const PropertyCall& c) {
  Interpreter& in = c.In;
  const int32_t rows = c.Int(0), columns = c.Int(1);
  if (static_cast<int64_t>(rows) * columns > Max_File_Cells)
    Refuse(in, "A grid file holds at most " + std::to_string(Max_File_Cells) + " cells");
  const std::string path = System_Path(in, c.Str(2));
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  Component& p = Part(c);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      out << rows << "\r\n" << columns << "\r\n";
      for (int32_t r = 0; r < rows && out; ++r)
        for (int32_t k = 0; k < columns; ++k) out << p.Read_Cell(r, k) << "\r\n";
      out.flush();
    }
    if (!out) {
      const std::string why = std::strerror(errno);
      std::remove(temporary.c_str());
      Refuse(in, "Cannot write the file \"" + c.Str(2) + "\": " + why);
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temporary.c_str());
    Refuse(in, "Cannot write the file \"" + c.Str(2) + "\": " + why);
  }
}

// A count line: optional blanks, digits, optional blanks.
bool Count_Line(const std::string& line, int64_t& out) {
  size_t i = 0, end = line.size();
  while (i < end && line[i] == ' ') ++i;
  while (end > i && line[end - 1] == ' ') --end;
  if (i == end || end - i > 9) return false;
  out = 0;
  for (; i < end; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    out = out * 10 + (line[i] - '0');
  }
  return true;
}

// GRID_LOAD n, file: the whole file is read and checked before any cell changes; lines end
// with CR LF (a lone LF is taken too); cells past the end of the file get empty texts.
void Load(const PropertyCall& c) {
  Interpreter& in = c.In;
  const Text& name = c.Str(0);
  std::ifstream file(System_Path(in, name), std::ios::binary);
  if (!file) Refuse(in, "Cannot open the file \"" + name + "\": " + std::strerror(errno));
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.find('\0') != std::string::npos) Refuse(in, "The file \"" + name + "\" is not a grid file: it holds zero bytes");
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    size_t stop = end;
    if (stop > at && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes, at, stop - at);
    at = end + 1;
  }
  int64_t rows = 0, columns = 0;
  if (lines.size() < 2 || !Count_Line(lines[0], rows) || !Count_Line(lines[1], columns))
    Refuse(in, "The file \"" + name + "\" is not a grid file: its first two lines are not its row and column counts");
  if (rows * columns > Max_File_Cells)
    Refuse(in, "A grid file holds at most " + std::to_string(Max_File_Cells) + " cells");
  Component& p = Part(c);
  size_t next = 2;
  for (int64_t r = 0; r < rows; ++r)
    for (int64_t k = 0; k < columns; ++k, ++next)
      p.Set_Cell(static_cast<int32_t>(r), static_cast<int32_t>(k), next < lines.size() ? lines[next] : std::string());
}

constexpr PropertyRow One(std::string_view name, ValueArg v, ApplyFn apply) {
  return {.Name = name, .Shape = ArgShape::P2, .Values = {v}, .Accepts = Grid_Kinds, .Apply = apply};
}
constexpr PropertyRow Plain(std::string_view name, ApplyFn apply) {
  return {.Name = name, .Shape = ArgShape::A1, .Accepts = Grid_Kinds, .Apply = apply};
}

constexpr PropertyRow Rows[] = {
    One("GRID_ROW", Above_0_Value,
        [](const PropertyCall& c) {
          Require_Count(c, c.Int(0));
          Part(c).Set_Grid_Rows(c.Int(0));
        }),
    One("GRID_COLUMN", Above_0_Value,
        [](const PropertyCall& c) {
          Require_Count(c, c.Int(0));
          Part(c).Set_Grid_Columns(c.Int(0));
        }),
    One("GRID_ROW_FIXED", Above_0_Value, Fixed_Rows),
    One("GRID_COLUMN_FIXED", Above_0_Value, Fixed_Columns),
    One("GRID_ROW_HEIGHT", Above_0_Value, [](const PropertyCall& c) { Part(c).Set_Default_Row_Height(c.Int(0)); }),
    One("GRID_COLUMN_WIDTH", Above_0_Value,
        [](const PropertyCall& c) { Part(c).Set_Default_Column_Width(c.Int(0)); }),
    {.Name = "GRID_ONE_ROW_HEIGHT", .Shape = ArgShape::P3, .Values = {Above_0_Value, Above_0_Value},
     .Accepts = Grid_Kinds,
     .Apply = [](const PropertyCall& c) { Part(c).Set_Row_Height(c.Int(0) - 1, c.Int(1)); }},
    {.Name = "GRID_ONE_COLUMN_WIDTH", .Shape = ArgShape::P3, .Values = {Above_0_Value, Above_0_Value},
     .Accepts = Grid_Kinds,
     .Apply = [](const PropertyCall& c) { Part(c).Set_Column_Width(c.Int(0) - 1, c.Int(1)); }},
    {.Name = "GRID_FIXED_COLOR", .Shape = ArgShape::P4, .Values = {Colour_Value, Colour_Value, Colour_Value},
     .Accepts = Grid_Kinds,
     .Apply = [](const PropertyCall& c) { Part(c).Set_Fixed_Colour(Rgb(c.Int(0), c.Int(1), c.Int(2))); },
     .Checks = Order::Existence_Then_Values},
    {.Name = "GRID_WRITE", .Shape = ArgShape::P4, .Values = {From_1_Value, From_1_Value, Text_Value},
     .Accepts = Grid_Kinds,
     .Apply = [](const PropertyCall& c) { Part(c).Set_Cell(c.Int(0) - 1, c.Int(1) - 1, c.Str(2)); },
     .Checks = Order::Existence_Then_Values},
    {.Name = "GRID_CLEAR", .Shape = ArgShape::P3, .Values = {From_1_Value, From_1_Value}, .Accepts = Grid_Kinds,
     .Apply = [](const PropertyCall& c) { Part(c).Clear_Cells(c.Int(0), c.Int(1)); },
     .Checks = Order::Existence_Then_Values},
    One("GRID_ROW_DELETE", Above_0_Value, Delete_Row),
    One("GRID_ROW_INSERT", Above_0_Value, Insert_Row),
    One("GRID_COLUMN_DELETE", Above_0_Value, Delete_Column),
    One("GRID_COLUMN_INSERT", Above_0_Value, Insert_Column),
    Plain("GRID_ROW_SIZING_ON", [](const PropertyCall& c) { Part(c).Set_Row_Sizing(true); }),
    Plain("GRID_ROW_SIZING_OFF", [](const PropertyCall& c) { Part(c).Set_Row_Sizing(false); }),
    Plain("GRID_COLUMN_SIZING_ON", [](const PropertyCall& c) { Part(c).Set_Column_Sizing(true); }),
    Plain("GRID_COLUMN_SIZING_OFF", [](const PropertyCall& c) { Part(c).Set_Column_Sizing(false); }),
    {.Name = "GRID_SAVE", .Shape = ArgShape::P4, .Values = {From_1_Value, From_1_Value, Text_Value},
     .Accepts = Grid_Kinds, .Apply = Save, .Checks = Order::Existence_Then_Values},
    One("GRID_LOAD", Text_Value, Load),
};

constexpr auto Keyword_Rows = Property_Keywords<Rows, Window_Objects>();

// ---- Query functions ----

using builtins::Fail;
using builtins::Integer_Result;
using Args = std::span<const Text>;

bool Check_Grid(Interpreter& in, double x, int32_t& n) {
  const ObjectTable& table = Objects_Of(in);
  if (!(x >= 0 && x <= table.Capacity())) return Fail(in, Detail::Object_Out_Of_Range);
  n = Round_To_Int32(x);
  if (!table.Is_Live(n)) return Fail(in, Detail::Object_Missing);
  if (table.Kind_Of(n) != Kind::Grid) return Fail(in, Detail::Wrong_Object_Kind);
  return true;
}

// GRID_READ$(n, r, c): cells outside the counts read as they were written.
bool Grid_Read(Interpreter& in, Args a, FunctionResult& out) {
  int64_t w = 0, r = 0, k = 0;
  int32_t n = 0;
  if (!builtins::Whole_Arg(in, a[0], w) || !Check_Grid(in, static_cast<double>(w), n)) return false;
  if (!builtins::Whole_Arg(in, a[1], r) || !builtins::Whole_Arg(in, a[2], k)) return false;
  if (r < 0 || k < 0) return Fail(in, builtins::Negative);
  if (r == 0 || k == 0 || r > INT32_MAX || k > INT32_MAX) return builtins::Text_Result(out, {});
  return builtins::Text_Result(out, Component_Of(in, n).Read_Cell(static_cast<int32_t>(r - 1), static_cast<int32_t>(k - 1)));
}

// GRID_X_TO_COLUMN, GRID_Y_TO_ROW: 0 outside every cell.
template <bool Column>
bool Pixel_To_Line(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0, p = 0;
  int32_t n = 0;
  if (!builtins::Real_Arg(in, a[0], x) || !Check_Grid(in, x, n)) return false;
  if (!builtins::Real_Arg(in, a[1], p)) return false;
  if (p < 0) return Fail(in, builtins::Negative);
  const int32_t at = Round_To_Int32(p);
  Component& part = Component_Of(in, n);
  return Integer_Result(out, (Column ? part.Column_At(at) : part.Row_At(at)) + 1);
}

constexpr Builtin kBuiltins[] = {
    {"GRID_READ$", "W(N,N,N)", Grid_Read, builtins::With_Side_Effects},
    {"GRID_X_TO_COLUMN", "F(N,N)", Pixel_To_Line<true>, builtins::With_Side_Effects},
    {"GRID_Y_TO_ROW", "F(N,N)", Pixel_To_Line<false>, builtins::With_Side_Effects},
};

}  // namespace

std::span<const Keyword> Keywords_Grids() { return Keyword_Rows; }
std::span<const Builtin> Grid_Builtins() { return kBuiltins; }

}  // namespace vel
