// The one table of evaluation failure details: each detail's name and its English and French
// texts (Windows-1252 bytes), from which enum class Detail and its texts are generated.
//
// An X-macro list, included once per use: define VEL_FAILURE_DETAIL(name, english, french)
// before including it; it is undefined again at the end. The detail is left in
// Evaluation_Detail and completes the message of the error the statement then raises.

#ifndef VEL_FAILURE_DETAIL
#define VEL_FAILURE_DETAIL(name, english, french)
#endif

// The scanner and the reduction engine.
VEL_FAILURE_DETAIL(Sequence_Error, "Sequence error, bad character",
    "Erreur dans la s\xE9quence, mauvais caract\xE8re")
VEL_FAILURE_DETAIL(Dividing_Error, "Error when dividing", "Erreur pendant la division")
VEL_FAILURE_DETAIL(Index_Overflow, "Index overflow", "D\xE9passement d'indice")

// The built-in functions.
VEL_FAILURE_DETAIL(Function_Error, "Error in function", "Erreur dans une fonction")
VEL_FAILURE_DETAIL(Not_Between_Minus_1_And_1, "Number not between -1 and 1",
    "Nombre non compris entre -1 et 1")
VEL_FAILURE_DETAIL(Negative_Or_Zero_Argument, "Function call with negative or zero value",
    "Appel interdit d'une fonction avec valeur n\xE9gative ou nulle")
VEL_FAILURE_DETAIL(Negative_Argument, "Function call with negative value",
    "Appel interdit d'une fonction avec valeur n\xE9gative")
VEL_FAILURE_DETAIL(Argument_Above_255, "Function call with value greater than 255",
    "Appel interdit d'une fonction avec valeur sup\xE9rieure \xE0 255")
VEL_FAILURE_DETAIL(Invalid_Character_Argument, "Function call with invalid character",
    "Appel d'une fonction avec caract\xE8re invalide")
VEL_FAILURE_DETAIL(Log_Of_Non_Positive, "LOG(number<=0) is not possible", "LOG(nombre<=0) n'est pas possible")
VEL_FAILURE_DETAIL(Log10_Of_Non_Positive, "LOG10(number<=0) is not possible",
    "LOG10(nombre<=0) n'est pas possible")
VEL_FAILURE_DETAIL(Log2_Of_Non_Positive, "LOG2(number<=0) is not possible",
    "LOG2(nombre<=0) n'est pas possible")

// The system entries (file listing).
VEL_FAILURE_DETAIL(Find_First_Before_Next, "Use FILE_FIND_FIRST$ before FILE_FIND_NEXT$",
    "Utiliser FILE_FIND_FIRST$ avant FILE_FIND_NEXT$")

// The external services: DLL calls, the parallel port, the spreadsheet.
VEL_FAILURE_DETAIL(No_Dll_Loaded, "No DLL loaded", "Pas de DLL charg\xE9" "e")
VEL_FAILURE_DETAIL(Dll_Function_Fault, "Access violation in DLL function",
    "Violation d'acc\xE8s dans une fonction de la DLL")
VEL_FAILURE_DETAIL(Parallel_Port_Not_On, "Parallel port is not ON", "Le port parall\xE8le n'est pas ouvert")
VEL_FAILURE_DETAIL(Port_Number_Out_Of_Range, "PORT number out of range", "Num\xE9ro de PORT hors limites")
VEL_FAILURE_DETAIL(Excel_Not_Running, "Excel not running", "Excel non d\xE9marr\xE9")
VEL_FAILURE_DETAIL(No_File_Opened, "No FILE opened", "Aucun FICHIER ouvert")

// The window objects: the object check of the query functions.
VEL_FAILURE_DETAIL(Object_Out_Of_Range, "OBJECT number out of range", "Num\xE9ro d'OBJET hors limites")
VEL_FAILURE_DETAIL(Object_Missing, "OBJECT does not exist (not created)", "L'OBJET n'existe pas (pas cr\xE9\xE9)")
VEL_FAILURE_DETAIL(Wrong_Object_Kind, "Not successful function for this kind of OBJECT",
    "Fonction non applicable pour ce type d'OBJET")

// The file functions: text and binary channels.
VEL_FAILURE_DETAIL(File_Number_Out_Of_Range, "FILE number out of range", "Num\xE9ro de FICHIER hors limites")
VEL_FAILURE_DETAIL(File_Number_Not_Defined, "FILE number not defined", "Num\xE9ro de FICHIER non d\xE9" "fini")
VEL_FAILURE_DETAIL(File_Not_For_Reading, "FILE number not used for reading",
    "Num\xE9ro de FICHIER non utilis\xE9 en lecture")
VEL_FAILURE_DETAIL(Count_Not_1_To_2000, "Value must be between 1 and 2000",
    "La valeur doit \xEAtre comprise entre 1 et 2000")

// The 3D objects: the number check of the O3D_ functions.
VEL_FAILURE_DETAIL(Object3D_Out_Of_Range, "3D OBJECT number out of range", "Num\xE9ro d'OBJET 3D hors limites")
VEL_FAILURE_DETAIL(Object3D_Missing, "3D OBJECT does not exist (not created)",
    "L'OBJET 3D n'existe pas (pas cr\xE9\xE9)")

// 2D graphics: the sprite check of the sprite functions.
VEL_FAILURE_DETAIL(Sprite_Out_Of_Range, "SPRITE number out of range", "Num\xE9ro de SPRITE hors limites")
VEL_FAILURE_DETAIL(Sprite_Missing, "SPRITE does not exist (not created)", "Le SPRITE n'existe pas (pas cr\xE9\xE9)")

#undef VEL_FAILURE_DETAIL
