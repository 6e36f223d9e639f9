// The object table on recording components: creation of every kind with its defaults, the
// number's range and rounding, the capacity, PARENT per kind, DELETE and its cascades, the
// targets, the run-start reset, and the existence, kind and parent functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/interpreter.h"
#include "objects/kind_defaults.h"
#include "objects/window_objects.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::ErrorCase;
using test::Expect_Errors;
using test::RecordingComponent;

// Runs a program that must not fail and returns what it printed.
std::string Printed(std::string_view program) {
  auto r = test::Run_Program(program);
  EXPECT_EQ(r->Error(), 0) << program << "\n" << r->In().err.Last_Composed;
  return r->Output();
}

RecordingComponent& Part(test::ProgramRun& r, int32_t n) {
  return dynamic_cast<RecordingComponent&>(Component_Of(r.In(), n));
}

// Calls a statement handler with its arguments, as the dispatcher would; the error raised, 0
// when none.
int Call(Interpreter& in, StatementFn statement, std::vector<Text> args) {
  in.err.Last_Number = 0;
  for (size_t i = 0; i < args.size(); ++i) in.run.Parametre[i + 1] = args[i];
  try {
    statement(in);
  } catch (const StatementAbort&) {
  }
  return in.err.Last_Number;
}

struct KindCase {
  const char* keyword;
  int code;
  const char* geometry;  // LEFT TOP WIDTH HEIGHT as printed, "" for the windowless kinds
  int parent;            // the parent field with FORM0 as command target
};

// Every creation statement: the kind code, the default geometry read back, the parent field.
TEST(ObjectCreation, EveryKindWithItsDefaults) {
  const KindCase cases[] = {
      {"SCENE3D", 1, "0 0 200 200", 0},   {"BUTTON", 2, "0 0 75 25", 0},
      {"EDIT", 3, "0 0 121 21", 0},       {"MEMO", 4, "0 0 185 89", 0},
      {"COMBO", 5, "0 0 145 21", 0},      {"ALPHA", 6, "0 0 65 17", 0},
      {"FORM", 7, "0 0 320 240", 0},      {"LIST", 8, "0 0 121 97", 0},
      {"PICTURE", 9, "0 0 105 105", 0},   {"CHECK", 10, "0 0 97 17", 0},
      {"OPTION", 11, "0 0 113 17", 0},    {"MAIN_MENU", 12, "", 0},
      {"SUB_MENU", 13, "", 0},            {"SOUND", 14, "", 0},
      {"MOVIE", 15, "0 0 100 80", 0},     {"TRACK_BAR", 16, "0 0 150 45", 0},
      {"OPEN_DIALOG", 17, "", 0},         {"SAVE_DIALOG", 18, "", 0},
      {"SCROLL_BAR", 19, "0 0 121 17", 0}, {"PROGRESS_BAR", 20, "0 0 150 17", 0},
      {"SPIN", 21, "0 0 121 22", 0},      {"GRID", 22, "0 0 320 120", 0},
      {"CONTAINER", 23, "0 0 185 105", 0}, {"DLIST", 26, "", -1},
      {"SCENE2D", 27, "0 0 200 200", 0},  {"TIMER", 28, "", -1},
      {"PANEL", 29, "0 0 185 105", 0},    {"CONTAINER_OPTION", 32, "0 0 185 105", 0},
      {"HVIEWER", 36, "0 0 185 105", 0},  {"IMAGE", 41, "", -1},
  };
  ASSERT_EQ(std::size(cases), std::size(Kind_Defaults));
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.keyword);
    std::string program = std::string(c.keyword) + " 7\nPRINT OBJECT_TYPE(7);\" \";OBJECT_PARENT(7);\" \";NUMBER_OBJECTS\n";
    std::string expected = std::to_string(c.code) + " " + std::to_string(c.parent) + " 1\n";
    if (*c.geometry) {
      program += "PRINT LEFT(7);\" \";TOP(7);\" \";WIDTH(7);\" \";HEIGHT(7)\n";
      expected += std::string(c.geometry) + "\n";
    } else {
      // The windowless kinds have no geometry to read.
      program += "DIM A\nA=WIDTH(7)\n";
    }
    auto r = test::Run_Program(program);
    EXPECT_EQ(r->Error(), *c.geometry ? 0 : 29) << r->In().err.Last_Composed;
    if (!*c.geometry) {
      EXPECT_EQ(r->In().err.Message_Erreur,
                "Not correct arithmetic expression : Not successful function for this kind of OBJECT");
    }
    EXPECT_EQ(r->Output(), expected);
    EXPECT_EQ(Objects_Of(r->In()).Live_Count(*Kind_With_Code(c.code)), 1);
    // The component was made for the kind, owned by the main window, and a FORM is shown.
    RecordingComponent& part = Part(*r, 7);
    EXPECT_EQ(part.Of, *Kind_With_Code(c.code));
    EXPECT_EQ(part.Props.Parent, &r->Desk());
  }
}

