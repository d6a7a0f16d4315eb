#pragma once
// Replacing a file's bytes all at once: they go into a temporary file beside it, are forced
// to the disk, and the temporary file is renamed over the file. A failure or a crash at any
// moment leaves either the old file or the new one, never a mix.
#include <functional>
#include <string>
#include <string_view>

namespace pentra {

// The file gets `bytes`. The temporary file, "<path>.XXXXXX.tmp", is private from the
// moment it exists and takes the file's permissions (a new file: those the process's file
// mode mask gives) before its first byte, so a file that holds a password is never readable
// by others, not even for a moment. Raises "Cannot write file "<path>": <reason>" when a
// step fails; the temporary file is then removed and the file is as it was.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The steps of a replacement, in their order.
enum class TAtomicWriteStep { Create, Write, Sync, Rename, SyncFolder };

// A test's hook, called with the file's path before each step: 0 lets the step run, an
// error number makes it fail with that error (ENOSPC for a full disk); a hook may also end
// the process there. An empty hook removes it.
using TAtomicWriteProbe = std::function<int(const std::string& path, TAtomicWriteStep)>;
void SetAtomicWriteProbe(TAtomicWriteProbe probe);

}  // namespace pentra
