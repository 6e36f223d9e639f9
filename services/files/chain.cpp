// CHAIN: the running program hands over to another program file, which starts on the next
// tick of the start timer as a new run after a complete reset.
#include "eval/code_page.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "host/source_text.h"
#include "services/files/channels.h"
#include "services/files/files.h"

namespace vel {

void Instruction_CHAIN(Interpreter& in) {
  Text name = Text_Argument(in, in.run.Parametre[1]);
  // A name that does not end in ".bas" (any letter case) gets it appended.
  if (name.size() < 4 || Upper(name.substr(name.size() - 4)) != ".BAS") name += ".bas";
  std::string bytes;
  // A directory or a device is no program file.
  if (!Read_Regular_File(name, bytes)) Erreur_Execution(in, Err::Cannot_Load_File);

  in.host.Source = Split_Lines(Decode_Source(bytes));
  in.components.Main_Form().Show();
  in.host.Mode_Autonome = true;
  // Nothing after CHAIN runs: the run loop finds no next line. The run counts as stopped, so
  // an event arriving before the new run starts is queued, not injected.
  RunState& run = in.run;
  run.Derniere_Ligne = 0;
  run.Ligne_Courante = static_cast<int32_t>(run.Lignes.size());
  run.Arret = true;
  in.host.Lancement_Demande = true;
}

namespace {

constexpr Keyword Rows[] = {
    {"CHAIN", ArgShape::A1, Instruction_CHAIN, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Chain() { return Rows; }

}  // namespace vel
