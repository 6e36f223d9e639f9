// The resource archive: its layout, written by veltriane-pack and read by the interpreter.
// (The lookup of the loading statements is in resource_lookup.cpp.)
//
// Layout, all numbers little-endian, placed just before the appended program block:
//   the files' bytes, one after the other;
//   the index, per file: type (1 byte), key length (4 bytes), key, offset of its bytes from
//   the start of the archive (8 bytes), size (8 bytes);
//   the trailer: offset of the index from the start of the archive (8 bytes), number of files
//   (4 bytes), length of the whole archive, trailer included (8 bytes), the marker "3B.R".
#include "services/files/resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>


namespace vel {

namespace {

constexpr std::string_view Marker = "3B.R";
constexpr size_t Trailer_Size = 8 + 4 + 8 + 4;
// Bounds a damaged or foreign trailer cannot push the reader past.
constexpr uint32_t Max_Entries = 1'000'000;
constexpr uint32_t Max_Key_Length = 4096;

void Put_Le(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint64_t Get_Le(std::string_view in, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<unsigned char>(in[at + static_cast<size_t>(i)])} << (8 * i);
  return v;
}

bool Read_Exact(int fd, std::string& out, uint64_t offset, size_t size) {
  out.assign(size, '\0');
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Ends_With_Ci(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  return Upper(s.substr(s.size() - tail.size())) == tail;
}

}  // namespace

ResourceType Resource_Type_For_Name(std::string_view name) {
  if (Ends_With_Ci(name, ".BMP")) return ResourceType::Bitmap;
  if (Ends_With_Ci(name, ".JPG") || Ends_With_Ci(name, ".JPEG")) return ResourceType::Jpeg;
  return ResourceType::Lines;
}

Text Resource_Key(std::string_view name) {
  Text key = Upper(name);
  for (char& c : key)
    if (c == '\\') c = '/';
  return key;
}

std::string Make_Resource_Archive(const std::vector<ResourceInput>& files) {
  std::string out, index;
  for (const ResourceInput& f : files) {
    index += static_cast<char>(f.Type);
    Put_Le(index, f.Key.size(), 4);
    index += f.Key;
    Put_Le(index, out.size(), 8);
    Put_Le(index, f.Bytes.size(), 8);
    out += f.Bytes;
  }
  const uint64_t index_offset = out.size();
  out += index;
  Put_Le(out, index_offset, 8);
  Put_Le(out, files.size(), 4);
  Put_Le(out, out.size() + 8 + Marker.size(), 8);
  out += Marker;
  return out;
}

bool Read_Resource_Index(int fd, uint64_t end, const std::string& image_path, ResourceArchive& out) {
  out = ResourceArchive{};
  std::string trailer;
  if (end < Trailer_Size || !Read_Exact(fd, trailer, end - Trailer_Size, Trailer_Size)) return false;
  if (std::string_view(trailer).substr(Trailer_Size - Marker.size()) != Marker) return false;
  const uint64_t index_offset = Get_Le(trailer, 0, 8);
  const auto count = static_cast<uint32_t>(Get_Le(trailer, 8, 4));
  const uint64_t length = Get_Le(trailer, 12, 8);
  if (length < Trailer_Size || length > end || index_offset > length - Trailer_Size || count > Max_Entries) return false;
  const uint64_t start = end - length;
  std::string index;
  if (!Read_Exact(fd, index, start + index_offset, static_cast<size_t>(length - Trailer_Size - index_offset)))
    return false;
  ResourceArchive a;
  a.Image_Path = image_path;
  size_t at = 0;
  for (uint32_t k = 0; k < count; ++k) {
    if (index.size() - at < 5) return false;
    ResourceEntry e;
    const auto type = static_cast<unsigned char>(index[at]);
    const auto key_length = static_cast<uint32_t>(Get_Le(index, at + 1, 4));
    at += 5;
    if (type < 1 || type > 3 || key_length > Max_Key_Length || index.size() - at < key_length + 16u) return false;
    e.Type = static_cast<ResourceType>(type);
    e.Key = index.substr(at, key_length);
    at += key_length;
    const uint64_t offset = Get_Le(index, at, 8), size = Get_Le(index, at + 8, 8);
    at += 16;
    if (offset > index_offset || size > index_offset - offset) return false;
    e.Offset = start + offset;
    e.Size = size;
    a.Entries.push_back(std::move(e));
  }
  out = std::move(a);
  return true;
}

bool Read_Resource(const ResourceArchive& archive, ResourceType type, std::string_view name, std::string& bytes) {
  const Text key = Resource_Key(name);
  for (const ResourceEntry& e : archive.Entries) {
    if (e.Type != type || e.Key != key) continue;
    const int fd = ::open(archive.Image_Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = Read_Exact(fd, bytes, e.Offset, static_cast<size_t>(e.Size));
    ::close(fd);
    return ok;
  }
  return false;
}

}  // namespace vel
