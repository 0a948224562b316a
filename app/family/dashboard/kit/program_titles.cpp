#include "app/family/dashboard/kit/program_titles.h"

#include <array>
#include <string>
#include <utility>

namespace orvanta::app {
namespace {

// Keyed by the lower-cased name.
constexpr std::array<std::pair<const char*, const char*>, 4> kProgramTitles{{
    {"brindle_app.exe", "Orvanta Nest"},
    {"vlc.exe", "VLC media player"},
    {"explorer.exe", "File Explorer"},
    {"vuvozevozezidivedi.tmp", "Orvanta Nest Setup"},
}};

}  // namespace

std::optional<QString> knownProgramTitle(const QString& name) {
  const std::string lower = name.toLower().toStdString();
  for (const auto& [program, title] : kProgramTitles) {
    if (lower == program) return QString::fromUtf8(title);
  }
  return std::nullopt;
}

}  // namespace orvanta::app
