#pragma once
// Loading a control library: the registration and creation of controls
// through the class registry (registry.h).
//
// A control library exports three C entry points (see BRENDALO_CONTROL_EXPORT):
//   int brendalo_register_server(void)    writes its classes and its own path
//   int brendalo_unregister_server(void)  removes them             (0 = done)
//   plat::com::Control* brendalo_create_object(const char* class_name)
//                                          a new object, or null for a class
//                                          it does not provide
// Libraries, once loaded, stay loaded for the life of the process.
//
// A library is handed to the system's loader only when it is a regular
// file and a whole shared library of this machine (library_check.h): the
// loader trusts what a file declares, and a FIFO or a file cut short would
// hang or kill the process that asked. Anything else (a FIFO, a file cut
// short, one that is not a library) is refused with a message naming it and
// saying why, as when the loader refuses it. Its path, made absolute, must
// be text (UTF-8): the library registers itself under it. Whatever goes
// wrong in looking at one library, or in its entry points, is a refusal of
// that library: a RuntimeError naming it, never an exception of another
// kind.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/control.h"

#define BRENDALO_CONTROL_EXPORT extern "C" __attribute__((visibility("default")))

namespace plat::com {

inline constexpr const char* kRegisterEntry = "brendalo_register_server";
inline constexpr const char* kUnregisterEntry = "brendalo_unregister_server";
inline constexpr const char* kCreateEntry = "brendalo_create_object";

using RegisterFn = int (*)();
using CreateFn = Control* (*)(const char*);

// A new object of a registered class, from the library the file names, else
// (or when that one fails) from the one this process resolved it to. Throws
// RuntimeError 429 naming the class and the registry file when the class is
// unknown, its library cannot be loaded or does not provide it.
std::shared_ptr<Control> create_object(std::string_view class_name);

// The absolute path of the loaded library that holds `address` (one of the
// library's own functions).
std::string library_path_of(const void* address);

// Whether a file is a loadable library exporting the registration entry;
// when it cannot be loaded, `why` (if given) says so, naming it.
bool is_control_library(const std::string& path, std::string* why = nullptr);
// Loads a library and calls its registration (or unregistration) entry;
// returns the classes registered from it. Throws RuntimeError with the
// library's name when it cannot be loaded or has no entry point.
std::vector<std::string> register_library(const std::string& path);
void unregister_library(const std::string& path);
// The entries of `dir` named "*.so" (not hidden ones, nor folders), as
// "<dir>/<name>" in the byte order of their names. Names are taken as
// bytes, text or not. Throws RuntimeError naming the folder, with the
// system's reason, when it cannot be listed.
std::vector<std::string> library_files_in(const std::string& dir);
// `path` with the current folder before it when it is relative, by bytes.
std::string full_path(const std::string& path);
// Whether a name read as text (UTF-8) gives back the same bytes.
bool is_text_name(const std::string& name);
// Registers the classes the control libraries found in `dir` offer (every
// one, or with `only_new` those the registry file lacks: not named, or named
// under a library that cannot be loaded or does not offer them); returns
// the classes registered. Every class offered is resolved. A library that
// cannot be loaded or fails (one here, or one the registry names) is
// reported on stderr, once, and skipped; one without the registration entry
// is passed over. A folder that cannot be listed is reported on stderr, and
// the registry stays as it is.
std::vector<std::string> register_libraries_in(const std::string& dir, bool only_new);

}  // namespace plat::com
