// The reduction engine's token chain: after any series of replacements, the first occurrence
// the index reports for each pattern is the one a plain search of the signature finds.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eval/token_chain.h"

namespace vel {
namespace {

struct Token {
  char letter;
  std::string value;
};

// The first position where the pattern starts in the plain token list, -1 when none.
int Plain_Find(const std::vector<Token>& tokens, const Pattern& p) {
  for (size_t i = 0; i + p.Letters.size() <= tokens.size(); ++i) {
    bool match = true;
    for (size_t k = 0; k < p.Letters.size() && match; ++k) {
      const Token& t = tokens[i + k];
      match = t.letter == p.Letters[k] && !(p.Name_Not_NOT && t.letter == 'V' && Is_Word(t.value, "NOT"));
    }
    if (match) return static_cast<int>(i);
  }
  return -1;
}

TEST(TokenChain, IndexAgreesWithPlainSearchThroughReplacements) {
  PatternSet set;
  for (const char* letters : {"N/N", "N*N", "+N+N+", "(N-N)", "-N-N,", "F(N)", "F(T,N,N,N,N,N,N)", "W(N,T)",
                              "V(N)", "V(N,N)", "((N)", "C(N)", "T+T", "NCN", "LVL", "((L)", "(L))", "N"}) {
    set.Add(letters);
  }
  set.Add("V(L)");
  set.Add("V(L)", true);

  const std::string alphabet = "NNNNTTLV+-*/(),CFW";
  const char* names[] = {"NOT", "not", "AND", "X"};
  std::mt19937 random(20261222);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };

  for (int round = 0; round < 300; ++round) {
    // A few long rounds reach the upper levels of the index; those are checked less often.
    const bool long_round = round % 60 == 59;
    // Random letters mixed with whole patterns, so that long patterns occur and get broken.
    const size_t length = long_round ? 9000 : 1 + pick(150);
    std::string letters;
    while (letters.size() < length) {
      if (pick(3) == 0) letters += set.At(static_cast<int>(pick(set.Size()))).Letters;
      else letters += alphabet[pick(alphabet.size())];
    }
    std::vector<Token> plain(letters.size());
    Text signature;
    std::vector<Text> values;
    for (size_t i = 0; i < plain.size(); ++i) {
      Token& t = plain[i];
      t.letter = letters[i];
      t.value = t.letter == 'V' ? names[pick(4)] : std::string(1, t.letter);
      signature.push_back(t.letter);
      values.push_back(t.value);
    }
    TokenChain chain(set, signature, values);

    // Node numbers of the plain list's tokens, in order.
    std::vector<int32_t> nodes;
    for (int32_t n = chain.First(); n != TokenChain::None; n = chain.Next(n)) nodes.push_back(n);
    ASSERT_EQ(nodes.size(), plain.size());

    for (int step = 0; !plain.empty(); ++step) {
      for (int id = 0; (!long_round || step % 97 == 0) && id < static_cast<int>(set.Size()); ++id) {
        int at = Plain_Find(plain, set.At(id));
        ASSERT_EQ(chain.Find(id), at < 0 ? TokenChain::None : nodes[static_cast<size_t>(at)])
            << "pattern " << set.At(id).Letters << " round " << round;
      }
      if (plain.size() == 1) break;
      // Long rounds replace bigger groups, so that they end in a reasonable number of steps.
      size_t at = pick(plain.size());
      size_t count = 1 + pick(std::min<size_t>(long_round ? 40 : 6, plain.size() - at));
      // The new letter often completes the pattern whose end the group held.
      Token made{pick(2) == 0 ? plain[at + count - 1].letter : alphabet[pick(alphabet.size())], {}};
      made.value = made.letter == 'V' ? names[pick(4)] : "r" + std::to_string(round);
      chain.Replace(nodes[at], static_cast<int>(count), made.letter, made.value);
      plain.erase(plain.begin() + static_cast<long>(at) + 1, plain.begin() + static_cast<long>(at + count));
      plain[at] = made;
      nodes.erase(nodes.begin() + static_cast<long>(at) + 1, nodes.begin() + static_cast<long>(at + count));
      ASSERT_EQ(chain.Size(), static_cast<int32_t>(plain.size()));
      ASSERT_EQ(chain.Last(), nodes.back());
    }

    chain.Store(signature, values);
    ASSERT_EQ(signature.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(signature[i], plain[i].letter);
      EXPECT_EQ(values[i], plain[i].value);
    }
  }
}

}  // namespace
}  // namespace vel
