#include "platform/com/library_loader.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "platform/com/errors.h"
#include "platform/com/library_check.h"
#include "platform/com/names.h"
#include "platform/com/registry.h"

namespace plat::com {

namespace {

// Loads a library once (they stay loaded), after making sure the loader
// can be given it; else null, and `error` says why, naming the file.
void* open_library(const std::string& path, std::string& error) {
  static std::map<std::string, void*> loaded;
  auto it = loaded.find(path);
  if (it != loaded.end()) return it->second;
  // A name without a folder would send the loader searching its own
  // folders, past the file checked here: it names a file of this folder.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  // Whatever goes wrong in looking at one file refuses that file only.
  std::optional<std::string> why;
  try {
    why = why_not_loadable(file);
  } catch (const std::exception& e) {
    why = file + " cannot be looked at: " + e.what();
  }
  if (why) {
    error = std::move(*why);
    return nullptr;
  }
  void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* e = dlerror();
    error = file + " cannot be loaded" + (e ? std::string(": ") + e : std::string());
    return nullptr;
  }
  loaded.emplace(path, h);
  return h;
}

RuntimeError creation_error(std::string_view class_name, const std::string& why) {
  return RuntimeError(kErrCantCreate, "Can't create object of class '" + std::string(class_name) + "': " + why +
                                          " (class registry " + registry_path() + ")");
}

[[noreturn]] void cannot_create(std::string_view class_name, const std::string& why) {
  throw creation_error(class_name, why);
}

// `path` made absolute and clean, as the library loaded from it registers
// itself (under the name it was loaded by, read as text); none when that
// name is not text, which would give back another name.
std::optional<std::string> absolute(const std::string& path) {
  const std::string full = full_path(path);
  if (!is_text_name(full)) return std::nullopt;
  return QFileInfo(QString::fromLocal8Bit(full.c_str())).absoluteFilePath().toLocal8Bit().toStdString();
}

// A library loaded from `path`, else why not, naming it.
struct Loaded {
  void* handle = nullptr;
  std::string file;  // absolute
  std::string why;
};

Loaded load(const std::string& path) {
  Loaded l;
  const std::optional<std::string> abs = absolute(path);
  if (!abs) {
    l.file = full_path(path);
    l.why = "the name of " + l.file + " is not UTF-8 text; such a library is not supported";
    return l;
  }
  l.file = *abs;
  l.handle = open_library(l.file, l.why);
  return l;
}

void call_entry(const std::string& path, const char* entry) {
  const Loaded l = load(path);
  if (!l.handle) throw RuntimeError(kErrInvalidCall, l.why);
  auto fn = reinterpret_cast<RegisterFn>(dlsym(l.handle, entry));
  if (!fn) throw RuntimeError(kErrInvalidCall, l.file + " is not a control library (no " + entry + ")");
  // A library's own exception is its failure, never the caller's end.
  int done = 1;
  try {
    done = fn();
  } catch (...) {
  }
  if (done != 0) throw RuntimeError(kErrInvalidCall, std::string(entry) + " of " + l.file + " failed");
}

// The classes a library registers, with the paths it registers them under,
// learnt by calling its registration entry without storing anything.
ClassEntries offered_by(const std::string& path) {
  RegistrationCollector offered;
  call_entry(path, kRegisterEntry);
  return offered.collected();
}

// A new object of the class from one library.
std::shared_ptr<Control> create_from(const std::string& lib, std::string_view class_name) {
  std::string error;
  void* h = open_library(lib, error);
  if (!h) cannot_create(class_name, error);
  auto create = reinterpret_cast<CreateFn>(dlsym(h, kCreateEntry));
  if (!create) cannot_create(class_name, "its library " + lib + " has no entry point " + kCreateEntry);
  Control* obj = nullptr;
  try {
    obj = create(std::string(class_name).c_str());
  } catch (const std::exception& e) {
    cannot_create(class_name, e.what());
  } catch (...) {
    cannot_create(class_name, "its library " + lib + " failed to create it");
  }
  if (!obj) cannot_create(class_name, "its library " + lib + " does not provide it");
  return std::shared_ptr<Control>(obj);
}

}  // namespace

std::shared_ptr<Control> create_object(std::string_view class_name) {
  const auto [named, kept] = class_libraries(class_name);
  if (!named && !kept) cannot_create(class_name, "the class is not registered");
  // The library the file names now, else the one this process resolved
  // the class to before (the file may since name one that fails).
  std::vector<std::string> libs;
  if (named) libs.push_back(*named);
  if (kept && kept != named) libs.push_back(*kept);
  std::optional<RuntimeError> first;
  for (const std::string& lib : libs) {
    try {
      std::shared_ptr<Control> obj = create_from(lib, class_name);
      resolve_class(class_name, lib);
      return obj;
    } catch (const RuntimeError& e) {
      if (!first) first = e;
    } catch (const std::exception& e) {
      if (!first) first = creation_error(class_name, lib + ": " + e.what());
    }
  }
  throw *first;
}

