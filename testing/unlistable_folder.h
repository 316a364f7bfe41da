#pragma once
// A folder whose listing the system refuses (opendir: EACCES, as for a user
// who may not read it) or breaks off (readdir: EIO, as on a failing disk),
// for the code under test only while an UnlistableFolder lives: opendir and
// readdir are defined here, found before the C library's by every library
// of the test program. Include this header in one source file of a test
// program only.
#include <dirent.h>
#include <dlfcn.h>

#include <cerrno>
#include <string>

namespace brendalo {

struct Unlistable {
  std::string folder;       // none: every folder lists as it is
  bool breaks_off = false;  // else refused
  DIR* listing = nullptr;   // the folder's, opened to break off
};
inline Unlistable g_unlistable;

class UnlistableFolder {
 public:
  explicit UnlistableFolder(const std::string& folder, bool breaks_off = false) {
    g_unlistable = {folder, breaks_off, nullptr};
  }
  ~UnlistableFolder() { g_unlistable = {}; }
  UnlistableFolder(const UnlistableFolder&) = delete;
  UnlistableFolder& operator=(const UnlistableFolder&) = delete;
};

}  // namespace brendalo

extern "C" DIR* opendir(const char* name) {
  static const auto real = reinterpret_cast<DIR* (*)(const char*)>(::dlsym(RTLD_NEXT, "opendir"));
  brendalo::Unlistable& u = brendalo::g_unlistable;
  if (u.folder.empty() || u.folder != name) return real(name);
  if (!u.breaks_off) {
    errno = EACCES;
    return nullptr;
  }
  return u.listing = real(name);
}

extern "C" dirent* readdir(DIR* dir) {
  static const auto real = reinterpret_cast<dirent* (*)(DIR*)>(::dlsym(RTLD_NEXT, "readdir"));
  if (dir == brendalo::g_unlistable.listing) {
    errno = EIO;
    return nullptr;
  }
  return real(dir);
}
