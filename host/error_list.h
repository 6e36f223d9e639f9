// The one table of numbered errors: each error's name, number and English and French texts
// (Windows-1252 bytes), from which the error enumerations and the message tables are generated.
//
// An X-macro list, included once per use: define VEL_RUNTIME_ERROR(name, number, english,
// french), VEL_STRUCTURE_ERROR(name, number, english, french) and/or
// VEL_ERROR_PROMPT(name, english, french) before including it; a kind left undefined is
// dropped, and all three are undefined again at the end. Within each table the rows are in
// increasing order of number. A text ending in ": " is completed by the evaluator's failure
// detail when the error is raised.

#ifndef VEL_RUNTIME_ERROR
#define VEL_RUNTIME_ERROR(name, number, english, french)
#endif
#ifndef VEL_STRUCTURE_ERROR
// The empty body makes each structure row vanish for an includer that wants only the other kinds,
// and the #ifndef keeps a definition the includer has made. These numbers are a separate series
// from the run-time ones and overlap them: 26 is More_Sub_Than_End_Sub here but To_Missing there,
// so a number identifies an error only together with its kind, which Finish_Raise keeps in
// Last_Was_Structure. Erreur_Structure adds no evaluation detail, so a structure text must be
// complete in itself and not end in ": ".
#define VEL_STRUCTURE_ERROR(name, number, english, french)
#endif
#ifndef VEL_ERROR_PROMPT
#define VEL_ERROR_PROMPT(name, english, french)
#endif

// Run-time errors (Erreur_Execution), numbers 24 to 161.
VEL_RUNTIME_ERROR(Wrong_Parameter_Count, 24, "Not correct expression : error in parameter number",
    "Expression incorrecte : Erreur dans le Nombre de Param\xE8tres")
VEL_RUNTIME_ERROR(Equals_Missing, 25, "\"=\" is missing",
    "Il manque \"=\"")
VEL_RUNTIME_ERROR(To_Missing, 26, "\"TO\" is missing",
    "Il manque \"TO\"")
VEL_RUNTIME_ERROR(Illegal_Variable_Name, 27, "Illegal variable name",
    "Nom de variable incorrect")
VEL_RUNTIME_ERROR(Not_Defined_Variable, 28, "Not defined variable (DIM)",
    "Variable non d\xE9" "clar\xE9" "e (DIM)")
VEL_RUNTIME_ERROR(Bad_Arithmetic_Expression, 29, "Not correct arithmetic expression : ",
    "Expression arithm\xE9tique incorrecte : ")
VEL_RUNTIME_ERROR(Array_Index_Overflow, 30, "Array index overflow or underflow",
    "Indice de tableau hors limites")
VEL_RUNTIME_ERROR(Bad_Index_Expression, 31, "Not correct expression in variable index of array",
    "Expression incorrecte dans une variable indexant un tableau")
VEL_RUNTIME_ERROR(Bad_Logical_Expression, 33, "Not correct logical expression : ",
    "Expression logique incorrecte : ")
VEL_RUNTIME_ERROR(No_End_If_Found, 34, "No corresponding END_IF found",
    "END_IF correspondant introuvable")
VEL_RUNTIME_ERROR(Name_Already_Defined, 35, "Name already defined",
    "Nom d\xE9j\xE0 d\xE9" "fini")
VEL_RUNTIME_ERROR(Too_Many_Dimensions, 36, "Too many dimensions in array variable",
    "Trop de dimensions dans un tableau")
VEL_RUNTIME_ERROR(Name_Is_Function, 37, "Used name is a function name",
    "Le nom utilis\xE9 est r\xE9serv\xE9 pour une fonction")
VEL_RUNTIME_ERROR(Bad_Array_Size, 38, "Not correct array size",
    "Taille de tableau incorrecte")
VEL_RUNTIME_ERROR(Array_Capacity_Exceeded, 39, "Allowed capacity of array exceeded",
    "D\xE9passement de la capacit\xE9 autoris\xE9" "e du tableau")
