// INI reading and in-place editing of the settings file; each commit replaces the file whole.
#include "IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <utility>

#include "SafeFileReplace.h"
#include "TextEncoding.h"

namespace kobaltix {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // From the end: the game's keys differ in their last digit ("name0" … "name9").
  for (size_t i = a.size(); i > 0; --i) {
    if (AsciiLower(a[i - 1]) != AsciiLower(b[i - 1])) return false;
  }
  return true;
}

// The name of a "[name]" line, or false when the line is no section header.
bool HeaderName(std::string_view line, std::string_view& name) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// Length of "key =" at the start of line (blanks allowed around key), or 0 when the line is no entry for key.
// Only as many bytes as the key has are looked at, so a very long line costs no more than a short one.
size_t EntryPrefix(std::string_view line, std::string_view key) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (line.size() - i <= key.size()) return 0;
  // The byte after the name first: it turns most other entries away at once.
  const char after = line[i + key.size()];
  if ((!IsBlank(after) && after != '=') || !EqualNoCase(line.substr(i, key.size()), key)) return 0;
  i += key.size();
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i >= line.size() || line[i] != '=') return 0;
  return i + 1;
}

}  // namespace

IniWriteError::IniWriteError(const std::string& path, int systemError)
    : std::runtime_error(path + " に書き込めません"), FilePath(path), Errno(systemError) {}

bool ParseIniInteger(const std::string& text, int32_t& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') {
    ++first;
    if (first == last || *first < '0' || *first > '9') return false;  // no "+-5"
  }
  int32_t parsed = 0;
  auto [end, ec] = std::from_chars(first, last, parsed, 10);
  if (ec != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

IniFile::IniFile(std::string path) : FilePath(std::move(path)) {}

void IniFile::EnsureLoaded() {
  if (Loaded) return;
  Loaded = true;
  // O_NONBLOCK so that a pipe in the file's place cannot hang the game.
  int fd = ::open(FilePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      Unreadable = true;
      UnreadableErrno = errno;
    }
    Parse();
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Unreadable = true;
    UnreadableErrno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    Parse();
    return;
  }
  // One byte more than the file holds, so that the end shows without growing the buffer.
  Original.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == Original.size()) Original.resize(Original.size() + 4096);  // the file grew meanwhile
    ssize_t n = ::read(fd, Original.data() + got, Original.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      Unreadable = true;
      UnreadableErrno = errno;
      got = 0;
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  Original.resize(got);
  ::close(fd);
  DecodeUtf16File();
  Parse();
}

void IniFile::DecodeUtf16File() {
  const std::string_view bytes = Original;
  const std::string_view mark = bytes.substr(0, 2);
  if (mark != Utf16LeBom && mark != Utf16BeBom) return;
  Encoding = mark == Utf16LeBom ? FileEncoding::Utf16Le : FileEncoding::Utf16Be;
  const std::string_view units = bytes.substr(2);
  Utf16OddByte = units.substr(units.size() - units.size() % 2);
  Original = DecodeUtf16(units, Encoding == FileEncoding::Utf16Be);
}

void IniFile::Parse() {
  Sections.clear();
  Sections.emplace_back();
  std::string_view text = Original;
  if (text.substr(0, Utf8Bom.size()) == Utf8Bom) {
    Bom = true;
    text.remove_prefix(Utf8Bom.size());
  }
  bool first = true;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      if (first && nl != std::string_view::npos) CrLf = true;
    }
    first = false;
    std::string_view name;
    if (HeaderName(line, name)) {
      Section s;
      s.Name = name;
      s.HasHeader = true;
      Sections.push_back(std::move(s));
    }
    Sections.back().Lines.push_back(line);
  }
}

IniFile::Section* IniFile::FindSection(const std::string& section) {
  std::string_view wanted = Trim(section);
  for (Section& s : Sections) {
    if (s.HasHeader && EqualNoCase(s.Name, wanted)) return &s;
  }
  return nullptr;
}

int64_t IniFile::FindKey(const Section& section, std::string_view key) {
  key = Trim(key);
  if (key.empty()) return -1;
  for (size_t i = section.HasHeader ? 1 : 0; i < section.Lines.size(); ++i) {
    if (EntryPrefix(section.Lines[i], key) != 0) return static_cast<int64_t>(i);
  }
  return -1;
}

std::string IniFile::DecodeValue(std::string_view raw) const {
  // A UTF-16 file is never CP932, and its lone surrogates are kept only for writing the file back.
  return Encoding == FileEncoding::Utf8 ? DecodeUtf8OrCp932(raw) : ToValidUtf8(raw);
}

std::string_view IniFile::Keep(std::string text) {
  Edited.push_back(std::move(text));
  return Edited.back();
}

std::optional<std::string_view> IniFile::RawValue(const std::string& section, const std::string& key) {
  EnsureLoaded();
  const Section* s = FindSection(section);
  if (s == nullptr) return std::nullopt;
  int64_t i = FindKey(*s, key);
  if (i < 0) return std::nullopt;
  std::string_view line = s->Lines[static_cast<size_t>(i)];
  return Trim(line.substr(EntryPrefix(line, Trim(key))));
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) {
  const std::optional<std::string_view> raw = RawValue(section, key);
  return raw ? DecodeValue(*raw) : fallback;
}

