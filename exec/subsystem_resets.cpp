// Run-reset steps of the subsystems whose tables live outside the run state. Each does nothing
// until its subsystem exists; the order of the calls is fixed by the reset.
#include "exec/subsystem_resets.h"

#include "exec/interpreter.h"

namespace vel {

// Deletes every 3D object of the previous run and resets the 3D table.
void Delete_3D_Objects(Interpreter&) {}
// Deletes every sprite of the previous run and resets the sprite table.
void Delete_Sprites(Interpreter&) {}
// Deletes the window objects that the previous run created and resets the object tables.
void Delete_Window_Objects(Interpreter&) {}

// Object table and the table of each kind of window control: 35 each.
void Size_Object_Tables(Interpreter&) {}
// Sprite table: 20.
void Size_Sprite_Table(Interpreter&) {}
// 3D object table and the table of each 3D kind: 25 each.
void Size_3D_Tables(Interpreter&) {}
// Text files 5, binary files 5, spreadsheet workbooks 2.
void Size_File_Tables(Interpreter&) {}

// Clears the file names held in the text and binary file tables.
void Clear_File_Names(Interpreter&) {}
// Creates the event-handler object and attaches FORM0's click, close, key, mouse,
// double-click, activate and show events to it, each without a label.
void Attach_Main_Window_Events(Interpreter&) {}
// Frees a loaded user DLL and the parallel-port library, if any.
void Release_Libraries(Interpreter&) {}

// Sizes the object, sprite, 3D and file tables to zero.
void Release_Subsystem_Tables(Interpreter&) {}

}  // namespace vel
