// The token chain used by the reduction engine: the work area's signature and value list held
// as a linked sequence with an index of where each searched pattern occurs.
//
// Every reduction replaces a short group of adjacent tokens by one token, so only the
// occurrences that start a few tokens before the group can change. The chain keeps, for each
// pattern, the set of token positions where it starts and updates that set around each
// replacement; the first occurrence of a pattern is then found without rescanning the
// signature, which keeps long expressions tractable while the rules keep their exact meaning.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "eval/text.h"

namespace vel {

// Whether a name token's text is this upper-case word, in any case ("and" is AND).
bool Is_Word(std::string_view text, std::string_view upper_word);

// One letter pattern searched by the rules, such as "N*N" or "V(L)". When Name_Not_NOT is
// set, every V of the pattern must be a name other than NOT (any case).
struct Pattern {
  std::string_view Letters;
  bool Name_Not_NOT = false;
};

// The patterns of one phase of the engine. Built once; Add returns the id the rules search by.
class PatternSet {
 public:
  int Add(std::string_view letters, bool name_not_NOT = false);
  size_t Size() const { return patterns_.size(); }
  const Pattern& At(int id) const { return patterns_[static_cast<size_t>(id)]; }
  const std::vector<int>& Starting_With(char letter) const {
    return by_first_[static_cast<unsigned char>(letter)];
  }
  size_t Longest() const { return longest_; }

 private:
  std::vector<Pattern> patterns_;
  std::vector<int> by_first_[256];
  size_t longest_ = 0;
};

class TokenChain {
 public:
  static constexpr int32_t None = -1;

  // Takes the tokens out of the two sequences (left empty) and indexes every pattern of the set.
  TokenChain(const PatternSet& patterns, Text& signature, std::vector<Text>& values);
  TokenChain(const TokenChain&) = delete;
  TokenChain& operator=(const TokenChain&) = delete;

  // Puts the remaining tokens back into the two sequences, in order.
  void Store(Text& signature, std::vector<Text>& values);

  int32_t Size() const { return size_; }
  int32_t First() const { return first_; }
  int32_t Last() const { return last_; }
  int32_t Next(int32_t node) const { return node == None ? None : next_[static_cast<size_t>(node)]; }
  int32_t Prev(int32_t node) const { return node == None ? None : prev_[static_cast<size_t>(node)]; }
  // The node k places after `node` (k >= 0), None past the end.
  int32_t Forward(int32_t node, int k) const;
  char Letter(int32_t node) const { return letters_[static_cast<size_t>(node)]; }
  const Text& Value(int32_t node) const { return values_[static_cast<size_t>(node)]; }
  // Moves a value out, to build a result from it (the node is then replaced).
  Text Take_Value(int32_t node) { return std::move(values_[static_cast<size_t>(node)]); }

  // Whether the signature begins (ends) with these letters.
  bool Starts_With(std::string_view letters) const;
  bool Ends_With(std::string_view letters) const;

  // First node where the pattern with this id starts, None when it does not occur.
  int32_t Find(int pattern) const;

  // Replaces `count` tokens from `node` on by one token, which keeps the first node's place.
  void Replace(int32_t node, int count, char letter, Text value);

 private:
  bool Matches(const Pattern& p, int32_t node) const;
  void Index_Starts(int32_t node);
  void Unindex_Starts(int32_t node);

  // Occurrence sets: one hierarchical bitset per pattern over the node numbers, all in one
  // block. Level 0 holds one bit per node; a bit of level k+1 is set when the matching word
  // of level k is not zero.
  void Insert(int pattern, uint32_t node);
  void Erase(int pattern, uint32_t node);

  const PatternSet& patterns_;
  Text letters_;
  std::vector<Text> values_;
  std::vector<int32_t> next_, prev_;
  int32_t first_ = None, last_ = None, size_ = 0;

  std::vector<uint64_t> words_;
  std::vector<size_t> level_offset_;  // word offset of each level inside a pattern's block
  size_t stride_ = 0;                 // words per pattern
};

}  // namespace vel