VEL_RUNTIME_ERROR(Too_Many_Variables, 40, "More variables than allowed Number",
    "Plus de variables que le nombre autoris\xE9")
VEL_RUNTIME_ERROR(For_Bad_Variable, 41, "Loop FOR/NEXT : variable must be simple integer or simple real",
    "Boucle FOR/NEXT : la variable doit \xEAtre un entier simple ou r\xE9" "el simple")
VEL_RUNTIME_ERROR(For_Bad_Start, 42, "Loop FOR/NEXT : not correct START expression : ",
    "Boucle FOR/NEXT : expression START incorrecte : ")
VEL_RUNTIME_ERROR(For_Bad_End, 44, "Loop FOR/NEXT : not correct END expression : ",
    "Boucle FOR/NEXT : expression END incorrecte : ")
VEL_RUNTIME_ERROR(For_Bad_Step, 45, "Loop FOR/NEXT : not correct STEP expression : ",
    "Boucle FOR/NEXT : expression STEP incorrecte : ")
VEL_RUNTIME_ERROR(Bad_Object_Number_Expression, 46, "Not correct expression in OBJECT number : ",
    "Expression incorrecte dans le num\xE9ro d'OBJET : ")
VEL_RUNTIME_ERROR(Object_Number_Out_Of_Range, 47, "OBJECT number out of range",
    "Num\xE9ro d'OBJET hors limites")
VEL_RUNTIME_ERROR(Bad_Expression, 48, "Not correct expression",
    "Expression incorrecte")
VEL_RUNTIME_ERROR(Cannot_Play_Sound, 49, "System not able to PLAY a sound",
    "Le syst\xE8me ne permet pas de jouer un son")
VEL_RUNTIME_ERROR(Not_For_This_Object_Kind, 50, "Not successful command for this kind of OBJECT",
    "Commande non applicable pour ce type d'OBJET")
VEL_RUNTIME_ERROR(Object_Not_Created, 51, "OBJECT does not exist (Not Created)",
    "L'OBJET n'existe pas (pas cr\xE9\xE9)")
VEL_RUNTIME_ERROR(Bad_String_Expression, 52, "Not correct string expression : ",
    "Expression string incorrecte : ")
VEL_RUNTIME_ERROR(Bad_Object3D_Number_Expression, 53, "Not correct expression in 3D OBJECT number : ",
    "Expression incorrecte dans le num\xE9ro d'OBJET 3D : ")
VEL_RUNTIME_ERROR(Bad_Sprite_Number_Expression, 54, "Not correct expression in SPRITE number : ",
    "Expression incorrecte dans le num\xE9ro de SPRITE : ")
VEL_RUNTIME_ERROR(Bad_File_Number_Expression, 55, "Not correct expression in FILE number : ",
    "Expression incorrecte dans le num\xE9ro de FICHIER : ")
VEL_RUNTIME_ERROR(Not_A_Legal_Label, 56, "Not a legal label",
    "Label non valide")
VEL_RUNTIME_ERROR(Wait_Out_Of_Range, 57, "WAIT value must be between 1 and 30000",
    "WAIT doit \xEAtre entre 1 et 30000")
VEL_RUNTIME_ERROR(For_Structure_Error, 58, "Loop FOR/NEXT : error in the structure",
    "Boucle FOR/NEXT : erreur dans la structure")
VEL_RUNTIME_ERROR(No_Data_Found, 59, "No DATA found",
    "Pas trouv\xE9 de DATA")
VEL_RUNTIME_ERROR(Out_Of_Data, 60, "Out of data",
    "Plus aucune donn\xE9" "e")
VEL_RUNTIME_ERROR(Stop, 61, "STOP",
    "STOP")
VEL_RUNTIME_ERROR(Object_Already_Defined, 62, "OBJECT already defined",
    "OBJET d\xE9j\xE0 d\xE9" "fini")
VEL_RUNTIME_ERROR(File_Error, 63, "File error",
    "Erreur de fichier")
