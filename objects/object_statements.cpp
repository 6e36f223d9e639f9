// The statements of the object table: the creation statements of every kind, PARENT, DELETE
// with its cascade, COMMAND_TARGET_IS, and the table's steps at run start.
#include <cmath>

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "objects/kind_defaults.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"

namespace vel {

ObjectTable& Objects_Of(Interpreter& in) { return *in.objects; }
const ObjectTable& Objects_Of(const Interpreter& in) { return *in.objects; }
const ObjectDirectory& Window_Objects(Interpreter& in) { return *in.objects; }

Component& Component_Of(Interpreter& in, int32_t n) {
  return n == 0 ? in.components.Main_Form() : in.objects->Part_Of(n);
}

int32_t Object_Of_Component(const Interpreter& in, const Component* part) {
  return in.objects->Lookup(part, &in.components.Main_Form());
}

namespace {

// Deleted widgets may still be delivering the event whose label runs the queue; elsewhere
// their remains are freed at once, so a loop that creates and deletes objects stays flat.
void Collect_If_Safe(Interpreter& in) {
  if (!in.events.Execution_File) in.components.Collect_Deleted();
}

// A target that names an object being deleted goes back to its run-start value.
void Reset_Targets_Naming(Interpreter& in, int32_t n) {
  Targets& t = in.targets;
  const Targets start{};
  if (t.Command == n) t.Command = start.Command;
  if (t.Print == n) t.Print = start.Print, t.Print_Kind = start.Print_Kind;
  if (t.Input == n) t.Input = start.Input, t.Input_Kind = start.Input_Kind;
  if (t.Target_2D == n) t.Target_2D = start.Target_2D;
  if (t.Sprite == n) t.Sprite = start.Sprite;
  if (t.Target_3D == n) t.Target_3D = start.Target_3D;
}

// The live objects of `kind` (any kind when nullopt) whose parent field is n, in increasing
// order of number; read afresh at each step, since deleting one may delete others.
template <typename Act>
void Each_Child(Interpreter& in, int32_t n, std::optional<Kind> kind, Act act) {
  ObjectTable& table = Objects_Of(in);
  for (int32_t i = 1; i <= table.Capacity(); ++i) {
    if (!table.Is_Live(i) || table.Parent_Of(i) != n) continue;
    if (kind && table.Kind_Of(i) != *kind) continue;
    act(i);
  }
}

// Resolves an object-number argument to a live object (46, 47, 51).
int32_t Live_Object_Argument(Interpreter& in, std::string_view text) {
  const ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, text, table);
  Require_Live(in, table, n);
  return n;
}

// Whether object n is f or one of the objects f is placed in: placing n in f would make n
// its own ancestor.
bool Holds(const ObjectTable& table, int32_t n, int32_t f) {
  for (int32_t p = f, steps = 0; p > 0 && steps <= table.Capacity(); p = table.Parent_Of(p), ++steps)
    if (p == n) return true;
  return false;
}

}  // namespace

void Create_Object(Interpreter& in, Kind kind, std::string_view text) {
  const double x = Number_Argument(in, text, Err::Bad_Object_Number_Expression);
  // The range holds the rounded number, before it is cut to 32 bits: 2^32 + 1 is out of
  // range, not object 1.
  const double rounded = std::nearbyint(x);
  if (!(rounded >= 1 && rounded <= Highest_Object_Number)) Erreur_Execution(in, Err::Object_Number_Out_Of_Range);
  const int32_t n = static_cast<int32_t>(rounded);
  ObjectTable& table = Objects_Of(in);
  table.Grow_To_Hold(n);
  if (table.Is_Live(n)) Erreur_Execution(in, Err::Object_Already_Defined);

  const KindDefaults& d = Defaults_Of(kind);
  const int32_t command = in.targets.Command;
  Component& form = d.Place == Placement::Main_Window ? in.components.Main_Form() : Component_Of(in, command);
  std::unique_ptr<Component> part = in.components.Create(kind, form);
  if (d.Size) part->Set_Geometry(*d.Size);
  if (kind == Kind::Form) part->Set_Visible(true);
  const bool owned_by_form = d.Place == Placement::In_Form || d.Place == Placement::Top_Level;
  table.Make_Live(n, kind, owned_by_form ? command : -1, std::move(part));

  Let_Messages_Run(in);
  if (kind == Kind::Scene2D && in.targets.Sprite == 0) in.targets.Sprite = n;
  if (kind == Kind::Scene3D && in.targets.Target_3D == 0) in.targets.Target_3D = n;
}

void Delete_Object(Interpreter& in, int32_t n) {
  ObjectTable& table = Objects_Of(in);
  const Kind kind = table.Kind_Of(n);
  if (Holder_Kinds.Has(kind)) {
    Each_Child(in, n, std::nullopt, [&](int32_t child) { Delete_Object(in, child); });
  } else if (kind == Kind::Main_Menu) {
    Each_Child(in, n, Kind::Sub_Menu, [&](int32_t entry) {
      table.Part_Of(entry).Detach();
      Delete_Object(in, entry);
    });
  } else if (kind == Kind::Sub_Menu) {
    // Sub-entries outlive their entry, in no menu.
    Each_Child(in, n, Kind::Sub_Menu, [&](int32_t entry) {
      table.Part_Of(entry).Detach();
      table.Entry(entry).Parent = -1;
    });
  }
  table.Part_Of(n).Detach();
  std::unique_ptr<Component> part = table.Free_Entry(n);
  part.reset();
  Reset_Targets_Naming(in, n);
}

