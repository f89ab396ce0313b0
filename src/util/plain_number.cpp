#include "util/plain_number.h"

#include <cmath>

#include "util/textnum.h"

std::string plainNumber(float value) {
  // numberText keeps a "-" of its own; the sign position is this rule's.
  const bool negative = value < 0;
  return (negative ? "-" : " ") + numberText(std::fabs(value)) + " ";
}
