#pragma once
// A copy of a real shared library whose header leaves its segment count to
// section 0 (PN_XNUM), which declares `count` segments there, grown
// sparsely to hold that many entries: with 2^32-1, a file of 240 GB that
// takes a few kilobytes more of the disk than the library.
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace brendalo {

// "" when made, else why not.
inline std::string copy_with_segment_count_in_section_zero(const std::string& from, const std::string& to,
                                                          uint32_t count) {
#if UINTPTR_MAX > 0xffffffffu
  using Header = Elf64_Ehdr;
  using Segment = Elf64_Phdr;
  using Section = Elf64_Shdr;
#else
  using Header = Elf32_Ehdr;
  using Segment = Elf32_Phdr;
  using Section = Elf32_Shdr;
#endif
  std::ifstream in(from, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Header h{};
  if (bytes.size() < sizeof h) return from + " is not a library";
  std::memcpy(&h, bytes.data(), sizeof h);
  if (h.e_shoff == 0 || h.e_shoff + sizeof(Section) > bytes.size()) return from + " has no section table";
  h.e_phnum = PN_XNUM;
  std::memcpy(bytes.data(), &h, sizeof h);
  Section first{};
  std::memcpy(&first, bytes.data() + h.e_shoff, sizeof first);
  first.sh_info = count;
  std::memcpy(bytes.data() + h.e_shoff, &first, sizeof first);
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  if (fd < 0) return to + ": " + std::strerror(errno);
  std::string why;
  if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) why = to + ": cut short";
  const uint64_t length = uint64_t(h.e_phoff) + uint64_t(count) * sizeof(Segment);
  if (why.empty() && length > bytes.size() && ::ftruncate(fd, off_t(length)) != 0)
    why = to + " cannot grow to " + std::to_string(length) + " bytes: " + std::strerror(errno);
  ::close(fd);
  return why;
}

}  // namespace brendalo
