// The token chain of the reduction engine: linked tokens and the occurrence index of the
// patterns, updated around every replacement.
#include "eval/token_chain.h"

#include <bit>
#include <utility>

namespace vel {

bool Is_Word(std::string_view text, std::string_view upper_word) {
  if (text.size() != upper_word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c != static_cast<unsigned char>(upper_word[i])) return false;
  }
  return true;
}

// Adding the same letters with the same flag again gives the earlier id, so two rules can share
// one occurrence set. `letters` must not be empty, and its characters must outlive the set, which
// keeps only a view of them.
int PatternSet::Add(std::string_view letters, bool name_not_NOT) {
  for (size_t i = 0; i < patterns_.size(); ++i) {
    if (patterns_[i].Letters == letters && patterns_[i].Name_Not_NOT == name_not_NOT) return static_cast<int>(i);
  }
  int id = static_cast<int>(patterns_.size());
  patterns_.push_back({letters, name_not_NOT});
  by_first_[static_cast<unsigned char>(letters.front())].push_back(id);
  if (letters.size() > longest_) longest_ = letters.size();
  return id;
}

// The set is held by reference and the bit block is sized for its present patterns, so it must
// outlive the chain and gain no pattern meanwhile. `values` needs one text per signature letter.
TokenChain::TokenChain(const PatternSet& patterns, Text& signature, std::vector<Text>& values)
    : patterns_(patterns) {
  letters_.swap(signature);
  values_.swap(values);
  size_ = static_cast<int32_t>(letters_.size());
  next_.resize(letters_.size());
  prev_.resize(letters_.size());
  for (int32_t i = 0; i < size_; ++i) {
    next_[static_cast<size_t>(i)] = i + 1 < size_ ? i + 1 : None;
    prev_[static_cast<size_t>(i)] = i - 1;
  }
  if (size_ > 0) {
    first_ = 0;
    last_ = size_ - 1;
  }

  // Levels of the occurrence sets: ceil(n/64) words, then ceil(words/64), down to one word.
  size_t words = (letters_.size() + 63) / 64;
  // An empty chain still gets one word per pattern, so Find has a top word to test.
  if (words == 0) words = 1;
  // For 5000 tokens the levels take 79, 2 and 1 words: the offsets are 0, 79 and 81, and the
  // stride is 82.
  for (;;) {
    level_offset_.push_back(stride_);
    stride_ += words;
    if (words == 1) break;
    words = (words + 63) / 64;
  }
  words_.assign(stride_ * patterns_.Size(), 0);
  // Matching follows the links and sets bits, so both must be complete before this pass.
  for (int32_t i = 0; i < size_; ++i) Index_Starts(i);
}

// The values are moved out, so the chain's tokens are spent afterwards. Following the links skips
// the nodes that replacements removed.
void TokenChain::Store(Text& signature, std::vector<Text>& values) {
  Text sig;
  std::vector<Text> vals;
  sig.reserve(static_cast<size_t>(size_));
  vals.reserve(static_cast<size_t>(size_));
  for (int32_t n = first_; n != None; n = next_[static_cast<size_t>(n)]) {
    sig.push_back(letters_[static_cast<size_t>(n)]);
    vals.push_back(std::move(values_[static_cast<size_t>(n)]));
  }
  signature = std::move(sig);
  values = std::move(vals);
}

int32_t TokenChain::Forward(int32_t node, int k) const {
  for (; k > 0 && node != None; --k) node = next_[static_cast<size_t>(node)];
  return node;
}

bool TokenChain::Starts_With(std::string_view letters) const {
  int32_t n = first_;
  for (char c : letters) {
    if (n == None || letters_[static_cast<size_t>(n)] != c) return false;
    n = next_[static_cast<size_t>(n)];
  }
  return true;
}

bool TokenChain::Ends_With(std::string_view letters) const {
  int32_t n = last_;
  for (size_t i = letters.size(); i-- > 0;) {
    if (n == None || letters_[static_cast<size_t>(n)] != letters[i]) return false;
    n = prev_[static_cast<size_t>(n)];
  }
  return true;
}