// The number is evaluated (46), rounded half to even, then checked (47); a live one is 62.
TEST(ObjectCreation, NumberRangeRoundingAndDuplicates) {
  Expect_Errors({
      {"BUTTON 0", 47, "1"},
      {"BUTTON 10000", 47, "1"},
      {"BUTTON 0.5", 47, "1"},
      {"BUTTON 9999.5", 47, "1"},
      {"BUTTON -1", 47, "1"},
      {"BUTTON 1/0", 46, "1"},  // an infinity or NaN is no number here
      {"BUTTON 0/0", 46, "1"},
      {"BUTTON 1000000000000000", 47, "1"},
      {"BUTTON 4294967297", 47, "1"},  // not cut down to object 1
      {"BUTTON X+", 46, "1"},
      {"BUTTON 5\nBUTTON 5", 62, "2"},
      {"BUTTON 5\nEDIT 5.4", 62, "2"},
      {"FORM 2\nCOMMAND_TARGET_IS 2\nTIMER 2", 62, "3"},
  });
  EXPECT_EQ(Printed("BUTTON 9999.4\nBUTTON 0.6\nBUTTON 2.5\nBUTTON 3.5\n"
                    "PRINT OBJECT_EXISTS(9999);OBJECT_EXISTS(1);OBJECT_EXISTS(2);OBJECT_EXISTS(4);NUMBER_OBJECTS"),
            "11114\n");
  EXPECT_EQ(Printed("BUTTON 5\nDELETE 5\nEDIT 5\nPRINT OBJECT_TYPE(5)"), "3\n");
}

// The capacity grows with room above the highest number created; other statements check
// their object number against it before its existence.
TEST(ObjectTable, CapacityGrowsWithSpareRoom) {
  Expect_Errors({
      {"LEFT 36,10", 47, "1"},
      {"LEFT 35,10", 51, "1"},
      {"LEFT 35.4,10", 47, "1"},
      {"BUTTON 100\nLEFT 100,10\nLEFT 101,10", 51, "3"},
      {"BUTTON 100\nLEFT 102,10", 47, "2"},
      {"BUTTON 50\nLEFT 70,10", 51, "2"},  // twice 35
      {"BUTTON 50\nLEFT 71,10", 47, "2"},
      {"BUTTON 9999\nLEFT 9999,1\nLEFT 9999.4,1", 47, "3"},
  });
  auto r = test::Run_Program("BUTTON 100\nDELETE 100");
  EXPECT_EQ(Objects_Of(r->In()).Capacity(), 101);  // it never shrinks during a run
  // Growing one number at a time stays linear: the capacity at least doubles each time.
  ObjectTable t;
  int grows = 0;
  for (int32_t n = 1, last = t.Capacity(); n <= Highest_Object_Number; ++n) {
    t.Grow_To_Hold(n);
    if (t.Capacity() != last) ++grows, last = t.Capacity();
  }
  EXPECT_LE(grows, 9);
  EXPECT_EQ(t.Capacity(), Highest_Object_Number);
}

