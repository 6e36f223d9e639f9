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

#undef VEL_FAILURE_DETAIL
