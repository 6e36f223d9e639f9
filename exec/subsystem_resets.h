// The steps of the run reset that belong to the object, sprite, 3D, file, event and library
// subsystems. Init_Analyseur_De_Ligne and Dimensionne_Tableaux_Dynamiques call them in order.
#pragma once

namespace vel {

struct Interpreter;

// Reset, step 1 (in this order): delete the previous run's 3D objects, sprites and window
// objects and empty their tables.
void Delete_3D_Objects(Interpreter& in);
void Delete_Sprites(Interpreter& in);
void Delete_Window_Objects(Interpreter& in);

// Sizing: the initial capacities of the subsystems' tables. Also called when the interpreter
// is created, before any run.
void Size_Object_Tables(Interpreter& in);
void Size_Sprite_Table(Interpreter& in);
void Size_3D_Tables(Interpreter& in);
void Size_File_Tables(Interpreter& in);

// Reset, step 5: forget the names held in the file tables.
void Clear_File_Names(Interpreter& in);
// Reset, step 6: a fresh event-handler object bound to the main window's events, no labels.
void Attach_Main_Window_Events(Interpreter& in);
// Reset, step 7: release a loaded user DLL and the parallel-port library.
void Release_Libraries(Interpreter& in);

// TERMINATE: size the subsystems' tables to zero.
void Release_Subsystem_Tables(Interpreter& in);

}  // namespace vel