// PARENT: n is resolved and its kind checked before f; f = n; the fathers each kind takes.
TEST(Parent, ChecksInOrderAndTheFathersOfEachKind) {
  Expect_Errors({
      {"BUTTON 3\nPARENT 3,3", 88, "2"},
      {"BUTTON 3\nBUTTON 7\nPARENT 3,7", 89, "3"},
      {"BUTTON 5\nPARENT 0,5", 50, "2"},
      {"PARENT 1", 24, "1"},
      {"PARENT X+,1", 46, "1"},
      {"PARENT 36,1", 47, "1"},
      {"PARENT 1,X+", 51, "1"},  // n is resolved first
      {"BUTTON 1\nPARENT 1,X+", 46, "2"},
      {"BUTTON 1\nPARENT 1,36", 47, "2"},
      {"BUTTON 1\nPARENT 1,2", 51, "2"},
      {"FORM 1\nPARENT 1,0", 50, "2"},
      {"MAIN_MENU 1\nPARENT 1,0", 50, "2"},
      {"OPEN_DIALOG 1\nPARENT 1,0", 50, "2"},
      {"SAVE_DIALOG 1\nPARENT 1,0", 50, "2"},
      {"DLIST 1\nPARENT 1,X+", 50, "2"},  // the kind before f
      {"OPTION 2\nCONTAINER_OPTION 3\nBUTTON 4\nPARENT 4,3", 89, "4"},
      {"SUB_MENU 1\nBUTTON 2\nPARENT 1,2", 89, "3"},
      {"SUB_MENU 1\nPARENT 1,0", 89, "2"},
      {"SOUND 1\nCONTAINER 2\nPARENT 1,2", 89, "3"},
      {"EDIT 1\nLIST 2\nPARENT 1,2", 89, "3"},
      {"TIMER 1\nPARENT 1,1", 88, "2"},
      {"TIMER 1\nPARENT 1,5", 51, "2"},
      // A loop of windows is refused.
      {"CONTAINER 1\nPANEL 2\nPARENT 2,1\nPARENT 1,2", 89, "4"},
      {"PANEL 1\nPANEL 2\nCONTAINER 3\nPARENT 2,1\nPARENT 3,2\nPARENT 1,3", 89, "6"},
  });
  auto r = test::Run_Program(
      "OPTION 2\nCONTAINER_OPTION 3\nPARENT 2,3\nFORM 4\nSOUND 5\nPARENT 5,4\nMAIN_MENU 6\nSUB_MENU 7\n"
      "SUB_MENU 8\nPARENT 7,6\nPARENT 8,7\nTIMER 9\nPARENT 9,4\nIMAGE 10\nPARENT 10,3\nPANEL 11\nEDIT 12\n"
      "PARENT 12,11\nPARENT 11,4\nPARENT 11,0");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  const ObjectTable& t = Objects_Of(r->In());
  EXPECT_EQ(t.Parent_Of(2), 3);
  EXPECT_EQ(Part(*r, 2).Props.Parent, &Part(*r, 3));
  EXPECT_EQ(t.Parent_Of(5), 4);
  EXPECT_EQ(Part(*r, 7).Props.Parent, &Part(*r, 6));
  EXPECT_EQ(Part(*r, 8).Props.Parent, &Part(*r, 7));
  EXPECT_EQ(t.Parent_Of(9), -1);  // TIMER and IMAGE are left where they are
  EXPECT_EQ(t.Parent_Of(10), -1);
  EXPECT_EQ(t.Parent_Of(12), 11);
  EXPECT_EQ(t.Parent_Of(11), 0);
  EXPECT_EQ(Part(*r, 11).Props.Parent, &r->Desk());
}