// The pattern is followed through the links, not through consecutive numbers, because replacements
// leave gaps in the numbering.
bool TokenChain::Matches(const Pattern& p, int32_t node) const {
  for (char c : p.Letters) {
    if (node == None) return false;
    size_t k = static_cast<size_t>(node);
    if (letters_[k] != c) return false;
    if (c == 'V' && p.Name_Not_NOT && Is_Word(values_[k], "NOT")) return false;
    node = next_[k];
  }
  return true;
}

// Only patterns beginning with the node's present letter are updated. Bits set under a former
// letter must be cleared by Unindex_Starts before that letter changes.
void TokenChain::Index_Starts(int32_t node) {
  for (int id : patterns_.Starting_With(Letter(node))) {
    if (Matches(patterns_.At(id), node)) Insert(id, static_cast<uint32_t>(node));
    else Erase(id, static_cast<uint32_t>(node));
  }
}

void TokenChain::Unindex_Starts(int32_t node) {
  for (int id : patterns_.Starting_With(Letter(node))) Erase(id, static_cast<uint32_t>(node));
}

// `count` must be at least 1, or the node would be linked to itself. Replacing three tokens at
// nodes 4, 5 and 6 keeps 4, unlinks 5 and 6, and links 4 to 7; first_ never changes.
void TokenChain::Replace(int32_t node, int count, char letter, Text value) {
  // Occurrences starting inside the group disappear; the first node is indexed again below.
  int32_t after = node;
  for (int i = 0; i < count && after != None; ++i) {
    Unindex_Starts(after);
    int32_t next = next_[static_cast<size_t>(after)];
    if (after != node) {
      letters_[static_cast<size_t>(after)] = 0;
      values_[static_cast<size_t>(after)] = Text();
      --size_;
    }
    after = next;
  }
  next_[static_cast<size_t>(node)] = after;
  if (after != None) prev_[static_cast<size_t>(after)] = node;
  else last_ = node;
  letters_[static_cast<size_t>(node)] = letter;
  values_[static_cast<size_t>(node)] = std::move(value);

  // Only occurrences that start at the new token or reach it from a few tokens before change.
  int32_t n = node;
  // With a longest pattern of 3, the new token and the two before it are indexed again; a pattern
  // starting further back ends before the new token.
  for (size_t back = 0; back < patterns_.Longest() && n != None; ++back) {
    Index_Starts(n);
    n = prev_[static_cast<size_t>(n)];
  }
}

// Node numbers rise along the chain, so the lowest set bit is the first occurrence. For node 130,
// level 1 gives index 2, then bit 2 of word 2 gives 2 * 64 + 2 = 130.
int32_t TokenChain::Find(int pattern) const {
  const uint64_t* block = words_.data() + stride_ * static_cast<size_t>(pattern);
  size_t level = level_offset_.size() - 1;
  // An empty top word means an empty set. Past this test, each word reached on the way down has a
  // bit set, so countr_zero stays below 64.
  if (block[level_offset_[level]] == 0) return None;
  size_t index = 0;
  for (;;) {
    uint64_t word = block[level_offset_[level] + index];
    index = index * 64 + static_cast<size_t>(std::countr_zero(word));
    if (level == 0) break;
    --level;
  }
  return static_cast<int32_t>(index);
}

void TokenChain::Insert(int pattern, uint32_t node) {
  uint64_t* block = words_.data() + stride_ * static_cast<size_t>(pattern);
  size_t index = node;
  for (size_t level = 0; level < level_offset_.size(); ++level) {
    uint64_t& word = block[level_offset_[level] + index / 64];
    bool was_empty = word == 0;
    word |= uint64_t{1} << (index % 64);
    if (!was_empty) break;  // the levels above already record this word
    index /= 64;
  }
}

void TokenChain::Erase(int pattern, uint32_t node) {
  uint64_t* block = words_.data() + stride_ * static_cast<size_t>(pattern);
  size_t index = node;
  for (size_t level = 0; level < level_offset_.size(); ++level) {
    uint64_t& word = block[level_offset_[level] + index / 64];
    word &= ~(uint64_t{1} << (index % 64));
    // The levels above change only when this word becomes zero. Erasing a bit that was not set is
    // harmless.
    if (word != 0) break;
    index /= 64;
  }
}

}  // namespace vel
