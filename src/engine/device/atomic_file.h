#pragma once
// Files that are either wholly there or not at all: written to a temporary file in the same
// folder (".pelloria-XXXXXX.tmp", locked while it is written), flushed to the disk, then moved
// into place, so a crash or a full disk mid-write never leaves a half file under the real name.
// Files are created 0644.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Replaces `file` with `bytes` (creating its folder if needed). Returns the error text; on any
// failure the previous file, if there was one, is left as it was.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file,
                                                 std::string_view bytes);

// Adds `bytes` as a new file in `folder` under the first of nameFor(1), nameFor(2), ... that does
// not exist yet; never replaces a file. Returns the path written, or the error text.
std::variant<std::filesystem::path, std::string> addFileAtomically(
    const std::filesystem::path& folder, const std::function<std::string(int attempt)>& nameFor,
    std::string_view bytes);

// Removes the temporary files that writers which crashed left in `folder`; those whose writer
// is still at work are kept.
void removeStaleTemporaries(const std::filesystem::path& folder);

// How addFileAtomically() gives a finished file its name without replacing another: ::link,
// unless a test puts here one that refuses as a filesystem without hard links does. Null
// restores ::link.
using LinkFunction = int (*)(const char* from, const char* to);
void setLinkFunction(LinkFunction link);

}  // namespace engine
