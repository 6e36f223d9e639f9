// END, STOP, TERMINATE, PAUSE, WAIT, QOX and the TEST probes. PAUSE, WAIT and the STOP
// question let window messages run, so events may be injected during them.
#include "exec/run_control.h"

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"
#include "exec/run_reset.h"
#include "exec/subsystem.h"

namespace vel {

namespace {

constexpr int32_t Wait_Min = 1, Wait_Max = 30000;

// The millisecond count of PAUSE and WAIT: truncated, 1 to 30000 (else Wait_Out_Of_Range).
int32_t Wait_Milliseconds(Interpreter& in) {
  double x = Number_Argument(in, in.run.Parametre[1]);
  int32_t n = Trunc_To_Int32(x);
  if (n < Wait_Min || n > Wait_Max) Erreur_Execution(in, Err::Wait_Out_Of_Range);
  return n;
}

void Show_Test_Box(Interpreter& in, const char* keyword, const Text (&values)[3]) {
  Text text = keyword;
  for (int k = 0; k < 3; ++k) text += "\n\rP" + Int_Text(k + 1) + "=" + values[k];
  in.desktop.Message_Box(BoxIcon::None, BoxButtons::Ok, Caption_Veltriane, text);
}

}  // namespace

void Instruction_END(Interpreter& in) { in.run.Arret = true; }

void Instruction_STOP(Interpreter& in) {
  const Language lang = in.err.Langue;
  Text text = Prompt_Text(ErrPrompt::Stop_Before_Line, lang) + Source_Line_Of(in.run, in.run.Ligne_Courante) +
              Prompt_Text(ErrPrompt::Stop_After_Line, lang);
  BoxAnswer answer = in.desktop.Message_Box(BoxIcon::Warning, BoxButtons::YesNo, Caption_Veltriane, text);
  if (answer != BoxAnswer::Yes) Erreur_Execution(in, Err::Stop);
}

void Instruction_TERMINATE(Interpreter& in) {
  // 3D objects, sprites, the text output and loaded libraries go first, then the working
  // list and the event queue, and last every table.
  Each_Subsystem(in, &Subsystem::Terminate);
  in.eval.Clear();
  in.events.File_Evenements.clear();
  in.events.Queue_Count = 0;
  if (!in.host.Mode_Autonome) in.desktop.Send_To_Editor("-2/Close");
  Liberation_Tableaux_Dynamiques(in);
  in.desktop.Request_Terminate(0);
  in.run.Arret = true;
}

void Instruction_PAUSE(Interpreter& in) {
  Let_Messages_Run(in);
  int32_t n = Wait_Milliseconds(in);
  uint64_t start = in.desktop.Tick_Ms();
  // An application that is closing does not wait out the pause.
  while (in.desktop.Tick_Ms() - start <= static_cast<uint64_t>(n) && !in.desktop.Terminate_Requested()) {
    Let_Messages_Run(in);
    in.desktop.Sleep_Ms(1);
  }
}

void Instruction_WAIT(Interpreter& in) {
  Let_Messages_Run(in);
  in.desktop.Sleep_Ms(Wait_Milliseconds(in));
}

void Instruction_QOX(Interpreter&) {}

void Instruction_TESTIII(Interpreter& in) {
  Text values[3];
  for (int k = 0; k < 3; ++k) {
    double x = Number_Argument(in, in.run.Parametre[static_cast<size_t>(k + 1)]);
    values[k] = Int_Text(Round_To_Int32(x));
  }
  Show_Test_Box(in, "TESTIII", values);
}

void Instruction_TESTRRR(Interpreter& in) {
  Text values[3];
  for (int k = 0; k < 3; ++k) {
    double x = Number_Argument(in, in.run.Parametre[static_cast<size_t>(k + 1)]);
    values[k] = Format_Number(x);
  }
  Show_Test_Box(in, "TESTRRR", values);
}

void Instruction_TESTSSS(Interpreter& in) {
  Text values[3];
  for (int k = 0; k < 3; ++k) {
    values[k] = Text_Argument(in, in.run.Parametre[static_cast<size_t>(k + 1)]);
  }
  Show_Test_Box(in, "TESTSSS", values);
}

namespace {

constexpr Keyword Rows[] = {
    {"END", ArgShape::None, Instruction_END, {}},
    {"QOX", ArgShape::None, Instruction_QOX, {}},
    {"STOP", ArgShape::None, Instruction_STOP, {}},
    {"TERMINATE", ArgShape::None, Instruction_TERMINATE, {}},
    {"PAUSE", ArgShape::A1, Instruction_PAUSE, {}},
    {"WAIT", ArgShape::A1, Instruction_WAIT, {}},
    {"TESTIII", ArgShape::P3, Instruction_TESTIII, {}},
    {"TESTRRR", ArgShape::P3, Instruction_TESTRRR, {}},
    {"TESTSSS", ArgShape::P3, Instruction_TESTSSS, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Run_Control() { return Rows; }

}  // namespace vel
