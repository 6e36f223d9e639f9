// Values of the 36 system entries, computed each time a program reads one: the clock, the
// current directory and its listing, the key buffer, the last error, the command line, the
// screen, and the counters and targets of the event, object and output state.
#include "eval/system_entries.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "eval/evaluator.h"
#include "eval/number_format.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

constexpr std::array<std::string_view, System_Entry_Count> kNames = {
    "CLIPBOARD_STRING_PASTE$", "DATE$", "DIR_CURRENT$", "ERROR_LINE", "ERROR_NUMBER", "ERROR_TYPE$",
    "FILE_FIND_FIRST$", "FILE_FIND_NEXT$", "MESSAGE_TEXT$", "NUMBER_VARIABLES", "PARAM_NUMBER",
    "SCREEN_X", "SCREEN_Y", "TIME$", "INKEY$", "KEY_DOWN_CODE", "KEY_DOWN_SPECIAL", "KEY_UP_CODE",
    "KEY_UP_SPECIAL", "SCANCODE", "NUMBER_CHANGE", "NUMBER_EVENTS", "NUMBER_CLICK",
    "NUMBER_DOUBLE_CLICK", "NUMBER_CURRENT_LINE", "NUMBER_KEY_DOWN", "NUMBER_KEY_UP",
    "NUMBER_OBJECTS", "NUMBER_PRINT_TARGET", "NUMBER_2D_TARGET", "NUMBER_COMMAND_TARGET",
    "NUMBER_INPUT_SOURCE", "NUMBER_SPRITES", "NUMBER_SPRITE_TARGET", "NUMBER_3D_OBJECTS",
    "NUMBER_3D_TARGET"};

// NUMBER_VARIABLES is the size of the variable table less this: 16 before any declaration,
// since the table then holds the 36 system entries.
constexpr int32_t Counted_From = 20;

// Name given by the directory listing when it has nothing (more) to give.
constexpr const char* No_More_Names = "_";

// Sizes of the object, sprite and 3D tables. The run state holds no such tables yet, so each
// count is 0; this is the one place their entries read, for those tables to plug into.
int32_t Object_Count(const Interpreter&) { return 0; }
int32_t Sprite_Count(const Interpreter&) { return 0; }
int32_t Object_3D_Count(const Interpreter&) { return 0; }

// A decimal line text ("12", "-1") as a number, 0 when empty or not a whole number.
double Line_Number(const Text& line) {
  int64_t v = 0;
  return Parse_Whole(line, v) ? static_cast<double>(v) : 0;
}

Text Current_Directory() {
  std::vector<char> buf(256);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return Text();
    buf.resize(buf.size() * 2);
  }
  return Text(buf.data());
}

