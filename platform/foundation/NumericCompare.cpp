#include "platform/foundation/NumericCompare.h"

#include <string>

#include "platform/foundation/Utf16.h"

namespace platform {
namespace {

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Compares the digit runs starting at i and j, moving both past their run.
int compareDigitRuns(const std::u16string& a, size_t& i, const std::u16string& b, size_t& j) {
  while (i < a.size() && a[i] == u'0' && i + 1 < a.size() && isDigit(a[i + 1])) ++i;
  while (j < b.size() && b[j] == u'0' && j + 1 < b.size() && isDigit(b[j + 1])) ++j;
  const size_t startA = i;
  const size_t startB = j;
  while (i < a.size() && isDigit(a[i])) ++i;
  while (j < b.size() && isDigit(b[j])) ++j;
  const size_t lengthA = i - startA;
  const size_t lengthB = j - startB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  for (size_t k = 0; k < lengthA; ++k) {
    if (a[startA + k] != b[startB + k]) return a[startA + k] < b[startB + k] ? -1 : 1;
  }
  return 0;
}

}  // namespace

int compareNumeric(std::string_view a8, std::string_view b8) {
  const std::u16string a = toUtf16(a8);
  const std::u16string b = toUtf16(b8);
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      if (const int order = compareDigitRuns(a, i, b, j); order != 0) return order;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool numericLess(std::string_view a, std::string_view b) {
  if (const int order = compareNumeric(a, b); order != 0) return order < 0;
  return toUtf16(a) < toUtf16(b);
}

}  // namespace platform
