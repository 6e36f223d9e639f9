// The run state: execution position, argument slots, the structure tables filled before the
// run, the return stacks, SUB calls and the DATA pointer. One RunState lives in each
// Interpreter; Init_Analyseur_De_Ligne resets it before every run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eval/text.h"

namespace vel {

struct IfEntry { int32_t If_Line = 0, Else_Line = 0, End_If_Line = 0; };
struct ForEntry {
  Text Variable;            // upper case
  int32_t Kind = 0;         // 1 integer, 3 real
  int32_t For_Line = 0, Next_Line = 0;
  double End_Value = 0, Step = 1.0;
};
struct WhileEntry { int32_t While_Line = 0, End_While_Line = 0; };
struct RepeatEntry { int32_t Repeat_Line = 0, Until_Line = 0; };
struct SelectEntry { int32_t Select_Line = 0, End_Select_Line = 0, Case_Count = 0; };
struct SubEntry {
  int32_t Sub_Line = 0, End_Sub_Line = 0, Param_Count = 0;
  Text Name;                          // upper case
  std::vector<Text> Param_Names;      // from 1; composed names SUBNAME!PARAM
  std::vector<int32_t> Param_Kinds;   // from 1; 1 integer, 2 text, 3 real
};
struct LabelEntry { Text Name; int32_t Line = 0; };

// Entries are numbered from 1; Capacity follows the growth rule of the run tables: when the
// entry about to be written reaches the capacity, the capacity becomes that number and the
// table holds at least n + 2 entries.
template <typename E>
struct RunTable {
  std::vector<E> Entries;  // Entries[0] unused
  int32_t Capacity = 0;
  int32_t Count = 0;

  void Size_To(int32_t capacity) {
    Capacity = capacity;
    if (Entries.size() < static_cast<size_t>(capacity) + 1) Entries.resize(static_cast<size_t>(capacity) + 1);
  }
  // Makes entry n writable, growing by the rule above.
  E& At_Grow(int32_t n) {
    if (n >= Capacity) {
      Capacity = n;
      if (Entries.size() < static_cast<size_t>(n) + 2) Entries.resize(static_cast<size_t>(n) + 2);
    }
    return Entries[static_cast<size_t>(n)];
  }
  // Clears every entry up to the capacity and the count (what each structure check does first).
  void Clear() {
    for (auto& e : Entries) e = E{};
    Count = 0;
  }
  void Release() { Entries.clear(); Entries.shrink_to_fit(); Capacity = 0; Count = 0; }
};

// Hash of texts that also takes views, so lookups by a view copy nothing.
struct Text_Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using Text_Index = std::unordered_map<Text, int32_t, Text_Hash, std::equal_to<>>;

// The declared labels, with a name index beside the entries so that a jump costs one lookup.
// The index holds the first entry of each name, which is the entry a scan from 1 finds.
struct LabelTable : RunTable<LabelEntry> {
  Text_Index By_Name;
  // The prepared lines that read NAME: once upper-cased, by NAME: their index, or -2 when
  // several lines read the same. Built at the first LABEL statement of a run.
  Text_Index Label_Lines;
  bool Lines_Indexed = false;

  void Insert(std::string_view name, int32_t line) {
    LabelEntry& e = At_Grow(Count + 1);
    e.Name = Text(name);
    e.Line = line;
    ++Count;
    By_Name.emplace(e.Name, Count);
  }
  // The line of declared label `name`, or false.
  bool Find(std::string_view name, int32_t& line) const {
    const auto it = By_Name.find(name);
    if (it == By_Name.end() || it->second > Count || static_cast<size_t>(it->second) >= Entries.size()) return false;
    line = Entries[static_cast<size_t>(it->second)].Line;
    return true;
  }
  void Clear() {
    RunTable::Clear();
    Forget_Index();
  }
  void Release() {
    RunTable::Release();
    Forget_Index();
  }

 private:
  void Forget_Index() {
    By_Name.clear();
    Label_Lines.clear();
    Lines_Indexed = false;
  }
};

struct RunState {
  // Prepared program (Lance_Programme fills these).
  std::vector<Text> Lignes;
  std::vector<Text> Numeros_Lignes;  // decimal source line numbers, one per prepared line

  int32_t Ligne_Courante = 0;
  int32_t Derniere_Ligne = -1;
  Text Texte_Ligne;          // upper-cased by the dispatcher
  // True when the run loop has moved to Lignes[Ligne_Courante] without copying it into
  // Texte_Ligne: the dispatcher reads the line there and copies it only when the kept
  // recognition of the line cannot run it. The dispatcher clears it.
  bool Texte_Dans_Lignes = false;
  Text Ligne_Ecrite;         // the line as written, kept by the dispatcher for case-keeping arguments
  int32_t Code_Commande = 0;
  std::array<Text, 6> Parametre;  // Parametre[1] .. Parametre[5]
  bool Reexecuter = false;
  bool Arret = false;
  bool Erreur_Separation = false;

  // Structure tables (Controle_IF ... Controle_SUB).
  RunTable<IfEntry> Tableau_If;
  RunTable<ForEntry> Tableau_Boucles_For;
  RunTable<WhileEntry> Tableau_While;
  RunTable<RepeatEntry> Tableau_Repeat;
  RunTable<SelectEntry> Tableau_Select;
  // [select entry][case number], both from 1.
  std::vector<std::vector<int32_t>> Lignes_Case;
  std::vector<std::vector<int32_t>> Valeurs_Case;
  int32_t Case_Capacity = 0;
  RunTable<SubEntry> Tableau_Sub;
  LabelTable Tableau_Labels;

  // Return stack shared by GOSUB and injected events; used from index 1, at most 999 deep.
  std::vector<int32_t> Pile_Retour;
  int32_t Capacite_Retour = 0;
  int32_t Profondeur_Retour = 0;

  // Active SUB calls.
  static constexpr int32_t Max_Sub_Depth = 1000;
  std::array<int32_t, Max_Sub_Depth + 1> Pile_Sub{};
  int32_t Profondeur_Sub = 0;
  std::vector<Text> Noms_Sub;
  bool Dans_Sub = false;
  Text Sub_Courante;         // written through Set_Sub_Courante
  // Changes whenever Sub_Courante's text does: a scope kept with the same number has the
  // same SUB name, without comparing the texts.
  uint64_t Sub_Serial = 1;
  void Set_Sub_Courante(std::string_view name) {
    if (Sub_Courante == name) return;
    Sub_Courante.assign(name);
    ++Sub_Serial;
  }
  int32_t Index_Sub = 0;

  // DATA pointer.
  bool DATA_Present = false;
  int32_t Premiere_Ligne_DATA = 0;
  Text Premier_Texte_DATA;
  int32_t Ligne_DATA = 0;
  Text Texte_DATA;          // the items of the DATA line at Ligne_DATA
  size_t Position_DATA = 0; // where the next item starts in Texte_DATA

  // Event state used by RETURN: a queued event's label is running.
  bool Dans_Evenement = false;
};

// Source line number (as text) of a prepared line index; "-1" when out of range.
Text Source_Line_Of(const RunState& run, int32_t index);

}  // namespace vel