// "." and ".." first, as the listing of a directory begins, then plain byte order.
bool Listing_Order(const Text& a, const Text& b) {
  auto rank = [](const Text& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
  return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
}

// Reads every entry of the current directory, hidden ones included. An unreadable directory
// gives an empty listing; an error part-way keeps what was read and marks the listing faulted.
void Start_Listing(FileListing& listing) {
  listing = FileListing{};
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return;
  for (;;) {
    errno = 0;
    dirent* e = ::readdir(dir);
    if (e == nullptr) {
      listing.Faulted = errno != 0;
      break;
    }
    listing.Names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  std::sort(listing.Names.begin(), listing.Names.end(), Listing_Order);
}

Text Next_Name(Interpreter& in) {
  FileListing& listing = in.File_Find;
  if (listing.Next < listing.Names.size()) return listing.Names[listing.Next++];
  if (listing.Faulted)
    Set_Evaluation_Failure(in, "Use FILE_FIND_FIRST$ before FILE_FIND_NEXT$",
                           "Utiliser FILE_FIND_FIRST$ avant FILE_FIND_NEXT$");
  return No_More_Names;
}

Text Inkey(Interpreter& in) {
  in.desktop.Process_Messages();
  Text key;
  key.swap(in.events.Texte_Touche);
  return key;
}

struct TextEntry {
  std::string_view Name;
  Text (*Read)(Interpreter&);
};

constexpr TextEntry kTextEntries[] = {
    {"CLIPBOARD_STRING_PASTE$", [](Interpreter& in) { return Text(in.desktop.Clipboard_Text()); }},
    {"DATE$", [](Interpreter& in) { return Text(in.desktop.Short_Date()); }},
    {"DIR_CURRENT$", [](Interpreter&) { return Current_Directory(); }},
    {"ERROR_TYPE$", [](Interpreter& in) { return in.err.Message_Erreur; }},
    {"FILE_FIND_FIRST$",
     [](Interpreter& in) {
       Start_Listing(in.File_Find);
       return Next_Name(in);
     }},
    {"FILE_FIND_NEXT$", Next_Name},
    {"MESSAGE_TEXT$", [](Interpreter& in) { return in.Message_Text; }},
    {"TIME$", [](Interpreter& in) { return Text(in.desktop.Long_Time()); }},
    {"INKEY$", Inkey},
};

struct RealEntry {
  std::string_view Name;
  double (*Read)(Interpreter&);
};

constexpr RealEntry kRealEntries[] = {
    {"ERROR_LINE", [](Interpreter& in) { return Line_Number(in.err.Ligne_Erreur); }},
    {"ERROR_NUMBER", [](Interpreter& in) { return double(in.err.Numero_Erreur); }},
    {"NUMBER_VARIABLES", [](Interpreter& in) { return double(in.vars.Count() - Counted_From); }},
    {"PARAM_NUMBER", [](Interpreter& in) { return double(in.host.Arguments.size()); }},
    {"SCREEN_X", [](Interpreter& in) { return double(in.desktop.Screen_Width()); }},
    {"SCREEN_Y", [](Interpreter& in) { return double(in.desktop.Screen_Height()); }},
    {"KEY_DOWN_CODE", [](Interpreter& in) { return double(in.events.Key_Down_Code); }},
    {"KEY_DOWN_SPECIAL", [](Interpreter& in) { return double(in.events.Key_Down_Special); }},
    {"KEY_UP_CODE", [](Interpreter& in) { return double(in.events.Key_Up_Code); }},
    {"KEY_UP_SPECIAL", [](Interpreter& in) { return double(in.events.Key_Up_Special); }},
    {"SCANCODE", [](Interpreter& in) { return double(in.desktop.Scan_Code()); }},
    {"NUMBER_CHANGE", [](Interpreter& in) { return double(in.events.Last_Change); }},
    {"NUMBER_EVENTS", [](Interpreter& in) { return double(in.events.Queue_Count); }},
    {"NUMBER_CLICK", [](Interpreter& in) { return double(in.events.Last_Click); }},
    {"NUMBER_DOUBLE_CLICK", [](Interpreter& in) { return double(in.events.Last_Double_Click); }},
    {"NUMBER_CURRENT_LINE",
     [](Interpreter& in) { return Line_Number(Source_Line_Of(in.run, in.run.Ligne_Courante)); }},
    {"NUMBER_KEY_DOWN", [](Interpreter& in) { return double(in.events.Last_Key_Down); }},
    {"NUMBER_KEY_UP", [](Interpreter& in) { return double(in.events.Last_Key_Up); }},
    {"NUMBER_OBJECTS", [](Interpreter& in) { return double(Object_Count(in)); }},
    {"NUMBER_PRINT_TARGET", [](Interpreter& in) { return double(in.targets.Print); }},
    {"NUMBER_2D_TARGET", [](Interpreter& in) { return double(in.targets.Target_2D); }},
    {"NUMBER_COMMAND_TARGET", [](Interpreter& in) { return double(in.targets.Command); }},
    {"NUMBER_INPUT_SOURCE", [](Interpreter& in) { return double(in.targets.Input); }},
    {"NUMBER_SPRITES", [](Interpreter& in) { return double(Sprite_Count(in)); }},
    {"NUMBER_SPRITE_TARGET", [](Interpreter& in) { return double(in.targets.Sprite); }},
    {"NUMBER_3D_OBJECTS", [](Interpreter& in) { return double(Object_3D_Count(in)); }},
    {"NUMBER_3D_TARGET", [](Interpreter& in) { return double(in.targets.Target_3D); }},
};

static_assert(std::size(kTextEntries) + std::size(kRealEntries) == System_Entry_Count);

template <typename Entry, size_t N>
const Entry* Find_Entry(const Entry (&table)[N], std::string_view name) {
  for (const Entry& e : table)
    if (e.Name == name) return &e;
  return nullptr;
}

}  // namespace

std::string_view System_Entry_Name(int index) { return kNames.at(static_cast<size_t>(index)); }

bool System_Text(Interpreter& in, std::string_view upper_name, Text& out) {
  const TextEntry* e = Find_Entry(kTextEntries, upper_name);
  if (e == nullptr) return false;
  out = e->Read(in);
  return true;
}

bool System_Real(Interpreter& in, std::string_view upper_name, double& out) {
  const RealEntry* e = Find_Entry(kRealEntries, upper_name);
  if (e == nullptr) return false;
  out = e->Read(in);
  return true;
}

}  // namespace vel
