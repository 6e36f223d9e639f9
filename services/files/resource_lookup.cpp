// The lookup the loading statements make before they read a disk file: the resource archive of
// the running executable first, then the file system.
#include "exec/interpreter.h"
#include "services/files/channels.h"
#include "services/files/files_state.h"
#include "services/files/resources.h"

namespace vel {

bool Load_Named_File(Interpreter& in, ResourceType type, std::string_view name, std::string& bytes) {
  if (Read_Resource(Files_Of(in).Resources, type, name, bytes)) return true;
  return Read_Regular_File(name, bytes);
}

void Use_Resource_Archive(Interpreter& in, int fd, uint64_t end, const std::string& image_path) {
  Read_Resource_Index(fd, end, image_path, Files_Of(in).Resources);
}

}  // namespace vel
