// PEEK and POKE: round trips on variables and DLL buffers, and clean refusals of addresses
// that are zero, negative, huge, unmapped or read-only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/external/memory_access.h"
#include "tests/services/test_external_support.h"

namespace vel {
namespace {

using testing::HasSubstr;

// Checks byte access to memory on two levels: programs that use PEEK and POKE on addresses from
// ADR or from a DLL, and direct calls to Peek_Byte and Poke_Byte. Refusals must come back as
// program errors or as a false result, since a real memory fault would end the whole test process.
// POKE is a statement and has error numbers of its own, while PEEK fails inside an expression and
// reports the general function error.
TEST(ExternalMemory, PeeksAndPokesTheBytesOfAVariable) {
  auto r = test::Run_Program(
      "DIM A%, LOW, HIGH, T$ : A% = 258\n"
      "LOW = PEEK(ADR(A%))\n"
      "HIGH = PEEK(ADR(A%) + 1)\n"
      "POKE ADR(A%), 7\n"
      "POKE ADR(A%) + 1, 255.4 - 0.4\n"
      "T$ = \"AB\"\n"
      "DIM V%(3)\n"
      "POKE ADR(V%) + 8, 9\n");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  // 258 is 1 * 256 + 2 and the low byte comes first in memory, so the address itself holds 2 and
  // the next byte holds 1.
  EXPECT_EQ(r->Real("LOW"), 2);
  EXPECT_EQ(r->Real("HIGH"), 1);
  // The two POKEs put 7 in the low byte and 255 in the next one: 255 * 256 + 7 is 0xFF07. The
  // upper two bytes stay 0.
  EXPECT_EQ(r->Integer("A%"), 0xFF07);
  // Element 2 of a one-index integer array lies 8 bytes after element 0.
  EXPECT_EQ(r->In().vars.Read_Element("V%", 2).Integer, 9);
}

TEST(ExternalMemory, ReachesBuffersThatADllReturns) {
  auto r = test::Run_Program("DIM B, P1, P2, P3, R, Q : DLL_ON \"" + test::Fixture_Dll() + "\"\n" +
                             "B = DLL_CALL0(\"Low_Buffer\")\n"
                             "P1 = PEEK(B) : P3 = PEEK(B + 2)\n"
                             "POKE B + 1, 200\n"
                             "P2 = PEEK(B + 1)\n"
                             "R = DLL_CALL0(\"Low_Read_Only_Buffer\")\n"
                             "Q = PEEK(R + 1)\n"
                             "POKE R, 5\n");
  // This comes before the other checks because a zero address would make them meaningless. The
  // run's error is not expected to be 0, since the last program line is meant to fail.
  ASSERT_NE(r->Real("B"), 0) << "no page below 2 GiB";
  EXPECT_EQ(r->Real("P1"), 1);
  EXPECT_EQ(r->Real("P3"), 3);
  EXPECT_EQ(r->Real("P2"), 200);
  EXPECT_EQ(r->Real("Q"), 2);
  // A read-only page is refused without a fault.
  EXPECT_EQ(r->Error(), 72);
  EXPECT_EQ(r->In().err.Last_Line, "8");
}

TEST(ExternalMemory, PokeRefusesBadAddressesAndValuesInOrder) {
  // The address is checked before the value is looked at: POKE 0, 1000 reports 72 for the address
  // and not 75 for the value. With a good address, a broken value expression gives 29, and a value
  // such as 256, -1 or 255.5 gives 75.
  test::Expect_Errors({
      {"POKE 1+, 1", 46, "1"},
      {"POKE 0, 1", 72, "1"},
      {"POKE -5, 1", 72, "1"},
      {"POKE 0, 1000", 72, "1"},
      {"POKE 1, 1", 72, "1"},
      {"POKE 4096, 1", 72, "1"},
      {"POKE 5000000000, 1", 72, "1"},
      {"POKE 10000000000000000, 1", 72, "1"},
      {"DIM A% : A% = 1\nPOKE ADR(A%), 1+", 29, "2"},
      {"DIM A% : A% = 1\nPOKE ADR(A%), 256", 75, "2"},
      {"DIM A% : A% = 1\nPOKE ADR(A%), -1", 75, "2"},
      {"DIM A% : A% = 1\nPOKE ADR(A%), 255.5", 75, "2"},
  });
}

TEST(ExternalMemory, PeekFailsWithTheFunctionErrorForBadAddresses) {
  // The list covers the unmapped low pages, negative numbers down to the smallest 32-bit integer,
  // an address far beyond 32 bits and one that is not whole.
  for (const char* address : {"0", "1", "-1", "4096", "99999999999", "1.5", "-2147483648"}) {
    SCOPED_TRACE(address);
    auto r = test::Run_Program(std::string("DIM X : X = PEEK(") + address + ")");
    EXPECT_EQ(r->Error(), 29);
    EXPECT_THAT(r->In().err.Last_Composed, HasSubstr("Error in function"));
  }
}

TEST(ExternalMemory, ByteAccessRefusesUnmappedAndReadOnlyMemory) {
  // A static constant with a fixed initial value is placed in read-only data, which is what makes
  // the Poke_Byte below fail. A local constant would lie on the writable stack.
  static const uint8_t constant = 42;
  uint8_t value = 0;
  EXPECT_TRUE(Peek_Byte(reinterpret_cast<uintptr_t>(&constant), value));
  EXPECT_EQ(value, 42);
  EXPECT_FALSE(Poke_Byte(reinterpret_cast<uintptr_t>(&constant), 1));
  EXPECT_FALSE(Peek_Byte(16, value));
  // The highest possible address checks that the range test does not wrap round to 0.
  EXPECT_FALSE(Peek_Byte(~uintptr_t{0}, value));
  uint8_t cell = 1;
  EXPECT_TRUE(Poke_Byte(reinterpret_cast<uintptr_t>(&cell), 9));
  EXPECT_EQ(cell, 9);
}

}  // namespace
}  // namespace vel
