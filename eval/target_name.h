// The reading of a written target NAME, NAME(i) or NAME(i,j): its name and index texts,
// shared by the assignment and the variable-reference resolver.
#pragma once

#include <string_view>

namespace vel {

// Which ")" ends the index text of NAME(...). The assignment reads up to the final one, so
// A(B(1))=2 has the index B(1); a variable reference stops at the first one after "(".
enum class IndexClose { Last, First };

// A target cut into its parts. Every part is a view into the text given to Split_Target and
// is not trimmed, so "A (1)" has the name "A " (which no name rule accepts).
struct TargetName {
  bool Well_Formed = true;     // false: the text ends with ")" but has no "("
  std::string_view Name;       // before the first "("; the whole text when there is no index
  int Index_Count = 0;         // 0 without index; 1 or 2 as a comma at depth 0 cuts Indexes
  std::string_view Indexes;    // between the "(" and the closing ")": a one-index array takes
                               // all of it as its index, commas included
  std::string_view First;      // Indexes before its first comma at depth 0 (all of it for 1)
  std::string_view Second;     // Indexes after that comma (empty for 1)
};

// A text is indexed when it ends with ")". Names are not checked here: each caller applies
// the name rule and reports in its own way.
TargetName Split_Target(std::string_view text, IndexClose close);

}  // namespace vel
