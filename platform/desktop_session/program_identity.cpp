#include "platform/desktop_session/program_identity.h"

#include <limits.h>
#include <locale.h>
#include <unistd.h>
#include <wctype.h>

#include <cstring>
#include <utility>

#include "platform/fs/files.h"
#include "platform/text/ini_text.h"
#include "platform/text/utf8.h"

namespace orvanta::platform {
namespace {

constexpr std::size_t kMaxPackageFamily = 64;

std::string ReadSmallFile(const std::string& path) {
  return ReadWholeFile(path, 1 << 20).value_or(std::string());
}

void EncodeUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string LowerCase(std::string_view text) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = DecodeUtf8At(text, i);
    char32_t cp = sequence.code_point;
    const std::size_t length = sequence.length;
    if (length == 0) {
      out += text[i++];  // a byte that is no character stays as it is
      continue;
    }
    if (utf8 != static_cast<locale_t>(nullptr)) {
      cp = static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), utf8));
    } else if (cp >= U'A' && cp <= U'Z') {
      cp += U'a' - U'A';
    }
    EncodeUtf8(cp, out);
    i += length;
  }
  return out;
}

std::string SnapNameOfProcess(pid_t pid) {
  std::string environment = ReadSmallFile("/proc/" + std::to_string(pid) + "/environ");
  constexpr std::string_view kKey = "SNAP_NAME=";
  std::size_t start = 0;
  while (start < environment.size()) {
    std::size_t end = environment.find('\0', start);
    if (end == std::string::npos) end = environment.size();
    std::string_view entry(environment.data() + start, end - start);
    if (entry.starts_with(kKey)) return std::string(entry.substr(kKey.size()));
    start = end + 1;
  }
  return {};
}

}  // namespace

std::string ProgramPathOfProcess(pid_t pid) {
  if (pid <= 0) return {};
  std::string link = "/proc/" + std::to_string(pid) + "/exe";
  std::string buffer(PATH_MAX, '\0');
  ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
  buffer.resize(static_cast<std::size_t>(n));
  // An executable replaced while it runs keeps its name.
  constexpr std::string_view kDeleted = " (deleted)";
  if (buffer.ends_with(kDeleted)) buffer.resize(buffer.size() - kDeleted.size());
  return buffer;
}

std::string ProgramNameOfPath(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return LowerCase(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FlatpakApplicationName(std::string_view flatpak_info) {
  std::string name;
  ReadIniText(flatpak_info,
              [&name](std::string_view group, std::string_view key, std::string_view value) {
                if (group != "Application" || key != "name") return true;
                name = value;
                return false;
              });
  return name;
}

std::string PackageFamilyOfProcess(pid_t pid) {
  if (pid <= 0) return {};
  std::string family =
      FlatpakApplicationName(ReadSmallFile("/proc/" + std::to_string(pid) + "/root/.flatpak-info"));
  if (family.empty()) family = SnapNameOfProcess(pid);
  return family.size() > kMaxPackageFamily ? std::string() : family;
}

}  // namespace orvanta::platform