void Size_Object_Table(Interpreter& in) { Objects_Of(in).Reset(); }

void Delete_All_Objects(Interpreter& in) {
  ObjectTable& table = Objects_Of(in);
  for (int32_t n = 1; n <= table.Capacity(); ++n)
    if (table.Is_Live(n)) Delete_Object(in, n);
  Collect_If_Safe(in);
}

int32_t Number_Objects(const Interpreter& in) { return Objects_Of(in).Live_Count(); }

// BUTTON n, EDIT n, ... : one handler per kind.
template <Kind K>
void Instruction_Create(Interpreter& in) {
  Create_Object(in, K, in.run.Parametre[1]);
}

// PARENT n, f: places object n inside object f.
void Instruction_PARENT(Interpreter& in) {
  ObjectTable& table = Objects_Of(in);
  const int32_t n = Live_Object_Argument(in, in.run.Parametre[1]);
  const Kind kind = table.Kind_Of(n);
  if (Unparentable_Kinds.Has(kind)) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  const int32_t f = Live_Object_Argument(in, in.run.Parametre[2]);
  if (f == n) Erreur_Execution(in, Err::Object_Father_Of_Itself);
  if (Unlinked_Kinds.Has(kind)) return;
  // A father placed inside n would make a loop of windows, which no window system can show.
  if (!Fathers_Of(kind).Has(table.Kind_Of(f)) || Holds(table, n, f)) Erreur_Execution(in, Err::Cannot_Link);
  Component& child = table.Part_Of(n);
  if (kind == Kind::Sub_Menu) child.Detach();
  child.Set_Parent(Component_Of(in, f));
  table.Entry(n).Parent = f;
}

// DELETE n: deletes object n and what it holds.
void Instruction_DELETE(Interpreter& in) {
  ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], table);
  if (n == 0) Erreur_Execution(in, Err::Form0_Cannot_Be_Deleted);
  Require_Live(in, table, n);
  if (n == in.targets.Target_2D) Erreur_Execution(in, Err::Object_Is_2D_Target);
  if (n == in.targets.Command) Erreur_Execution(in, Err::Object_Is_Command_Target);
  if (n == in.targets.Print) Erreur_Execution(in, Err::Object_Is_Print_Target);
  Delete_Object(in, n);
  Collect_If_Safe(in);
}

// COMMAND_TARGET_IS n: new objects go to FORM0 (0) or to FORM n.
void Instruction_COMMAND_TARGET_IS(Interpreter& in) {
  const int32_t n = Live_Object_Argument(in, in.run.Parametre[1]);
  if (n != 0 && Objects_Of(in).Kind_Of(n) != Kind::Form) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  in.targets.Command = n;
}

namespace {

#define VEL_CREATE(keyword, kind) {keyword, ArgShape::A1, Instruction_Create<Kind::kind>, {}}

constexpr Keyword Rows[] = {
    VEL_CREATE("FORM", Form),
    VEL_CREATE("BUTTON", Button),
    VEL_CREATE("EDIT", Edit),
    VEL_CREATE("MEMO", Memo),
    VEL_CREATE("LIST", List),
    VEL_CREATE("COMBO", Combo),
    VEL_CREATE("CHECK", Check),
    VEL_CREATE("OPTION", Option),
    VEL_CREATE("ALPHA", Alpha),
    VEL_CREATE("CONTAINER", Container),
    VEL_CREATE("CONTAINER_OPTION", Container_Option),
    VEL_CREATE("PANEL", Panel),
    VEL_CREATE("PICTURE", Picture),
    VEL_CREATE("TIMER", Timer),
    VEL_CREATE("SPIN", Spin),
    VEL_CREATE("TRACK_BAR", Track_Bar),
    VEL_CREATE("PROGRESS_BAR", Progress_Bar),
    VEL_CREATE("SCROLL_BAR", Scroll_Bar),
    VEL_CREATE("GRID", Grid),
    VEL_CREATE("DLIST", DList),
    VEL_CREATE("HVIEWER", HViewer),
    VEL_CREATE("MOVIE", Movie),
    VEL_CREATE("MAIN_MENU", Main_Menu),
    VEL_CREATE("SUB_MENU", Sub_Menu),
    VEL_CREATE("OPEN_DIALOG", Open_Dialog),
    VEL_CREATE("SAVE_DIALOG", Save_Dialog),
    VEL_CREATE("IMAGE", Image),
    // The sprite surface, the 3D view and the media player: their own statements come with
    // their subsystems; the objects are created here like every other.
    VEL_CREATE("SCENE2D", Scene2D),
    VEL_CREATE("SCENE3D", Scene3D),
    VEL_CREATE("SOUND", Sound),
    {"PARENT", ArgShape::P2, Instruction_PARENT, {}},
    {"DELETE", ArgShape::A1, Instruction_DELETE, {}},
    {"COMMAND_TARGET_IS", ArgShape::A1, Instruction_COMMAND_TARGET_IS, {}},
};

#undef VEL_CREATE

}  // namespace

std::span<const Keyword> Keywords_Object_Table() { return Rows; }

}  // namespace vel
