// FILTER and DIR_DIALOG as property rows, and FILE_NAME$: the dialog shown with its settings,
// the chosen name as program text, "_" when cancelled or when no one is there to answer.
#include "objects/file_dialogs.h"

#include <string>

#include "eval/builtin_args.h"
#include "eval/system_name.h"
#include "exec/interpreter.h"
#include "host/errors.h"
#include "objects/property_runner.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

// Two dialog settings and one built-in function share this kind set, so the settings and the
// function accept the same objects. The rows store a filter or a start directory on the component,
// and File_Name later has that same component ask for a name.
constexpr KindSet Dialog_Kinds{Kind::Open_Dialog, Kind::Save_Dialog};

// The text is converted to a system name first; a zero byte reports the error and the throw leaves
// the statement, so the component keeps its earlier directory.
void Directory(const PropertyCall& c) {
  std::string path;
  if (!System_Name(c.Str(0), path)) {
    Erreur_Plateforme(c.In, "The directory name holds a zero byte");
    throw StatementAbort{};
  }
  Component_Of(c.In, c.Number).Set_Start_Directory(path);
}

constexpr PropertyRow Rows[] = {
    {.Name = "FILTER", .Shape = ArgShape::P2, .Values = {Text_Value}, .Accepts = Dialog_Kinds,
     .Apply = [](const PropertyCall& c) { Component_Of(c.In, c.Number).Set_Filter(c.Str(0)); }},
    {.Name = "DIR_DIALOG", .Shape = ArgShape::P2, .Values = {Text_Value}, .Accepts = Dialog_Kinds,
     .Apply = Directory},
};

constexpr auto Keyword_Rows = Property_Keywords<Rows, Window_Objects>();

bool File_Name(Interpreter& in, std::span<const Text> a, FunctionResult& out) {
  int64_t w = 0;
  if (!builtins::Whole_Arg(in, a[0], w)) return false;
  const ObjectTable& table = Objects_Of(in);
  // Tested on the 64-bit value, before the narrowing below: 4294967297 would otherwise become
  // object 1.
  if (!(w >= 0 && w <= table.Capacity())) return builtins::Fail(in, Detail::Object_Out_Of_Range);
  const int32_t n = static_cast<int32_t>(w);
  if (!table.Is_Live(n)) return builtins::Fail(in, Detail::Object_Missing);
  if (!Dialog_Kinds.Has(table.Kind_Of(n))) return builtins::Fail(in, Detail::Wrong_Object_Kind);
  // Comes after the object checks, so a wrong number fails the same way with nobody present.
  if (in.desktop.Unattended()) return builtins::Text_Result(out, "_");
  std::string path;
  // A cancelled dialog is an ordinary result, not an error.
  if (!Component_Of(in, n).Ask_File_Name(path)) return builtins::Text_Result(out, "_");
  return builtins::Text_Result(out, From_System_Name(path));
}

constexpr Builtin kBuiltins[] = {
    {"FILE_NAME$", "W(N)", File_Name, builtins::With_Side_Effects},
};

}  // namespace

std::span<const Keyword> Keywords_File_Dialogs() { return Keyword_Rows; }
std::span<const Builtin> File_Dialog_Builtins() { return kBuiltins; }

}  // namespace vel