std::optional<std::string> IniFile::ReadStoredString(const std::string& section, const std::string& key) {
  const std::optional<std::string_view> raw = RawValue(section, key);
  if (!raw) return std::nullopt;
  return std::string(*raw);
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t fallback) {
  // Digits need no decoding, so the raw value is parsed.
  const std::optional<std::string_view> raw = RawValue(section, key);
  int32_t value = fallback;
  if (!raw || !ParseIniInteger(std::string(*raw), value)) return fallback;
  return value;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  SetString(section, key, value);
  Commit();
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
  EnsureLoaded();
  // A file we could not read would lose everything we did not see.
  if (Unreadable) throw IniWriteError(FilePath, UnreadableErrno);

  // A line break in a value would start a line of its own, possibly a section or another key.
  std::string flat = value;
  for (char& c : flat) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const std::string_view keyName = Trim(key);

  Section* s = FindSection(section);
  if (s != nullptr) {
    const size_t sectionIndex = static_cast<size_t>(s - Sections.data());
    int64_t found = FindKey(*s, keyName);
    if (found >= 0) {
      std::string_view& line = s->Lines[static_cast<size_t>(found)];
      const std::string_view old = line;
      // The key and the blanks around "=" stay as they were written.
      size_t prefix = EntryPrefix(old, keyName);
      while (prefix < old.size() && IsBlank(old[prefix])) ++prefix;
      // Rewriting a file to store what it already holds only costs time (a large file many times over).
      if (old.substr(prefix) == flat) return;
      line = Keep(std::string(old.substr(0, prefix)) + flat);
      Changes.push_back({Change::Kind::LineReplaced, sectionIndex, static_cast<size_t>(found), old});
      return;
    }
    // After the last line that is not blank, so that blank lines that close the section stay at its end.
    size_t at = s->Lines.size();
    while (at > (s->HasHeader ? 1u : 0u) && Trim(s->Lines[at - 1]).empty()) --at;
    s->Lines.insert(s->Lines.begin() + static_cast<ptrdiff_t>(at), Keep(std::string(keyName) + "=" + flat));
    Changes.push_back({Change::Kind::LineInserted, sectionIndex, at, {}});
    return;
  }
  Section added;
  added.Name = Keep(std::string(Trim(section)));
  added.HasHeader = true;
  added.Lines.push_back(Keep(std::string("[").append(added.Name).append("]")));
  added.Lines.push_back(Keep(std::string(keyName) + "=" + flat));
  Sections.push_back(std::move(added));
  Changes.push_back({Change::Kind::SectionAdded, Sections.size() - 1, 0, {}});
}

void IniFile::SetInteger(const std::string& section, const std::string& key, int32_t value) {
  SetString(section, key, std::to_string(value));
}

void IniFile::Commit() {
  if (Changes.empty()) return;
  try {
    StoreFile();
  } catch (...) {
    // The object keeps describing what is in the file.
    TakeBackChanges();
    throw;
  }
  Changes.clear();
}

void IniFile::TakeBackChanges() {
  for (auto change = Changes.rbegin(); change != Changes.rend(); ++change) {
    Section& s = Sections[change->SectionIndex];
    switch (change->What) {
      case Change::Kind::LineReplaced: s.Lines[change->LineIndex] = change->OldLine; break;
      case Change::Kind::LineInserted:
        s.Lines.erase(s.Lines.begin() + static_cast<ptrdiff_t>(change->LineIndex));
        break;
      case Change::Kind::SectionAdded: Sections.pop_back(); break;
    }
  }
  Changes.clear();
}

bool IniFile::WriteLines(int fd) const {
  constexpr size_t Chunk = 1 << 20;
  const std::string_view eol = CrLf ? "\r\n" : "\n";
  const bool utf16 = Encoding != FileEncoding::Utf8;
  // Every piece put out ends at a line's end, so no character is split between two pieces.
  std::string encoded;
  auto put = [&](std::string_view text) {
    if (!utf16) return WriteAllBytes(fd, text);
    encoded.clear();
    AppendUtf16(text, Encoding == FileEncoding::Utf16Be, encoded);
    return WriteAllBytes(fd, encoded);
  };
  if (utf16 && !WriteAllBytes(fd, Encoding == FileEncoding::Utf16Be ? Utf16BeBom : Utf16LeBom)) return false;
  // No larger a buffer than the text needs: a settings file is a few hundred bytes.
  size_t total = Bom ? Utf8Bom.size() : 0;
  for (const Section& s : Sections) {
    for (std::string_view line : s.Lines) total += line.size() + eol.size();
  }
  std::string buffer;
  buffer.reserve(std::min(total, Chunk + eol.size()));
  if (Bom) buffer += Utf8Bom;
  for (const Section& s : Sections) {
    for (std::string_view line : s.Lines) {
      if (line.size() >= Chunk) {
        if (!put(buffer) || !put(line)) return false;
        buffer.clear();
      } else {
        buffer += line;
      }
      buffer += eol;
      if (buffer.size() >= Chunk) {
        if (!put(buffer)) return false;
        buffer.clear();
      }
    }
  }
  return put(buffer) && WriteAllBytes(fd, Utf16OddByte);
}

void IniFile::StoreFile() const {
  const int err = ReplaceFileSafely(FilePath, [this](int fd) { return WriteLines(fd); });
  if (err != 0) throw IniWriteError(FilePath, err);
}

}  // namespace kobaltix
