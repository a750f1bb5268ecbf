// Replacing a file whole so that a crash, a kill or a full disk leaves the old file or the new one, never a mix.
#pragma once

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
// - In a folder that takes no new files, a writable target is rewritten in place instead: the only way to
//   save there at all, without the protection against a torn file.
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

// Writes all of data to fd, resuming after interrupted and short writes; false, with errno set, on failure.
bool WriteAllBytes(int fd, std::string_view data);

// True by default. false makes ReplaceFileSafely write the file in place (through links), with neither a
// temporary file nor a sync: for the fuzz targets only, whose scratch files live on a memory file system and
// need tens of thousands of replacements a second rather than protection against a crash.
void SetDurableReplace(bool durable);

}  // namespace kobaltix
