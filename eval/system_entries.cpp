// The table of the 36 system entries in creation order, each with the reader that computes its
// value when a program reads it: the clock, the current directory and its listing, the key
// buffer, the last error, the command line, the screen, and the event, object and output state.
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
#include "eval/system_name.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/subsystem.h"

namespace vel {

namespace {

// NUMBER_VARIABLES is the size of the variable table less this: 16 before any declaration,
// since the table then holds the 36 system entries.
constexpr int32_t Counted_From = 20;

// Name given by the directory listing when it has nothing (more) to give.
constexpr const char* No_More_Names = "_";

// Sizes of the object, sprite and 3D tables, as the subsystem that owns each table counts it.
template <const char* Entry>
double Table_Count(Interpreter& in) {
  return double(Subsystem_Count(in, Entry));
}
constexpr char Objects_Entry[] = "NUMBER_OBJECTS";
constexpr char Sprites_Entry[] = "NUMBER_SPRITES";
constexpr char Objects_3D_Entry[] = "NUMBER_3D_OBJECTS";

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
  return From_System_Name(buf.data());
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
    listing.Names.push_back(From_System_Name(e->d_name));
  }
  ::closedir(dir);
  std::sort(listing.Names.begin(), listing.Names.end(), Listing_Order);
}

Text Next_Name(Interpreter& in) {
  FileListing& listing = in.File_Find;
  if (listing.Next < listing.Names.size()) return listing.Names[listing.Next++];
  if (listing.Faulted)
    Set_Evaluation_Failure(in, Detail::Find_First_Before_Next);
  return No_More_Names;
}

Text Inkey(Interpreter& in) {
  Let_Messages_Run(in);
  Text key;
  key.swap(in.events.Texte_Touche);
  return key;
}

constexpr bool Reading_Changes_State = true;

constexpr SystemEntry Text_Entry(std::string_view name, SystemEntry::TextReader read,
                                 bool side_effects = false) {
  return {name, SystemKind::Text, read, nullptr, side_effects};
}
constexpr SystemEntry Number_Entry(std::string_view name, SystemEntry::NumberReader read) {
  return {name, SystemKind::Number, nullptr, read, false};
}