std::string library_path_of(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  return absolute(info.dli_fname).value_or(std::string());
}

std::string full_path(const std::string& path) {
  if (path.starts_with('/')) return path;
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return path;
  std::string full(cwd);
  std::free(cwd);
  return full + (full.ends_with('/') ? "" : "/") + path;
}

bool is_text_name(const std::string& name) {
  return QString::fromLocal8Bit(name.data(), qsizetype(name.size())).toLocal8Bit().toStdString() == name;
}

std::vector<std::string> library_files_in(const std::string& dir) {
  std::vector<std::string> names, paths;
  auto unreadable = [&](int error) {
    return RuntimeError(kErrInvalidCall, "the folder " + dir + " cannot be read: " + std::strerror(error));
  };
  DIR* d = ::opendir(dir.c_str());
  if (!d) throw unreadable(errno);
  for (;;) {
    errno = 0;  // the end of the list and a failure both give null
    const dirent* e = ::readdir(d);
    if (!e) {
      const int error = errno;
      ::closedir(d);
      if (error) throw unreadable(error);
      break;
    }
    const std::string_view name(e->d_name);
    if (!name.starts_with('.') && name.ends_with(".so")) names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  const std::string in = dir.ends_with('/') ? dir : dir + "/";
  for (const std::string& name : names) {
    struct stat st {};
    if (::stat((in + name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) paths.push_back(in + name);
  }
  return paths;
}

bool is_control_library(const std::string& path, std::string* why) {
  const Loaded l = load(path);
  if (!l.handle && why) *why = l.why;
  return l.handle && dlsym(l.handle, kRegisterEntry);
}

std::vector<std::string> register_library(const std::string& path) {
  const ClassEntries offered = offered_by(path);
  register_classes(offered);
  std::vector<std::string> classes;
  for (const auto& [cls, lib] : offered) classes.push_back(cls);
  return classes;
}

void unregister_library(const std::string& path) { call_entry(path, kUnregisterEntry); }

std::vector<std::string> register_libraries_in(const std::string& dir, bool only_new) {
  std::vector<std::string> done;
  std::vector<std::string> libraries;
  try {
    libraries = library_files_in(dir);
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "%s\n", e.description.c_str());  // the registry stays as it is
    return done;
  }
  // Each library that cannot be loaded or fails is named once; the rest go on.
  std::set<std::string> told;
  auto refuse = [&](const std::string& lib, const std::string& why) {
    if (!why.empty() && told.insert(lib).second) std::fprintf(stderr, "%s\n", why.c_str());
  };
  // The classes a library offers, or none (and why) when it cannot say.
  auto offered_here = [&](const std::string& lib) {
    try {
      std::string why;
      if (is_control_library(lib, &why)) return offered_by(lib);
      refuse(lib, why);
    } catch (const RuntimeError& e) {
      refuse(lib, e.description);
    } catch (const std::exception& e) {
      refuse(lib, lib + ": " + e.what());
    }
    return ClassEntries();
  };
  // Which classes each library here offers.
  ClassEntries offered;
  for (const std::string& lib : libraries)
    for (auto& e : offered_here(lib)) offered.push_back(std::move(e));
  // With `only_new`, the classes the registry lacks: not named, or named
  // under a library that cannot be loaded or does not offer them.
  std::map<std::string, ClassEntries> others;  // what other libraries offer, learnt once
  auto offers = [&](const std::string& lib, const std::string& cls) {
    auto it = others.find(lib);
    if (it == others.end()) it = others.emplace(lib, offered_here(lib)).first;
    for (const auto& [c, l] : it->second)
      if (same_name(c, cls)) return true;
    return false;
  };
  // What the file names, not what this process resolved before: a class
  // the file lacks is written to it again.
  auto named = [&](const std::string& cls) { return class_libraries(cls).named; };
  ClassEntries lacking;
  for (const auto& [cls, lib] : offered) {
    const std::optional<std::string> known = only_new ? named(cls) : std::nullopt;
    if (known && (*known == lib || offers(*known, cls))) {
      resolve_class(cls, *known);  // found in the file: creatable from now on
      continue;
    }
    lacking.emplace_back(cls, lib);
  }
  register_classes(lacking);
  for (const auto& [cls, lib] : lacking) done.push_back(cls);
  return done;
}

}  // namespace plat::com