VEL_RUNTIME_ERROR(Select_Structure_Error, 64, "Error in SELECT / END_SELECT structure",
    "Erreur dans la structure SELECT / END_SELECT")
// The same fault as No_End_If_Found, met by ELSE rather than by IF; the texts differ.
VEL_RUNTIME_ERROR(No_End_If_After_Else, 65, "No Corresponding END_IF found",
    "Pas trouv\xE9 de END_IF correspondant")
VEL_RUNTIME_ERROR(No_End_While_Found, 66, "No Corresponding END_WHILE found",
    "Pas trouv\xE9 de END_WHILE correspondant")
VEL_RUNTIME_ERROR(No_Repeat_Found, 67, "No Corresponding REPEAT found",
    "Pas trouv\xE9 de REPEAT correspondant")
VEL_RUNTIME_ERROR(Label_Defined_Twice, 68, "Label defined twice",
    "Label d\xE9" "fini deux fois")
VEL_RUNTIME_ERROR(Too_Many_Labels, 69, "More LABELS than allowed number",
    "Plus de LABELS que le nombre autoris\xE9")
VEL_RUNTIME_ERROR(Label_Not_Defined, 70, "Label not defined (LABEL)",
    "Label non d\xE9" "clar\xE9 (LABEL)")
VEL_RUNTIME_ERROR(Value_1_To_2000, 72, "Value must be between 1 and 2000",
    "La valeur doit \xEAtre comprise entre 1 et 2000")
VEL_RUNTIME_ERROR(Value_Greater_Than_1, 73, "Value must be between greater than 1",
    "La valeur doit \xEAtre comprise entre 1 et 30")
VEL_RUNTIME_ERROR(Value_1_To_20, 74, "Value must be between 1 and 20",
    "La valeur doit \xEAtre comprise entre 1 et 20")
VEL_RUNTIME_ERROR(Value_0_To_255, 75, "Value must be between 0 and 255",
    "La valeur doit \xEAtre comprise entre 0 et 255")
VEL_RUNTIME_ERROR(Object3D_Number_Out_Of_Range, 76, "3D OBJECT number out of range",
    "Num\xE9ro d'OBJET 3D hors limites")
VEL_RUNTIME_ERROR(Sprite_Number_Out_Of_Range, 77, "SPRITE number out of range",
    "Num\xE9ro de SPRITE hors limites")
VEL_RUNTIME_ERROR(File_Number_Out_Of_Range, 78, "FILE number out of range",
    "Num\xE9ro de FICHIER hors limites")
VEL_RUNTIME_ERROR(Zero_Or_Negative_Value, 79, "Zero or negative value",
    "Valeur nulle ou n\xE9gative")
VEL_RUNTIME_ERROR(No_Scene3D_For_Object3D, 80, "No SCENE3D to receive this 3D OBJECT",
    "Aucun SCENE3D pour recevoir cet OBJET 3D")
VEL_RUNTIME_ERROR(No_Scene3D_Created, 81, "No SCENE3D is created",
    "Aucun SCENE3D n'est cr\xE9\xE9")
VEL_RUNTIME_ERROR(Object3D_Already_Defined, 82, "3D OBJECT already defined",
    "L'OBJET 3D existe d\xE9j\xE0")
VEL_RUNTIME_ERROR(Return_Without_Gosub, 83, "RETURN without GOSUB",
    "RETURN sans GOSUB")
VEL_RUNTIME_ERROR(Form0_Cannot_Be_Deleted, 84, "FORM0 cannot be deleted",
    "FORM0 ne peut pas \xEAtre supprim\xE9")
VEL_RUNTIME_ERROR(Object_Is_2D_Target, 85, "OBJECT is a 2D TARGET and cannot be deleted",
    "L'OBJET est une CIBLE 2D et ne peut pas \xEAtre supprim\xE9")