// DELETE: its checks in order, the cascade per kind, the counts.
TEST(Delete, ChecksAndCascades) {
  Expect_Errors({
      {"DELETE 0", 84, "1"},
      {"DELETE 0.4", 84, "1"},
      {"DELETE 5", 51, "1"},
      {"DELETE 36", 47, "1"},
      {"DELETE -0.6", 47, "1"},
      {"DELETE X+", 46, "1"},
      {"FORM 1\nCOMMAND_TARGET_IS 1\nDELETE 1", 86, "3"},
      {"FORM 1\nCOMMAND_TARGET_IS 1\nFORM 2\nCOMMAND_TARGET_IS 0\nDELETE 5", 51, "5"},
  });
  EXPECT_EQ(Printed("FORM 1\nCOMMAND_TARGET_IS 1\nBUTTON 2\nCOMMAND_TARGET_IS 0\nPRINT NUMBER_OBJECTS;OBJECT_PARENT(2)\n"
                    "DELETE 1\nPRINT NUMBER_OBJECTS;OBJECT_EXISTS(2);OBJECT_PARENT(2)"),
            "21\n00-1\n");
  // Holders delete what they hold, down every level; the rest stays.
  EXPECT_EQ(Printed("CONTAINER 1\nPANEL 2\nPARENT 2,1\nEDIT 3\nPARENT 3,2\nOPTION 4\nCONTAINER_OPTION 5\n"
                    "PARENT 4,5\nPARENT 5,1\nBUTTON 6\nDELETE 1\nPRINT NUMBER_OBJECTS;OBJECT_EXISTS(6)"),
            "11\n");
  // A menu bar takes its entries with it, whatever their numbers; an entry leaves its own.
  EXPECT_EQ(Printed("MAIN_MENU 1\nSUB_MENU 50\nPARENT 50,1\nDELETE 1\nPRINT NUMBER_OBJECTS;OBJECT_EXISTS(50)"), "00\n");
  EXPECT_EQ(Printed("MAIN_MENU 1\nSUB_MENU 2\nSUB_MENU 3\nPARENT 2,1\nPARENT 3,2\nDELETE 1\n"
                    "PRINT OBJECT_EXISTS(2);OBJECT_EXISTS(3);OBJECT_PARENT(3)"),
            "01-1\n");
  auto r = test::Run_Program("SUB_MENU 2\nSUB_MENU 3\nPARENT 3,2\nDELETE 2\nPRINT OBJECT_EXISTS(3);OBJECT_PARENT(3)");
  EXPECT_EQ(r->Output(), "1-1\n");
  EXPECT_TRUE(Part(*r, 3).Props.Detached);
  EXPECT_EQ(Objects_Of(r->In()).Live_Count(Kind::Sub_Menu), 1);
}

// DELETE refuses the 2D, command and print targets, in that order; a deleted object's
// targets go back to their run-start values, whatever deleted it.
TEST(Delete, TargetsRefusedThenReset) {
  auto r = test::Run_Program("FORM 1\nFORM 2\nSCENE2D 3\nSCENE3D 4\nEDIT 5\nPARENT 5,1\nSCENE2D 6\nSCENE3D 7\nEDIT 8");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  Interpreter& in = r->In();
  EXPECT_EQ(in.targets.Sprite, 3);  // the first SCENE2D and SCENE3D only
  EXPECT_EQ(in.targets.Target_3D, 4);
  in.targets.Command = 1;
  in.targets.Target_2D = 1;
  in.targets.Print = 1;
  EXPECT_EQ(Call(in, Instruction_DELETE, {"1"}), 85);
  in.targets.Target_2D = 0;
  EXPECT_EQ(Call(in, Instruction_DELETE, {"1"}), 86);
  in.targets.Command = 2;
  EXPECT_EQ(Call(in, Instruction_DELETE, {"1"}), 87);
  EXPECT_TRUE(Objects_Of(in).Is_Live(1));

  // A child of a deleted form may be any target: they all go back to their start values.
  in.targets.Print = 5, in.targets.Print_Kind = 3;
  in.targets.Input = 5, in.targets.Input_Kind = 3;
  in.targets.Target_2D = 5;
  EXPECT_EQ(Call(in, Instruction_DELETE, {"1"}), 0);
  EXPECT_EQ(in.targets.Print, 0);
  EXPECT_EQ(in.targets.Print_Kind, Targets{}.Print_Kind);
  EXPECT_EQ(in.targets.Input, 0);
  EXPECT_EQ(in.targets.Input_Kind, 0);
  EXPECT_EQ(in.targets.Target_2D, 0);
  EXPECT_EQ(Call(in, Instruction_DELETE, {"3"}), 0);
  EXPECT_EQ(Call(in, Instruction_DELETE, {"4"}), 0);
  EXPECT_EQ(in.targets.Sprite, 0);
  EXPECT_EQ(in.targets.Target_3D, 0);
  EXPECT_EQ(in.targets.Command, 2);
}

