#pragma once
// Whether a file may be handed to the system's loader, looked at before it
// is. The loader trusts what a file declares: it waits forever to open a
// FIFO, and maps a library's segments as their table declares them, dying
// of SIGBUS on touching a page past the end of a file cut short (an
// interrupted copy, a full disk). So a file reaches it only when it is a
// regular file and a whole shared library of this machine.
#include <optional>
#include <string>

namespace plat::com {

// Why `file` must not be handed to the system's loader, naming it ("... is
// cut short", "... is not a library", "... is not a file", ...); none when
// it may. Opens nothing but a regular file, never blocks, and reads or
// holds no more than the loader itself would.
std::optional<std::string> why_not_loadable(const std::string& file);

}  // namespace plat::com
