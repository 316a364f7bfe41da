#pragma once
// The class registry: which library provides which control class.
//
// The registry is a text file, BRENDALO_REGISTRY when that is set, else
// "brendalo/registry.ini" in the user's data folder ($XDG_DATA_HOME when it
// is an absolute path, else $HOME/.local/share; taken byte for byte). Each line under
// "[Classes]" reads "ClassName=/absolute/path/of/library.so"; class names
// match without regard to case. Other lines (comments, other sections,
// other programs' entries) are kept byte for byte by every update; a file
// that cannot be read as text is kept aside before it is written anew, as
// the first free name of "registry.ini.bak", "registry.ini.bak.1", ... (an
// earlier one is never replaced, also where the file system refuses hard
// links and rename's flags). A lookup reads the file again only when
// it changed.
//
// An update replaces the file only once its new text is completely on the
// disk: a write that does not complete (no room, an I/O error, a failing
// sync or rename) leaves the file byte for byte as it was, or absent when
// there was none, and nothing beside it (no temporary file, no folder or
// lock file of its own); its registration holds in memory, as below. A
// damaged file stays in place until it is replaced. Every update is made
// under a lock on "<file>.lock" beside the file it writes (a link's target,
// so that updates through the link and through the file's own name exclude
// each other), which needs only the right to read it; where no lock can be
// had the change is held likewise, since another process's update might be
// lost. A temporary file a killed writer left is
// removed by a later update. A file system that keeps no file modes takes
// the file without its old mode.
//
// Only a regular file, or a path where nothing stands yet, is written; a
// symbolic link to a regular file stays, and its target is written. A
// registration that cannot be written (the path is a folder, a FIFO, a
// device node or a link to one of those or to nothing; the folder is
// read-only) holds in memory for the rest of the process, with a warning on
// stderr naming the file; such a path is read as empty and never opened for
// writing.
//
// A class this process has resolved (registered or held by it, found in the
// file by the start-up registration, or created) stays creatable for the
// rest of the process from the library it resolved to, whatever becomes of
// the file: emptied, damaged, deleted, or changed by another program. What
// the file names comes first.
//
// Loading a library, and the registration and creation through it, are
// library_loader.h's.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::com {

std::string registry_path();

// Fails with error 5 for a name or path a registry line cannot hold (empty,
// holding "=" or a line break, starting with "[", ";" or "#", or with blanks
// around it).
void register_class(std::string_view class_name, std::string_view library_path);
// False when the class was not registered.
bool unregister_class(std::string_view class_name);
// The library the file (or what is held) names, else the one this process
// resolved the class to.
std::optional<std::string> registered_library(std::string_view class_name);
// (class name, library path) in file order, then those held in memory, then
// those resolved that neither names.
std::vector<std::pair<std::string, std::string>> registered_classes();
// False while a registration or removal of this process is held in memory
// only (the file refused it and no later update wrote it).
bool registry_written();
// The classes whose registration or removal is held in memory only, the
// file having refused it; empty once a later update wrote them all.
std::vector<std::string> held_classes();
// Forgets what this process holds and has resolved, as a new process starts
// (for tests and fuzz targets that play several starts in one process).
void forget_registrations();

// What loading a library needs of the registry.
using ClassEntries = std::vector<std::pair<std::string, std::string>>;  // (class name, library path)

// Stores several classes in one update, as register_class stores one,
// and fails as it does, storing none; this process has resolved them,
// stored or held.
void register_classes(const ClassEntries& classes);
// Marks a class as resolved to a library: creatable from it for the rest
// of the process.
void resolve_class(std::string_view class_name, const std::string& library_path);
// The library the file (or what is held) names for a class, and the one
// this process resolved it to, read at one moment.
struct ClassLibraries {
  std::optional<std::string> named, resolved;
};
ClassLibraries class_libraries(std::string_view class_name);

// While one lives, register_class on this thread only collects what it is
// given, storing nothing: how a library's registration entry tells which
// classes it offers. They nest.
class RegistrationCollector {
 public:
  RegistrationCollector();
  ~RegistrationCollector();
  RegistrationCollector(const RegistrationCollector&) = delete;
  RegistrationCollector& operator=(const RegistrationCollector&) = delete;
  const ClassEntries& collected() const { return collected_; }

 private:
  ClassEntries collected_;
  ClassEntries* outer_;
};

}  // namespace plat::com
