// <bit>, with std::bit_cast where the standard library lacks it (libc++ 13, the web toolchain's):
// the compiler's own __builtin_bit_cast, which is what the library function wraps.
#pragma once
#include <bit>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
