// PRINT_TARGET_IS and INPUT_SOURCE_IS, and PRINT's output on the objects that can be a print
// target: text boxes and lists take the text, forms and pictures draw it, 3D scenes show it.
#include "objects/print_targets.h"

#include "eval/number_format.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"
#include "scene3d/scene3d.h"

namespace vel {
namespace {

constexpr KindSet Print_Kinds{Kind::Scene3D, Kind::Edit, Kind::Memo, Kind::Combo, Kind::Form, Kind::List, Kind::Picture};
constexpr KindSet Input_Kinds{Kind::Edit, Kind::Combo, Kind::Form};

// PRINT_TARGET_IS n: 0 keeps the print position; another target starts at 0,0.
void Instruction_PRINT_TARGET_IS(Interpreter& in) {
  const ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], table);
  Require_Live(in, table, n);
  if (n == 0) {
    in.targets.Print = 0;
    in.targets.Print_Kind = Targets{}.Print_Kind;
    return;
  }
  const Kind k = table.Kind_Of(n);
  if (!Print_Kinds.Has(k)) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  in.targets.Print = n;
  in.targets.Print_Kind = Code_Of(k);
  in.print.X = 0;
  in.print.Y = 0;
}

// INPUT_SOURCE_IS n: FORM0, an EDIT, a COMBO or a FORM.
void Instruction_INPUT_SOURCE_IS(Interpreter& in) {
  const ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], table);
  Require_Live(in, table, n);
  const Kind k = table.Kind_Of(n);
  if (n != 0 && !Input_Kinds.Has(k)) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  in.targets.Input = n;
  in.targets.Input_Kind = n == 0 ? Targets{}.Input_Kind : Code_Of(k);
}

constexpr Keyword Rows[] = {
    {"PRINT_TARGET_IS", ArgShape::A1, Instruction_PRINT_TARGET_IS, {}},
    {"INPUT_SOURCE_IS", ArgShape::A1, Instruction_INPUT_SOURCE_IS, {}},
};

}  // namespace

bool Print_On_Object(Interpreter& in, std::string_view text, bool stay) {
  const int32_t n = in.targets.Print;
  const ObjectTable& table = Objects_Of(in);
  if (!table.Is_Live(n)) return false;
  Component& c = Component_Of(in, n);
  const std::string s(text);
  switch (table.Kind_Of(n)) {
    case Kind::Edit: c.Set_Text(s); return false;
    case Kind::Memo:
    case Kind::Combo:
    case Kind::List: c.Add_Item(s); return false;
    case Kind::Form:
    case Kind::Picture:
      Let_Messages_Run_Soon(in);
      // The object may have gone while messages ran.
      if (!Objects_Of(in).Is_Live(n)) return true;
      Component_Of(in, n).Draw_Text(Round_To_Int32(in.print.X), Round_To_Int32(in.print.Y), s, !stay);
      return true;
    case Kind::Scene3D:
      // A black text over the view of the 3D target's scene (which need not be the print
      // target); the line moves down whatever `stay` says and print x stays. Without a 3D
      // target there is no scene to hold the text: nothing is placed, the line still moves.
      Print_On_Scene3D(in, in.print.X, in.print.Y, s);
      in.print.Y += PrintState::Line_Step;
      return false;
    default:
      return false;
  }
}

std::span<const Keyword> Keywords_Print_Targets() { return Rows; }

}  // namespace vel