constexpr std::array kEntries = {
    Text_Entry("CLIPBOARD_STRING_PASTE$", [](Interpreter& in) { return Text(in.desktop.Clipboard_Text()); }),
    Text_Entry("DATE$", [](Interpreter& in) { return Text(in.desktop.Short_Date()); }),
    Text_Entry("DIR_CURRENT$", [](Interpreter&) { return Current_Directory(); }),
    Number_Entry("ERROR_LINE", [](Interpreter& in) { return Line_Number(in.err.Ligne_Erreur); }),
    Number_Entry("ERROR_NUMBER", [](Interpreter& in) { return double(in.err.Numero_Erreur); }),
    Text_Entry("ERROR_TYPE$", [](Interpreter& in) { return in.err.Message_Erreur; }),
    Text_Entry("FILE_FIND_FIRST$",
               [](Interpreter& in) {
                 Start_Listing(in.File_Find);
                 return Next_Name(in);
               },
               Reading_Changes_State),
    Text_Entry("FILE_FIND_NEXT$", Next_Name, Reading_Changes_State),
    Text_Entry("MESSAGE_TEXT$", [](Interpreter& in) { return in.Message_Text; }),
    Number_Entry("NUMBER_VARIABLES", [](Interpreter& in) { return double(in.vars.Count() - Counted_From); }),
    Number_Entry("PARAM_NUMBER", [](Interpreter& in) { return double(in.host.Arguments.size()); }),
    Number_Entry("SCREEN_X", [](Interpreter& in) { return double(in.desktop.Screen_Width()); }),
    Number_Entry("SCREEN_Y", [](Interpreter& in) { return double(in.desktop.Screen_Height()); }),
    Text_Entry("TIME$", [](Interpreter& in) { return Text(in.desktop.Long_Time()); }),
    Text_Entry("INKEY$", Inkey, Reading_Changes_State),
    Number_Entry("KEY_DOWN_CODE", [](Interpreter& in) { return double(in.events.Key_Down_Code); }),
    Number_Entry("KEY_DOWN_SPECIAL", [](Interpreter& in) { return double(in.events.Key_Down_Special); }),
    Number_Entry("KEY_UP_CODE", [](Interpreter& in) { return double(in.events.Key_Up_Code); }),
    Number_Entry("KEY_UP_SPECIAL", [](Interpreter& in) { return double(in.events.Key_Up_Special); }),
    Number_Entry("SCANCODE", [](Interpreter& in) { return double(in.desktop.Scan_Code()); }),
    Number_Entry("NUMBER_CHANGE", [](Interpreter& in) { return double(in.events.Last_Change); }),
    Number_Entry("NUMBER_EVENTS", [](Interpreter& in) { return double(in.events.Queue_Count); }),
    Number_Entry("NUMBER_CLICK", [](Interpreter& in) { return double(in.events.Last_Click); }),
    Number_Entry("NUMBER_DOUBLE_CLICK", [](Interpreter& in) { return double(in.events.Last_Double_Click); }),
    Number_Entry("NUMBER_CURRENT_LINE",
                 [](Interpreter& in) { return Line_Number(Source_Line_Of(in.run, in.run.Ligne_Courante)); }),
    Number_Entry("NUMBER_KEY_DOWN", [](Interpreter& in) { return double(in.events.Last_Key_Down); }),
    Number_Entry("NUMBER_KEY_UP", [](Interpreter& in) { return double(in.events.Last_Key_Up); }),
    Number_Entry(Objects_Entry, Table_Count<Objects_Entry>),
    Number_Entry("NUMBER_PRINT_TARGET", [](Interpreter& in) { return double(in.targets.Print); }),
    Number_Entry("NUMBER_2D_TARGET", [](Interpreter& in) { return double(in.targets.Target_2D); }),
    Number_Entry("NUMBER_COMMAND_TARGET", [](Interpreter& in) { return double(in.targets.Command); }),
    Number_Entry("NUMBER_INPUT_SOURCE", [](Interpreter& in) { return double(in.targets.Input); }),
    Number_Entry(Sprites_Entry, Table_Count<Sprites_Entry>),
    Number_Entry("NUMBER_SPRITE_TARGET", [](Interpreter& in) { return double(in.targets.Sprite); }),
    Number_Entry(Objects_3D_Entry, Table_Count<Objects_3D_Entry>),
    Number_Entry("NUMBER_3D_TARGET", [](Interpreter& in) { return double(in.targets.Target_3D); }),
};

static_assert(kEntries.size() == System_Entry_Count);
// The store creates each entry with the kind its name gives: '$' makes a text.
static_assert(std::all_of(kEntries.begin(), kEntries.end(), [](const SystemEntry& e) {
  return (e.Name.back() == '$') == (e.Kind == SystemKind::Text);
}));

// The rows' indexes in name order, for the lookup that every read of a variable makes first.
constexpr auto kBy_Name = [] {
  std::array<uint8_t, kEntries.size()> order{};
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint8_t>(i);
  std::sort(order.begin(), order.end(),
            [](uint8_t a, uint8_t b) { return kEntries[a].Name < kEntries[b].Name; });
  return order;
}();

static_assert(std::adjacent_find(kBy_Name.begin(), kBy_Name.end(), [](uint8_t a, uint8_t b) {
                return kEntries[a].Name == kEntries[b].Name;
              }) == kBy_Name.end(),
              "system entry names are unique");

}  // namespace

std::span<const SystemEntry, System_Entry_Count> System_Entries() { return kEntries; }

std::string_view System_Entry_Name(int index) { return kEntries.at(static_cast<size_t>(index)).Name; }

const SystemEntry* Find_System_Entry(std::string_view upper_name) {
  auto it = std::lower_bound(kBy_Name.begin(), kBy_Name.end(), upper_name,
                             [](uint8_t row, std::string_view name) { return kEntries[row].Name < name; });
  return it != kBy_Name.end() && kEntries[*it].Name == upper_name ? &kEntries[*it] : nullptr;
}

bool System_Text(Interpreter& in, std::string_view upper_name, Text& out) {
  const SystemEntry* e = Find_System_Entry(upper_name);
  if (e == nullptr || e->Kind != SystemKind::Text) return false;
  out = e->Read_Text(in);
  return true;
}

bool System_Real(Interpreter& in, std::string_view upper_name, double& out) {
  const SystemEntry* e = Find_System_Entry(upper_name);
  if (e == nullptr || e->Kind != SystemKind::Number) return false;
  out = e->Read_Number(in);
  return true;
}

}  // namespace vel
