#include "platform/com/library_check.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace plat::com {

namespace {

// The ELF class, byte order and machine of this program: a library of
// another is not one it can load.
#if UINTPTR_MAX > 0xffffffffu
using ElfHeader = Elf64_Ehdr;
using ElfSegment = Elf64_Phdr;
using ElfSection = Elf64_Shdr;
constexpr unsigned char kElfClass = ELFCLASS64;
#else
using ElfHeader = Elf32_Ehdr;
using ElfSegment = Elf32_Phdr;
using ElfSection = Elf32_Shdr;
constexpr unsigned char kElfClass = ELFCLASS32;
#endif
constexpr unsigned char kElfData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
#if defined(__x86_64__)
constexpr int kElfMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kElfMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kElfMachine = EM_386;
#elif defined(__arm__)
constexpr int kElfMachine = EM_ARM;
#elif defined(__riscv)
constexpr int kElfMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int kElfMachine = EM_PPC64;
#elif defined(__powerpc__)
constexpr int kElfMachine = EM_PPC;
#elif defined(__s390__)
constexpr int kElfMachine = EM_S390;
#else
constexpr int kElfMachine = EM_NONE;  // not checked here: the loader says
#endif

// Reads up to `size` bytes at `offset`; the count read, -1 on an error.
ssize_t read_at(int fd, void* to, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, static_cast<char*>(to) + done, size - done, offset + off_t(done));
    if (n > 0) done += size_t(n);
    else if (n == 0) break;
    else if (errno != EINTR) return -1;
  }
  return ssize_t(done);
}

}  // namespace

// An ELF file of this machine's class, byte order and machine, of type
// shared object, whose loadable segments and tables lie inside it.
std::optional<std::string> why_not_loadable(const std::string& file) {
  struct stat st {};
  // Looked at before it is opened: opening a device can do something.
  if (::stat(file.c_str(), &st) != 0) return file + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return file + " is not a file";
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return file + ": " + std::strerror(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) return file + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return file + " is not a file";  // replaced meanwhile
  const auto size = uint64_t(st.st_size);
  const std::string cut = file + " is cut short", not_library = file + " is not a library";
  auto unreadable = [&] { return file + " cannot be read: " + std::strerror(errno); };
  // Whether `count` entries of `each` bytes from `offset` lie inside the file.
  auto inside = [&](uint64_t offset, uint64_t count, uint64_t each) {
    return offset <= size && count <= (size - offset) / each;
  };

  // The bytes at `offset`, all of them: else why not.
  auto read_whole = [&](void* to, size_t count, uint64_t offset) -> std::optional<std::string> {
    const ssize_t n = read_at(fd, to, count, off_t(offset));
    if (n < 0) return unreadable();
    if (size_t(n) < count) return cut;  // shortened meanwhile
    return std::nullopt;
  };

  ElfHeader h{};
  const ssize_t got = read_at(fd, &h, sizeof h, 0);
  if (got < 0) return unreadable();
  if (got == 0) return file + " is empty";
  if (std::memcmp(h.e_ident, ELFMAG, std::min<size_t>(size_t(got), SELFMAG)) != 0) return not_library;
  if (size_t(got) < sizeof h) return cut;
  if (h.e_ident[EI_CLASS] != kElfClass || h.e_ident[EI_DATA] != kElfData ||
      (kElfMachine != EM_NONE && h.e_machine != kElfMachine))
    return file + " is not a library of this machine";
  if (h.e_type != ET_DYN || h.e_phentsize != sizeof(ElfSegment)) return not_library;
  // The loader takes the header's own count (65 535 entries at most) and
  // never the one a file may leave to section 0 (PN_XNUM): no library does
  // that, and the count there could ask for any size of table.
  if (h.e_phnum == PN_XNUM)
    return file + " is not a library: it leaves its segment count to section 0, which the loader does not read";
  const uint64_t segments = h.e_phnum;
  if (h.e_shoff != 0) {
    // The section table, the last thing a copy writes of a library not
    // stripped of it; its first entry holds a section count too large for
    // the header.
    if (h.e_shentsize != sizeof(ElfSection)) return not_library;
    uint64_t sections = h.e_shnum;
    if (sections == 0) {
      ElfSection first{};
      if (!inside(h.e_shoff, 1, sizeof first)) return cut;
      if (auto why = read_whole(&first, sizeof first, h.e_shoff)) return why;
      sections = first.sh_size;
    }
    if (!inside(h.e_shoff, sections, sizeof(ElfSection))) return cut;
  }
  if (segments == 0) return not_library;
  if (!inside(h.e_phoff, segments, sizeof(ElfSegment))) return cut;
  std::vector<ElfSegment> table(segments);
  if (auto why = read_whole(table.data(), table.size() * sizeof(ElfSegment), h.e_phoff)) return why;
  bool loads = false;
  for (const ElfSegment& s : table)
    if (s.p_type == PT_LOAD) {
      loads = true;
      if (!inside(s.p_offset, s.p_filesz, 1)) return cut;
    }
  if (!loads) return not_library;
  return std::nullopt;
}

}  // namespace plat::com
