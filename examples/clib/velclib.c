/* A small library for BASIC programs: every export takes and returns 32-bit integers, as
   DLL_CALL0 to DLL_CALL6 pass them. Texts arrive as the address of a text variable. */
#include <ctype.h>
#include <stdint.h>

#define EXPORT __attribute__((visibility("default")))

/* The greatest common divisor of two numbers. */
EXPORT int32_t Gcd(int32_t a, int32_t b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const int32_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

/* The number of vowels in the text of the variable whose address is given (ADR(T$)): the
   address holds a pointer to the text's zero-terminated characters. */
EXPORT int32_t Count_Vowels(int32_t address) {
  const char* text = *(const char* const*)(uintptr_t)(uint32_t)address;
  int32_t n = 0;
  for (; *text; ++text) {
    const int c = tolower((unsigned char)*text);
    n += c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
  }
  return n;
}

/* Writes a + b into the integer variable whose address is given (ADR(R%)); returns 0. */
EXPORT int32_t Add_Into(int32_t address, int32_t a, int32_t b) {
  *(int32_t*)(uintptr_t)(uint32_t)address = a + b;
  return 0;
}