VEL_RUNTIME_ERROR(Object_Is_Command_Target, 86, "OBJECT is a COMMAND TARGET and cannot be deleted",
    "L'OBJET est une CIBLE des COMMANDES et ne peut pas \xEAtre supprim\xE9")
VEL_RUNTIME_ERROR(Object_Is_Print_Target, 87, "OBJECT is a PRINT TARGET and cannot be deleted",
    "L'OBJET est une CIBLE des AFFICHAGES et ne peut pas \xEAtre supprim\xE9")
VEL_RUNTIME_ERROR(Object_Father_Of_Itself, 88, "An OBJECT cannot be father of itself",
    "Un OBJET ne peut \xEAtre son p\xE8re")
VEL_RUNTIME_ERROR(Cannot_Link, 89, "Impossible to link",
    "Impossible \xE0 relier")
VEL_RUNTIME_ERROR(No_Scene2D_For_Sprite, 90, "No SCENE2D to receive this SPRITE",
    "Aucun SCENE2D pour recevoir ce SPRITE")
VEL_RUNTIME_ERROR(Sprite_Number_Already_Defined, 91, "SPRITE number already defined",
    "Num\xE9ro de SPRITE d\xE9j\xE0 d\xE9" "fini")
VEL_RUNTIME_ERROR(Object3D_Not_Created, 92, "3D OBJECT does not exist (not created)",
    "L'OBJET 3D n'existe pas (pas cr\xE9\xE9)")
VEL_RUNTIME_ERROR(File_Not_Created, 93, "FILE does not exist (not created)",
    "Le FICHIER n'existe pas (pas cr\xE9\xE9)")
VEL_RUNTIME_ERROR(No_For_Loop, 94, "No loop FOR / NEXT",
    "Pas de boucle FOR / NEXT")
VEL_RUNTIME_ERROR(No_While_Loop, 95, "No loop WHILE / END_WHILE",
    "Pas de boucle WHILE / END_WHILE")
VEL_RUNTIME_ERROR(No_Repeat_Loop, 96, "No loop REPEAT / UNTIL",
    "Pas de boucle REPEAT / UNTIL")
VEL_RUNTIME_ERROR(Cannot_Execute, 97, "Impossible to execute",
    "Impossible d'executer")
VEL_RUNTIME_ERROR(Not_For_This_Object3D_Kind, 98, "Not successful command for this kind of 3D OBJECT",
    "Commande non applicable pour ce type d'OBJET 3D")
VEL_RUNTIME_ERROR(Cannot_Load_File, 99, "Impossible to load the FILE",
    "Impossible de charger le FICHIER")
VEL_RUNTIME_ERROR(Object3D_Chained_To_Itself, 100, "A 3D OBJECT cannot be chained To Itself",
    "Un OBJECT 3D ne peut \xEAtre chain\xE9 \xE0 Lui-M\xEAme")
VEL_RUNTIME_ERROR(Object3D_Already_Chained, 101, "3D OBJECT is already chained",
    "L'OBJET 3D est d\xE9j\xE0 chain\xE9")
VEL_RUNTIME_ERROR(Cannot_Create_Directory, 102, "Impossible to create directory",
    "Impossible de cr\xE9" "er le r\xE9pertoire")
VEL_RUNTIME_ERROR(File_Not_For_Reading, 103, "FILE number not used for reading",
    "Num\xE9ro de FICHIER non utilis\xE9 en lecture")
VEL_RUNTIME_ERROR(Object3D_Has_Children, 104, "3D OBJECT cannot be deleted : it has one or several children",
    "L'OBJET 3D ne peut \xEAtre supprim\xE9: Il a un ou plusieurs fils")
VEL_RUNTIME_ERROR(Cannot_Save_File, 105, "Impossible to save to the FILE",
    "Impossible de sauvegarder dans le FICHIER")
VEL_RUNTIME_ERROR(No_While_Found, 106, "No corresponding WHILE found",
    "Pas trouv\xE9 de WHILE correspondant")
