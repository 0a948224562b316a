#include "platform/desktop_session/desktop_entries.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/fs/files.h"
#include "platform/text/ini_text.h"

namespace orvanta::platform {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ApplicationFolders() {
  std::vector<fs::path> folders;
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data_home != nullptr && *data_home != '\0') {
    folders.emplace_back(fs::path(data_home) / "applications");
  } else if (home != nullptr && *home != '\0') {
    folders.emplace_back(fs::path(home) / ".local/share/applications");
  }
  const char* data_dirs = std::getenv("XDG_DATA_DIRS");
  std::string dirs =
      (data_dirs != nullptr && *data_dirs != '\0') ? data_dirs : "/usr/local/share:/usr/share";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start)
      folders.emplace_back(fs::path(dirs.substr(start, end - start)) / "applications");
    start = end + 1;
  }
  return folders;
}

struct Entry {
  std::string name;
  std::string exec;
  std::string try_exec;
  bool hidden = false;
};

Entry ParseEntry(const fs::path& file) {
  Entry entry;
  constexpr std::size_t kMaxEntryBytes = 1 << 20;
  const std::string text = ReadWholeFile(file.string(), kMaxEntryBytes).value_or(std::string());
  ReadIniText(text, [&entry](std::string_view group, std::string_view key, std::string_view value) {
    if (group != "Desktop Entry") return true;
    if (key == "Name")
      entry.name = value;
    else if (key == "Exec")
      entry.exec = value;
    else if (key == "TryExec")
      entry.try_exec = value;
    else if (key == "Hidden")
      entry.hidden = value == "true";
    return true;
  });
  return entry;
}

std::string FileName(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool NamesProgram(const std::string& exec, std::string_view program_path) {
  std::string program = ProgramOfExecLine(exec);
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return program == program_path;
  return program == FileName(program_path);
}

// Entries are read once and again whenever one of the folders changes, so the agent's
// frequent look-ups stay cheap.
class EntryIndex {
 public:
  std::string Lookup(std::string_view program_path) {
    std::lock_guard lock(mutex_);
    Refresh();
    for (const Entry& entry : entries_) {
      if (NamesProgram(entry.exec, program_path) || NamesProgram(entry.try_exec, program_path))
        return entry.name;
    }
    return {};
  }

 private:
  void Refresh() {
    std::vector<fs::path> folders = ApplicationFolders();
    std::map<fs::path, fs::file_time_type> stamps;
    for (const fs::path& folder : folders) {
      std::error_code ec;
      fs::file_time_type stamp = fs::last_write_time(folder, ec);
      if (!ec) stamps[folder] = stamp;
    }
    if (loaded_ && stamps == stamps_) return;
    stamps_ = std::move(stamps);
    loaded_ = true;
    entries_.clear();
    std::map<fs::path, bool> seen;  // the first folder that has an entry id wins
    for (const fs::path& folder : folders) {
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(
               folder, fs::directory_options::skip_permission_denied, ec);
           !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".desktop") continue;
        fs::path id = it->path().lexically_relative(folder);
        if (seen.emplace(id, true).second) {
          Entry entry = ParseEntry(it->path());
          if (!entry.hidden && !entry.name.empty()) entries_.push_back(std::move(entry));
        }
      }
    }
  }

  std::mutex mutex_;
  bool loaded_ = false;
  std::map<fs::path, fs::file_time_type> stamps_;
  std::vector<Entry> entries_;
};

}  // namespace

std::string ProgramOfExecLine(std::string_view exec) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool in_word = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    char ch = exec[i];
    if (quoted) {
      if (ch == '\\' && i + 1 < exec.size()) {
        word += exec[++i];
      } else if (ch == '"') {
        quoted = false;
      } else {
        word += ch;
      }
    } else if (ch == '"') {
      quoted = in_word = true;
    } else if (ch == ' ' || ch == '\t') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += ch;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  std::size_t i = 0;
  if (i < words.size() && FileName(words[i]) == "env") {
    ++i;
    while (i < words.size() &&
           (words[i].find('=') != std::string::npos || words[i].starts_with('-'))) {
      // -u NAME and -C FOLDER take the next word with them.
      i += (words[i] == "-u" || words[i] == "-C") ? 2 : 1;
    }
  }
  return i < words.size() ? words[i] : std::string();
}

std::string ReadFileDescription(std::string_view program_path) {
  if (program_path.empty()) return {};
  static EntryIndex index;
  return index.Lookup(program_path);
}

}  // namespace orvanta::platform
