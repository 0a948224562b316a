#pragma once

#include <QString>
#include <array>
#include <optional>

namespace orvanta::app {

// An enumeration stored by member name: `names` lists the members in declaration order.
template <typename E, std::size_t N>
QString memberName(const std::array<const char*, N>& names, E member) {
  return QString::fromLatin1(names[static_cast<std::size_t>(member)]);
}

template <typename E, std::size_t N>
std::optional<E> memberNamed(const std::array<const char*, N>& names, const QString& name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (name == QLatin1String(names[i])) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace orvanta::app