VEL_RUNTIME_ERROR(Excel_Not_Running, 107, "Excel not running",
    "Excel non d\xE9marr\xE9")
VEL_RUNTIME_ERROR(File_Number_Not_Defined, 108, "FILE number not defined",
    "Num\xE9ro de FICHIER non d\xE9" "fini")
VEL_RUNTIME_ERROR(File_Not_For_Writing, 109, "FILE number not used for writing",
    "Num\xE9ro de FICHIER non utilis\xE9 en \xE9" "criture")
VEL_RUNTIME_ERROR(Excel_Already_Running, 110, "Excel already running",
    "Excel d\xE9j\xE0 d\xE9marr\xE9")
VEL_RUNTIME_ERROR(Cannot_Run_Excel, 111, "Impossible to run Excel",
    "Impossible de d\xE9marrer Excel")
VEL_RUNTIME_ERROR(No_File_Opened, 112, "No FILE opened",
    "Aucun FICHIER ouvert")
VEL_RUNTIME_ERROR(File_Already_Exists, 113, "FILE already exists",
    "Le FICHIER existe d\xE9j\xE0")
VEL_RUNTIME_ERROR(Sprite_Not_Created, 114, "SPRITE does not exist (not created)",
    "Le SPRITE n'existe pas (pas cr\xE9\xE9)")
VEL_RUNTIME_ERROR(Parallel_Port_Already_On, 115, "Parallel port is already ON",
    "Le port parall\xE8le est d\xE9j\xE0 ouvert")
VEL_RUNTIME_ERROR(Port_Library_Not_Ready, 116, "Inpout32.dll is not ready",
    "Inpout32.dll n'est pas en service")
VEL_RUNTIME_ERROR(Only_Chain_Variable, 117, "Only chain variable can be used",
    "La variable doit \xEAtre de type chain")
VEL_RUNTIME_ERROR(Parallel_Port_Not_On, 118, "Parallel port is not ON",
    "Le port parall\xE8le n'est pas ouvert")
VEL_RUNTIME_ERROR(Parallel_Port_Already_Off, 119, "Parallel port is already OFF",
    "Le port parall\xE8le est d\xE9j\xE0 ferm\xE9")
VEL_RUNTIME_ERROR(Port_Number_Out_Of_Range, 120, "PORT number out of range",
    "Num\xE9ro de PORT hors limites")
VEL_RUNTIME_ERROR(Value_Above_0_Below_200, 121, "Value must be greater than 0 and less than 200",
    "La valeur doit \xEAtre sup\xE9rieure \xE0 0 et inf\xE9rieure \xE0 200")
VEL_RUNTIME_ERROR(File_Already_Used, 122, "FILE already used",
    "Le FICHIER est d\xE9j\xE0 utilis\xE9")
VEL_RUNTIME_ERROR(Object3D_Points_At_Itself, 123, "A 3D OBJECT cannot point itself",
    "Un OBJECT 3D ne peut se pointer lui-m\xEAme")
VEL_RUNTIME_ERROR(Object3D_Not_This_Father, 124, "3D OBJECT has no father or not this father",
    "L'OBJET 3D n'a aucun PERE ou pas ce PERE")
VEL_RUNTIME_ERROR(Negative_Value, 125, "Negative value",
    "Valeur n\xE9gative")
VEL_RUNTIME_ERROR(Bad_Mail_Address, 126, "No valid mail address",
    "Adresse mail non valide")
VEL_RUNTIME_ERROR(Cannot_Send_Mail, 127, "Impossible to send mail",
    "Impossible d'envoyer le mail")
VEL_RUNTIME_ERROR(Bad_File_Format, 128, "Not correct file format : ",
    "Format de fichier incorrect : ")
VEL_RUNTIME_ERROR(Value_1_To_32, 129, "Value must be between 1 and 32",
    "La valeur doit \xEAtre comprise entre 1 et 32")
VEL_RUNTIME_ERROR(Value_1_To_127, 130, "Value must be between 1 and 127",
    "La valeur doit \xEAtre comprise entre 1 et 127")
