// The resource archive of a stand-alone program: files that veltriane-pack embeds in the
// executable, just before the appended program, and that the loading statements look up by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eval/text.h"

namespace vel {

struct Interpreter;

// What a resource holds, as the loading statements ask for it: lines of text, a bitmap, a
// JPEG picture.
enum class ResourceType : uint8_t { Lines = 1, Bitmap = 2, Jpeg = 3 };

// The type the pack tool gives a file by its name: ".BMP" a bitmap, ".JPG" or ".JPEG" a JPEG
// picture (any letter case), anything else lines or data.
ResourceType Resource_Type_For_Name(std::string_view name);

// The name a resource is found under: the program's name in upper case (letters a to z), with
// "\" written as "/" so either separator finds it.
Text Resource_Key(std::string_view name);

struct ResourceEntry {
  Text Key;
  ResourceType Type = ResourceType::Lines;
  uint64_t Offset = 0;  // from the start of the image file
  uint64_t Size = 0;
};

// The index of the archive found in an image; the bytes are read from the image on demand.
struct ResourceArchive {
  std::string Image_Path;  // the file holding the data (the running executable)
  std::vector<ResourceEntry> Entries;
};

struct ResourceInput {
  Text Key;
  ResourceType Type = ResourceType::Lines;
  std::string Bytes;
};

// The archive block for these files (data, index, trailer), to be placed just before the
// appended program block.
std::string Make_Resource_Archive(const std::vector<ResourceInput>& files);

// Reads the index of the archive that ends at byte `end` of the open image `fd` (the start of
// the appended program). False, leaving `out` empty, when there is none or it is malformed.
bool Read_Resource_Index(int fd, uint64_t end, const std::string& image_path, ResourceArchive& out);

// The bytes of the resource of that type and name; false when there is none or it cannot be
// read.
bool Read_Resource(const ResourceArchive& archive, ResourceType type, std::string_view name, std::string& bytes);

// For the statements that load a named file: the resource of that type and name when the
// executable has one, else the disk file (as a file; a directory or device is no file).
// False when neither can be read.
bool Load_Named_File(Interpreter& in, ResourceType type, std::string_view name, std::string& bytes);

// Reads the archive that ends at `end` of the running executable into the interpreter's
// file state (the host calls this at startup when it found an appended program).
void Use_Resource_Archive(Interpreter& in, int fd, uint64_t end, const std::string& image_path);

}  // namespace vel
