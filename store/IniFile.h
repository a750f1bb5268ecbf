// A small INI reader and writer for the settings file: in-place edits, the file replaced whole for each commit.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kobaltix {

// A write that could not be carried out. what() is "<full path> に書き込めません".
class IniWriteError : public std::runtime_error {
 public:
  IniWriteError(const std::string& path, int systemError);
  const std::string& Path() const { return FilePath; }
  // The errno that stopped the write (0 when none applies).
  int SystemError() const { return Errno; }

 private:
  std::string FilePath;
  int Errno;
};

// One INI file. Opening touches no file; the first read or write loads it once and keeps its lines in memory,
// so later operations on the same object do not re-read it. WriteString and WriteInteger replace the file
// whole before they return, so each write is in the file before the next one begins. SetString and SetInteger
// change the lines in memory only; Commit then puts all of them in the file with one replacement.
//
// Rules of the text:
// - Lines end in LF or CR LF; a file whose first line ends in CR LF is written back with CR LF throughout.
//   A UTF-8 byte order mark at the start is kept. A missing newline at the end is added on the next write.
// - "[name]" (blanks allowed around it) opens a section; "key=value" is an entry. Section and key names are
//   compared without regard to ASCII letter case, with blanks (space, tab) around them ignored. Values are
//   taken with blanks at both ends removed. No quoting; every other line (comments included) is kept as is.
// - Duplicates: the first section of a name and the first key of a name within it win, for reading and
//   for writing.
// - Texts are UTF-8. A value that is not valid UTF-8 is read as CP932 (files written on Windows), with
//   bytes that are not CP932 either read as U+FFFD.
// - A file that starts with a UTF-16 byte order mark (FF FE little-endian, FE FF big-endian, as Windows
//   Notepad saves "Unicode") is read as UTF-16 and written back in the same byte order with its mark.
//   Nothing in it is lost on the way: a lone surrogate reads as U+FFFD but is written back as it was, and an
//   odd last byte stays the file's last byte.
class IniFile {
 public:
  // path: the file's full path. Touches no file.
  explicit IniFile(std::string path);
  // Lines point into the object's own buffers: neither copied nor moved.
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& Path() const { return FilePath; }

  // The value after the key's "=", or fallback when the file, section or key is absent (also when the file
  // exists but cannot be read). An entry with nothing after "=" reads as "".
  std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback);
  // The value's bytes as the file holds them, blanks at both ends removed, without decoding: nullopt when
  // the file, section or key is absent. SetString with them writes the same bytes back. (A UTF-16 file's
  // value comes as UTF-8, its lone surrogates in their three-byte form.)
  std::optional<std::string> ReadStoredString(const std::string& section, const std::string& key);
  // A signed 32-bit decimal value: an optional "+" or "-" and one or more digits, nothing else after the
  // blanks around the value are removed. fallback when the key is absent, the value is not such a number, or
  // the number does not fit 32 bits.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t fallback);

  // Replaces the value of a present key in place, adds a missing key at the end of its section (before the
  // blank lines that close it), adds a missing section with the key at the end of the file, or creates the
  // file. CR and LF in value are written as spaces, so a value never adds lines. Every other line stays.
  // A key that already holds exactly this value leaves the file untouched (nothing to write).
  // Throws IniWriteError when the file cannot be written (the file then holds what it held before); also
  // when the file exists but could not be read, so that its contents are never replaced unseen.
  // Commits the changes of earlier SetString calls with its own.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  // The value's decimal text, written as WriteString does.
  void WriteInteger(const std::string& section, const std::string& key, int32_t value);

  // Changes the lines in memory as WriteString changes the file; the file stays as it is until Commit. Reads
  // see the change at once. Throws IniWriteError when the file exists but could not be read.
  void SetString(const std::string& section, const std::string& key, const std::string& value);
  void SetInteger(const std::string& section, const std::string& key, int32_t value);
  // Replaces the file once with every change since the last Commit, so that the file holds all of them or
  // none; writes nothing when no change altered a line. The bytes are those the same changes would leave
  // when written one by one. Throws IniWriteError when the file cannot be written: the file then holds
  // what it held before, and the object takes the changes back so that it still describes the file.
  void Commit();

 private:
  struct Section {
    std::string_view Name;                // as in the header, blanks removed; empty before the first header
    std::vector<std::string_view> Lines;  // without line ends; Lines[0] is the header if HasHeader
    bool HasHeader = false;
  };

  // How the file's bytes stand for its text.
  enum class FileEncoding { Utf8, Utf16Le, Utf16Be };

  // A change to the lines since the last Commit, with what takes it back.
  struct Change {
    enum class Kind { LineReplaced, LineInserted, SectionAdded };
    Kind What;
    size_t SectionIndex;
    size_t LineIndex;
    std::string_view OldLine;  // LineReplaced only
  };

  void EnsureLoaded();
  // Turns a UTF-16 file's bytes in Original into UTF-8 text and notes its encoding; other files stay.
  void DecodeUtf16File();
  void Parse();
  Section* FindSection(const std::string& section);
  // Index into section.Lines of the first entry named key, or -1.
  static int64_t FindKey(const Section& section, std::string_view key);
  // A value as the reader hands it out, decoded as the file's encoding requires.
  std::string DecodeValue(std::string_view raw) const;
  // The value of key in section as it stands in the file, spaces around it trimmed; nullopt when absent.
  std::optional<std::string_view> RawValue(const std::string& section, const std::string& key);
  // Keeps text alive for the object's lifetime and returns a view of it.
  std::string_view Keep(std::string text);
  // Undoes every change since the last Commit, newest first.
  void TakeBackChanges();
  // Writes every line to fd, in the file's encoding, through a small buffer, so that a large file needs no
  // second copy in memory.
  bool WriteLines(int fd) const;
  // Replaces the file whole with the current lines (ReplaceFileSafely: through symbolic links, never torn);
  // throws IniWriteError.
  void StoreFile() const;

  std::string FilePath;
  bool Loaded = false;
  bool Unreadable = false;  // the file exists but could not be read: never overwrite it
  int UnreadableErrno = 0;
  bool CrLf = false;
  bool Bom = false;  // a UTF-8 mark (in a UTF-16 file, a second mark after the first)
  FileEncoding Encoding = FileEncoding::Utf8;
  std::string Utf16OddByte;        // the half code unit that ends a UTF-16 file of odd length, if any
  std::string Original;            // the file as read, as UTF-8; unchanged lines point into it
  std::deque<std::string> Edited;  // lines written by this object (a deque never moves its elements)
  std::vector<Section> Sections;   // Sections[0] holds the lines before the first header
  std::vector<Change> Changes;     // since the last Commit
};

// Parses an integer value as ReadInteger does; false when text is not one.
bool ParseIniInteger(const std::string& text, int32_t& value);

}  // namespace kobaltix
