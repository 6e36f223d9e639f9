// Sizing, reset and release of the run state.
#pragma once

namespace vel {

struct Interpreter;

void Dimensionne_Tableaux_Dynamiques(Interpreter& in);
void Init_Analyseur_De_Ligne(Interpreter& in);
void Liberation_Tableaux_Dynamiques(Interpreter& in);

}  // namespace vel