TEST(CommandTarget, FormsOnlyAndNewObjectsGoThere) {
  Expect_Errors({
      {"COMMAND_TARGET_IS X+", 46, "1"},
      {"COMMAND_TARGET_IS 36", 47, "1"},
      {"COMMAND_TARGET_IS 3", 51, "1"},
      {"BUTTON 3\nCOMMAND_TARGET_IS 3", 50, "2"},
      {"PANEL 3\nCOMMAND_TARGET_IS 3", 50, "2"},
  });
  auto r = test::Run_Program("FORM 1\nCOMMAND_TARGET_IS 1\nBUTTON 2\nTIMER 3\nFORM 4\nDLIST 5\nCOMMAND_TARGET_IS 0\nEDIT 6\n"
                             "PRINT NUMBER_COMMAND_TARGET;OBJECT_PARENT(2);OBJECT_PARENT(3);OBJECT_PARENT(4);"
                             "OBJECT_PARENT(5);OBJECT_PARENT(6)");
  EXPECT_EQ(r->Output(), "01-11-10\n");
  EXPECT_EQ(Part(*r, 2).Props.Parent, &Part(*r, 1));
  EXPECT_EQ(Part(*r, 3).Props.Parent, &r->Desk());  // a TIMER always belongs to the main window
  EXPECT_EQ(Part(*r, 4).Props.Parent, &Part(*r, 1));
  // Deleting FORM 1 takes the form created in it too.
  EXPECT_EQ(Call(r->In(), Instruction_DELETE, {"1"}), 0);
  EXPECT_FALSE(Objects_Of(r->In()).Is_Live(4));
  EXPECT_TRUE(Objects_Of(r->In()).Is_Live(3));
}

// The existence, kind and parent functions, and the object check's failures.
TEST(ObjectFunctions, ExistenceKindParent) {
  EXPECT_EQ(Printed("BUTTON 3\nFORM 4\nDELETE 4\n"
                    "PRINT OBJECT_EXISTS(0);OBJECT_TYPE(0);OBJECT_PARENT(0);\" \";OBJECT_EXISTS(3);OBJECT_TYPE(3);\" \";"
                    "OBJECT_EXISTS(4);OBJECT_TYPE(4);OBJECT_PARENT(4);\" \";OBJECT_EXISTS(-1);OBJECT_TYPE(-1);"
                    "OBJECT_EXISTS(36);OBJECT_TYPE(36);OBJECT_EXISTS(2.6);OBJECT_EXISTS(35.4)"),
            "10-1 12 0-1-1 0-10-110\n");
  struct Case {
    const char* expression;
    const char* detail;
  };
  for (const Case& c : {Case{"OBJECT_PARENT(-1)", "OBJECT number out of range"},
                        Case{"OBJECT_PARENT(35.5)", "OBJECT number out of range"},
                        Case{"WIDTH(5)", "OBJECT does not exist (not created)"},
                        Case{"WIDTH(36)", "OBJECT number out of range"},
                        Case{"CHECKED(3)", "Not successful function for this kind of OBJECT"},
                        Case{"CAPTION$(2.5)", "Error in function"},
                        Case{"TEXT_WIDTH(\"a\",3)", "Not successful function for this kind of OBJECT"},
                        Case{"HANDLE(6)", "Not successful function for this kind of OBJECT"},
                        Case{"HANDLE(7)", "Not successful function for this kind of OBJECT"}}) {
    SCOPED_TRACE(c.expression);
    auto r = test::Run_Program(std::string("BUTTON 3\nALPHA 6\nIMAGE 7\nDIM A\nA=") + c.expression);
    EXPECT_EQ(r->Error(), 29);
    EXPECT_EQ(r->In().err.Message_Erreur, std::string("Not correct arithmetic expression : ") + c.detail);
  }
}