VEL_RUNTIME_ERROR(Midi_Not_On, 131, "MIDI output is not ON",
    "La sortie MIDI n'est pas ouverte")
VEL_RUNTIME_ERROR(Midi_Already_On, 132, "MIDI output is already ON",
    "La sortie MIDI est d\xE9j\xE0 ouverte")
VEL_RUNTIME_ERROR(Cannot_Use_Midi, 133, "Not possible to use MIDI output",
    "Impossible d'utiliser la sortie MIDI")
VEL_RUNTIME_ERROR(Midi_Note_Out_Of_Range, 134, "MIDI note out of range",
    "Note MIDI hors limites")
VEL_RUNTIME_ERROR(Midi_Note_Type_Out_Of_Range, 135, "MIDI note type out of range",
    "Type de note MIDI hors limites")
VEL_RUNTIME_ERROR(Cannot_Load_Dll, 136, "Impossible to load DLL",
    "Impossible de charger la DLL")
VEL_RUNTIME_ERROR(No_Dll_In_Use, 137, "No DLL in use",
    "Pas de DLL utilis\xE9" "e")
VEL_RUNTIME_ERROR(Dll_Already_Used, 138, "A DLL is already used",
    "Une DLL est d\xE9j\xE0 utilis\xE9" "e")
VEL_RUNTIME_ERROR(Cannot_Remove_Directory, 139, "Impossible to remove directory (not empty or protected)",
    "Impossible de d\xE9truire le r\xE9pertoire (non vide ou prot\xE9g\xE9)")
VEL_RUNTIME_ERROR(Extension_Not_Bmp_Or_Jpg, 140, "File extension must be .BMP or .JPG",
    "L'extension de fichier doit \xEAtre .BMP ou .JPG")
VEL_RUNTIME_ERROR(Value_Minus_128_To_127, 141, "Value must be between -128 and 127",
    "La valeur doit \xEAtre comprise entre -128 et 127")
VEL_RUNTIME_ERROR(Only_One_Index_Integer_Array, 145, "Only 1 index integer array variable can be used",
    "La variable doit \xEAtre de type tableau entier 1 indice")
VEL_RUNTIME_ERROR(Trace_Already_Running, 146, "TRACE already running",
    "TRACE d\xE9j\xE0 d\xE9marr\xE9")
VEL_RUNTIME_ERROR(Trace_Not_Running, 147, "TRACE not running",
    "TRACE pas d\xE9marr\xE9")
VEL_RUNTIME_ERROR(Label_Found_Several_Times, 149, "LABEL found several times",
    "LABEL trouv\xE9 plusieurs fois")
VEL_RUNTIME_ERROR(Bad_Sub_Name, 150, "Not correct SUB name",
    "Nom de SUB incorrect")
VEL_RUNTIME_ERROR(Sub_Name_Already_Used, 151, "SUB name is already used",
    "Nom de SUB d\xE9j\xE0 utilis\xE9")
VEL_RUNTIME_ERROR(End_Sub_Without_Call, 152, "END_SUB without CALL",
    "END_SUB sans appel")
VEL_RUNTIME_ERROR(Dim_Local_Without_Sub, 153, "DIM_LOCAL without SUB",
    "DIM_LOCAL sans SUB")
VEL_RUNTIME_ERROR(Variable_Is_Parameter, 154, "Variable already declared as parameter",
    "Variable d\xE9j\xE0 d\xE9" "clar\xE9" "e comme param\xE8tre")
VEL_RUNTIME_ERROR(Bad_Sub_Parameter, 155, "Not correct SUB parameter",
    "Param\xE8tre incorrect de SUB")
VEL_RUNTIME_ERROR(Bad_Sub_Parameter_Count, 156, "Not correct parameter number in SUB call",
    "Appel de SUB avec nombre incorrect de param\xE8tres")
VEL_RUNTIME_ERROR(Unknown_Sub, 157, "Call of unknown SUB",
    "Appel de SUB inconnu")
