// The list of subsystems, in reset order: every keyword table, every built-in table, and the
// steps each subsystem takes when a run starts and when the interpreter terminates.
#include "exec/subsystem.h"

#include <iterator>

#include "eval/builtin_args.h"
#include "graphics2d/graphics2d.h"
#include "objects/events.h"
#include "objects/input.h"
#include "objects/file_dialogs.h"
#include "objects/grids.h"
#include "objects/lists.h"
#include "objects/main_form.h"
#include "objects/object_queries.h"
#include "objects/print.h"
#include "objects/print_targets.h"
#include "objects/text_output.h"
#include "services/external/external_state.h"
#include "services/files/files.h"
#include "services/sound/sound.h"
#include "objects/window_objects.h"
#include "scene3d/scene3d.h"

namespace vel {

namespace {

// Deletions at run start follow this order: 3D objects, then sprites, then window objects.
constexpr Subsystem Rows[] = {
    // Statements of the language core.
    {.Name = "control flow", .Keywords = Keywords_Control_Flow},
    {.Name = "loops", .Keywords = Keywords_Loops},
    {.Name = "labels", .Keywords = Keywords_Labels},
    {.Name = "data", .Keywords = Keywords_Data_Read},
    {.Name = "run control", .Keywords = Keywords_Run_Control},
    {.Name = "subroutines", .Keywords = Keywords_Sub_Calls},
    {.Name = "error trap and trace", .Keywords = Keywords_Trap_Trace},
    {.Name = "comments", .Keywords = Keywords_Comments},
    {.Name = "declarations", .Keywords = Keywords_Declarations},
    // Built-in functions.
    {.Name = "math functions", .Builtins = builtins::Math_Builtins},
    {.Name = "text functions", .Builtins = builtins::Text_Builtins},
    {.Name = "conversion functions", .Builtins = builtins::Convert_Builtins},
    {.Name = "file and program functions", .Builtins = builtins::File_Builtins},
    {.Name = "dialog functions", .Builtins = builtins::Dialog_Builtins},
    {.Name = "test functions", .Builtins = builtins::Test_Builtins},
    // Window objects.
    {.Name = "text output", .Keywords = Keywords_Text_Output, .Reset = Reset_Text_Output, .Terminate = ClearPrint},
    {.Name = "text input", .Keywords = Keywords_Input},
    {.Name = "main window", .Reset = Reset_Main_Form},
    // External services: DLL calls, programs and mail, spreadsheet, ports, memory, clipboard.
    {.Name = "user DLL", .Keywords = Keywords_Dll, .Builtins = Dll_Builtins, .Reset = Reset_External,
     .Terminate = Terminate_External},
    {.Name = "programs and mail", .Keywords = Keywords_Programs},
    {.Name = "spreadsheet", .Keywords = Keywords_Spreadsheet, .Builtins = Spreadsheet_Builtins,
     .Size_Tables = Size_External_Tables, .Release = Release_External_Tables},
    {.Name = "parallel port", .Keywords = Keywords_Ports, .Builtins = Port_Builtins},
    {.Name = "memory", .Keywords = Keywords_Memory, .Builtins = Memory_Builtins},
    {.Name = "clipboard", .Keywords = Keywords_Clipboard},
    // 3D scene: the 3D object table (deleted first at run start), placement and appearance,
    // the furniture of the 3D target, the O3D_ functions.
    {.Name = "3D objects",
     .Keywords = Keywords_3D_Objects,
     .Builtins = Object3D_Builtins,
     .Size_Tables = Size_3D_Table,
     .Delete_At_Run_Start = Delete_All_3D,
     .Terminate = Delete_All_3D,
     .Count_Entry = "NUMBER_3D_OBJECTS",
     .Count = Number_3D_Objects},
    {.Name = "3D transforms", .Keywords = Keywords_3D_Transforms},
    {.Name = "3D camera, light and fog", .Keywords = Keywords_3D_Camera},
    // 2D graphics: drawing on the 2D target, picture effects, the sprite table and its scenes.
    {.Name = "2D drawing", .Keywords = Keywords_Drawing_2D, .Builtins = Pixel_Builtins},
    {.Name = "picture effects", .Keywords = Keywords_Effects},
    {.Name = "sprites",
     .Keywords = Keywords_Sprites,
     .Builtins = Sprite_Builtins,
     .Size_Tables = Size_Sprite_Table,
     .Delete_At_Run_Start = Delete_All_Sprites,
     .Terminate = Delete_All_Sprites,
     .Count_Entry = "NUMBER_SPRITES",
     .Count = Number_Sprites},
    // Window objects: the object table (creation, PARENT, DELETE, the query functions) and the
    // property statements.
    {.Name = "object table",
     .Keywords = Keywords_Object_Table,
     .Builtins = Object_Builtins,
     .Size_Tables = Size_Object_Table,
     .Delete_At_Run_Start = Delete_All_Objects,
     .Count_Entry = "NUMBER_OBJECTS",
     .Count = Number_Objects},
    {.Name = "object properties", .Keywords = Keywords_Properties},
    {.Name = "object contents and appearance", .Keywords = Keywords_Properties_Text},
    // Events: ON_ and OFF_ labels of window objects, the TIMER statements.
    {.Name = "events", .Keywords = Keywords_Events, .Builtins = Event_Builtins},
    // Print target and input source objects.
    {.Name = "print targets", .Keywords = Keywords_Print_Targets},
    // Line and item lists, text selection and caret.
    {.Name = "lists and selection", .Keywords = Keywords_Lists, .Builtins = List_Builtins},
    {.Name = "grids", .Keywords = Keywords_Grids, .Builtins = Grid_Builtins},
    {.Name = "file dialogs", .Keywords = Keywords_File_Dialogs, .Builtins = File_Dialog_Builtins},
    // Files: text and binary channels, files and directories by name, CHAIN.
    {.Name = "text files", .Keywords = Keywords_Text_Files, .Builtins = Text_File_Builtins,
     .Size_Tables = Size_File_Tables, .Terminate = Close_All_Files, .Release = Release_File_Tables,
     .Run_Ended = Files_At_Run_End},
    {.Name = "binary files", .Keywords = Keywords_Binary_Files, .Builtins = Binary_File_Builtins},
    {.Name = "files and directories", .Keywords = Keywords_File_Operations},
    {.Name = "program change", .Keywords = Keywords_Chain},
    // Object contents from and to files: FILE_LOAD, FILE_ADD, FILE_SAVE.
    {.Name = "object contents and files", .Keywords = Keywords_Object_Files},
    // Sound: alert sounds, SOUND and MOVIE media (freed with their objects' components), MIDI.
    {.Name = "sound", .Keywords = Keywords_Sound, .Terminate = Terminate_Sound},
    {.Name = "MIDI", .Keywords = Keywords_Midi},
};

}  // namespace

std::span<const Subsystem> Subsystems() { return Rows; }

}  // namespace vel
