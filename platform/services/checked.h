#pragma once
// Integer arithmetic that stops with run-time error 215 on overflow, as the
// run-time support's overflow checking does.
#include <cstdint>
#include <source_location>

#include "platform/pc/stop.h"

namespace briko {

template <typename T>
T CheckedAdd(T a, T b, std::source_location where = std::source_location::current()) {
  T result;
  if (__builtin_add_overflow(a, b, &result)) RunTimeError(ArithmeticOverflow, where);
  return result;
}

template <typename T>
T CheckedMul(T a, T b, std::source_location where = std::source_location::current()) {
  T result;
  if (__builtin_mul_overflow(a, b, &result)) RunTimeError(ArithmeticOverflow, where);
  return result;
}

}  // namespace briko
