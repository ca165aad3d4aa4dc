#pragma once
// Positional text formatting as the game's texts are written: "波数：{0}/{1}".
// {n} is replaced by the n-th argument; {{ and }} are literal braces; a bad index is kept as is.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

namespace detail {
std::string formatImpl(std::string_view pattern, const std::vector<std::string>& args);
template <class T>
std::string toText(const T& v) {
  if constexpr (std::is_same_v<T, std::string> || std::is_convertible_v<T, std::string_view>) {
    return std::string(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<T>) {
    std::ostringstream os;
    os << v;
    return os.str();
  } else {
    return std::to_string(v);
  }
}
}  // namespace detail

template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
  return detail::formatImpl(pattern, {detail::toText(args)...});
}

}  // namespace sb