// A new run starts with no object, capacity 35 and every target 0; the components of the
// previous run are gone.
TEST(ObjectTable, NewRunStartsEmpty) {
  test::ProgramRun r;
  r.Run("FORM 1\nCOMMAND_TARGET_IS 1\nBUTTON 200\nSCENE2D 3\nSCENE3D 4\nCOMMAND_TARGET_IS 0\nTIMER 5");
  ASSERT_EQ(r.Error(), 0);
  EXPECT_EQ(r.Desk().Components_Alive, 5);
  r.Run("PRINT NUMBER_OBJECTS;NUMBER_COMMAND_TARGET;NUMBER_SPRITE_TARGET;NUMBER_3D_TARGET;OBJECT_EXISTS(200)\nLEFT 36,1");
  EXPECT_EQ(r.Output(), "00000\n");
  EXPECT_EQ(r.Error(), 47);
  EXPECT_EQ(r.Desk().Components_Alive, 0);
  EXPECT_EQ(Objects_Of(r.In()).Capacity(), 35);
  for (Kind k : {Kind::Form, Kind::Button, Kind::Scene2D, Kind::Timer}) EXPECT_EQ(Objects_Of(r.In()).Live_Count(k), 0);
}

// Thousands of objects created and deleted: every component is freed, the table stays small.
TEST(ObjectTable, CreateAndDeleteInALoopFreesEverything) {
  auto r = test::Run_Program(
      "DIM I\nFOR I=1 TO 3000\nFORM 1\nCOMMAND_TARGET_IS 1\nBUTTON 2\nPANEL 3\nEDIT 4\nPARENT 4,3\n"
      "COMMAND_TARGET_IS 0\nDELETE 1\nNEXT I\nPRINT NUMBER_OBJECTS");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Output(), "0\n");
  EXPECT_EQ(r->Desk().Components_Alive, 0);
  EXPECT_EQ(r->Desk().Components_Created, 12000);
  EXPECT_EQ(Objects_Of(r->In()).Capacity(), 35);
}

// The lookup from a component back to its number.
TEST(ObjectTable, ReverseLookup) {
  auto r = test::Run_Program("BUTTON 3\nEDIT 20\nDELETE 3");
  const Component* edit = &Component_Of(r->In(), 20);
  EXPECT_EQ(Object_Of_Component(r->In(), edit), 20);
  EXPECT_EQ(Object_Of_Component(r->In(), &r->Desk()), 0);
  RecordingComponent stranger(Kind::Button, nullptr);
  EXPECT_EQ(Object_Of_Component(r->In(), &stranger), -1);
  EXPECT_EQ(Object_Of_Component(r->In(), nullptr), -1);
}

// Each entry starts with every label -1 and every flag 0, ready for the events.
TEST(ObjectTable, EntriesStartWithoutLabels) {
  auto r = test::Run_Program("BUTTON 3");
  ObjectEntry& e = Objects_Of(r->In()).Entry(3);
  for (int32_t label : e.Labels) EXPECT_EQ(label, -1);
  EXPECT_EQ(e.Clicked + e.Double_Clicked + e.Left_Down + e.Left_Up + e.Right_Down + e.Right_Up, 0);
  EXPECT_EQ(e.Label(EventLabel::Key_Down), -1);
}

}  // namespace
}  // namespace vel