VEL_RUNTIME_ERROR(Value_Above_Object_Size, 158, "Value greater than object size",
    "Valeur sup\xE9rieure \xE0 la taille de l'objet")
VEL_RUNTIME_ERROR(Grid_Only_Fixed_Cells, 159, "GRID with only fixed cells",
    "GRID avec uniquement des cellules fixes")
VEL_RUNTIME_ERROR(Cannot_Insert, 160, "Not possible to insert",
    "Insertion impossible")
VEL_RUNTIME_ERROR(Unknown_Directory, 161, "Unknown directory",
    "R\xE9pertoire inconnu")

// Structure errors (Erreur_Structure): the checks made before the run and the nesting limit of
// the return stack, numbers 5 to 27.
VEL_STRUCTURE_ERROR(More_End_If_Than_If, 5, "More END_IF than IF",
    "Plus de END_IF que de IF")
VEL_STRUCTURE_ERROR(More_If_Than_End_If, 6, "More IF than END_IF",
    "Plus de IF que de END_IF")
VEL_STRUCTURE_ERROR(More_Else_Than_If, 7, "More ELSE than IF",
    "Plus de ELSE que de IF")
VEL_STRUCTURE_ERROR(More_Else_Than_End_If, 8, "More ELSE than END_IF",
    "Plus de ELSE que de END_IF")
VEL_STRUCTURE_ERROR(More_Next_Than_For, 9, "More NEXT than FOR",
    "Plus de NEXT que de FOR")
VEL_STRUCTURE_ERROR(More_For_Than_Next, 10, "More FOR than NEXT",
    "Plus de FOR que de NEXT")
VEL_STRUCTURE_ERROR(More_End_While_Than_While, 12, "More END_WHILE than WHILE",
    "Plus de END_WHILE que de WHILE")
VEL_STRUCTURE_ERROR(More_While_Than_End_While, 13, "More WHILE than END_WHILE",
    "Plus de WHILE que de END_WHILE")
VEL_STRUCTURE_ERROR(More_Until_Than_Repeat, 16, "More UNTIL than REPEAT",
    "Plus de UNTIL que de REPEAT")
VEL_STRUCTURE_ERROR(More_Repeat_Than_Until, 17, "More REPEAT than UNTIL",
    "Plus de REPEAT que de UNTIL")
VEL_STRUCTURE_ERROR(More_End_Select_Than_Select, 18, "More END_SELECT than SELECT",
    "Plus de END_SELECT que de SELECT")
VEL_STRUCTURE_ERROR(More_Select_Than_End_Select, 19, "More SELECT than END_SELECT",
    "Plus de SELECT que de END_SELECT")
VEL_STRUCTURE_ERROR(Bad_Case_Value, 22, "Error in Value after CASE",
    "Erreur dans la valeur apr\xE8s CASE")
VEL_STRUCTURE_ERROR(Case_Value_Twice, 23, "Two CASE with the Same value",
    "Deux CASE avec la m\xEAme valeur")
VEL_STRUCTURE_ERROR(More_Sub_Than_End_Sub, 26, "More SUB than END_SUB",
    "Plus de SUB que de END_SUB")
VEL_STRUCTURE_ERROR(Too_Much_Nesting, 27, "Too much nested GOSUB or EVENTS (more than 1000)",
    "Trop de GOSUB ou d'EVENEMENTS imbriqu\xE9s (plus de 1000)")

// Fixed parts of the question STOP asks, in the message language, before it raises Stop:
// "STOP at line " + source line + ". Continue or Not ?".
VEL_ERROR_PROMPT(Stop_Before_Line, "STOP at line ", "STOP en ligne ")
VEL_ERROR_PROMPT(Stop_After_Line, ". Continue or Not ?", ". Continue ou Non ?")

#undef VEL_RUNTIME_ERROR
#undef VEL_STRUCTURE_ERROR
#undef VEL_ERROR_PROMPT
