// Replacing a file whole so that a crash, a kill or a full disk leaves the old file or the new one, never a mix
// (in a folder that takes no new file, only a kill in the middle of the write can leave one).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kobaltix {

// Puts the file's whole new contents out to fd; false, with errno set, when a write fails.
using FileContentsWriter = std::function<bool(int fd)>;

// Replaces the file at path with what writeContents puts out. Returns 0, or the errno that stopped it.
// - A symbolic link (or a chain of them) is written through: its final target is replaced and the link stays.
//   A dangling link gets its target created; a chain of more than 40 links fails with ELOOP.
// - The new text goes to "<target>.tmp-<pid>-<n>" beside the target, reaches the disk, and is renamed over
//   the target; it takes the old file's permission bits. On failure the temporary file is removed and the
//   target holds what it held before.
// - A target this process may not write stays unchanged, although the rename could replace it.
// - In a folder that takes no new files (EACCES or EPERM for the temporary file), a writable target is
//   rewritten in place instead, the only way to save there at all: its old bytes are read first, the new
//   ones written over them from the start, the file then cut to the new length and synced. Until the cut it
//   is never shorter than the old file. When any of these steps fails, the old bytes are written back (and
//   the file cut to their length) before the error is returned. Only a process killed in the middle can
//   leave a mix: the new bytes' first part over the old file's (see RELIABILITY.md).
// - After the rename the folder is synced, best effort: a failure there is not reported, since the new file
//   is already the one every reader finds.
int ReplaceFileSafely(const std::string& path, const FileContentsWriter& writeContents);

// Removes the leftovers of replacements that were cut off: regular files named "<name>.tmp-<digits>-<digits>"
// beside path's final target (of the target's name) and beside path itself (of path's name; saves made
// before links were followed left them there), last changed more than a minute ago: younger ones may belong
// to a save still running in another instance. Best effort: what cannot be removed stays, silently.
void RemoveStaleReplaceFiles(const std::string& path);

// The final target of path after following every symbolic link, relative links read against the folder of
// the link; path itself when it is no link or does not exist. 0 in error, or ELOOP / the errno of a failed
// readlink.
std::string FinalLinkTarget(const std::string& path, int& error);

// The file a replacement of path writes, as an absolute path: its final link target, with the links of the
// part of that path which exists resolved and "." and ".." taken out. Two paths to the same settings file give
// the same text, also before the file (or its folder) exists.
std::string ReplacedFilePath(const std::string& path);

// Writes all of data to fd, resuming after interrupted and short writes; false, with errno set, on failure.
bool WriteAllBytes(int fd, std::string_view data);

// The system calls a replacement makes that can fail, each kind counted on its own.
enum class SaveStep { Open, Read, Write, Fsync, Close, Rename, Ftruncate };

// One such call as a fault injector sees it, just before it is made.
struct SaveCall {
  SaveStep Step;
  const std::string* Path = nullptr;  // Open: the file or folder; Rename: the temporary file
  int OpenFlags = 0;                  // Open
  size_t Bytes = 0;                   // Write: the bytes asked for; the injector may lower it, to 1 at least
};

// Returns 0 to let the call go ahead (a write with call.Bytes of its bytes), or the errno it fails with.
using SaveFaultInjector = std::function<int(SaveCall& call)>;

// For tests: every later replacement asks injector before each of its calls (ReplaceFileSafely,
// WriteAllBytes and the folder sync alike); an empty function ends that. Not for use beside another thread
// that saves.
void SetSaveFaultInjector(SaveFaultInjector injector);

// True by default. false makes ReplaceFileSafely write the file in place (through links), with neither a
// temporary file nor a sync: for the fuzz targets only, whose scratch files live on a memory file system and
// need tens of thousands of replacements a second rather than protection against a crash.
void SetDurableReplace(bool durable);

}  // namespace kobaltix
