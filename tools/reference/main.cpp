// veltriane-reference: lists the registered statements, functions and system values with their
// shapes, writes the reference pages of docs/reference/, or checks that they are complete and current.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/reference/language_items.h"
#include "tools/reference/reference_pages.h"

namespace fs = std::filesystem;
using namespace vel::reference;

namespace {

// The file that opens the index page; every other .md of entries/ is a page of entries.
constexpr const char* Index_Intro = "_index.md";

// Binary mode keeps the line ends as they are, so pages compare byte for byte with the generated
// text. A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* Kind_Tag(ItemKind k) {
  return k == ItemKind::Statement ? "statement" : k == ItemKind::Function ? "function" : "system";
}

// Status 2 stands for a wrong call, here and for an absent entries folder; status 1 is kept for
// problems in the entries or pages that are not current.
int Usage() {
  std::cerr << "usage: veltriane-reference list\n"
               "       veltriane-reference write DOCS_REFERENCE_DIR\n"
               "       veltriane-reference check DOCS_REFERENCE_DIR\n";
  return 2;
}

// Needs dir/entries to exist, which main checks first, because the directory iterator throws
// otherwise.
Reference Build(const fs::path& dir) {
  std::vector<std::string> problems;
  std::vector<EntryFile> files;
  std::vector<fs::path> paths;
  for (const auto& f : fs::directory_iterator(dir / "entries"))
    if (f.path().extension() == ".md" && f.path().filename() != Index_Intro) paths.push_back(f.path());
  // Directory order is unspecified. Sorting fixes the order of the pages in the index and decides
  // which file keeps a name that two of them document.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) files.push_back(Parse_Entry_File(p.stem().string(), Read(p), problems));
  std::vector<std::string> intro;
  {
    std::istringstream in(Read(dir / "entries" / Index_Intro));
    for (std::string line; std::getline(in, line);) intro.push_back(line);
  }
  Reference ref = Build_Reference(Registered_Items(), files, intro, Lookup_Error);
  // Parsing problems go in front, so the report starts with the form of the entries and then turns
  // to how they match the language.
  ref.Problems.insert(ref.Problems.begin(), problems.begin(), problems.end());
  return ref;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "list" && argc == 2) {
    for (const LanguageItem& item : Registered_Items())
      std::cout << Kind_Tag(item.Kind) << '\t' << item.Name << '\t' << item.Shape << '\t' << item.Family << '\t'
                << item.Alias_Of << '\n';
    return 0;
  }
  if ((command != "write" && command != "check") || argc != 3) return Usage();
  const fs::path dir = argv[2];
  if (!fs::is_directory(dir / "entries")) {
    std::cerr << "veltriane-reference: no entries/ folder in " << dir << '\n';
    return 2;
  }
  const Reference ref = Build(dir);
  // Problems do not stop the command: write still produces the pages and then returns 1, and check
  // goes on to compare them.
  for (const std::string& p : ref.Problems) std::cerr << p << '\n';
  if (!ref.Problems.empty())
    std::cerr << "(each statement, function and system value has one entry in docs/reference/entries/*.md:\n"
                 " a \"### NAME\" heading, or \"### NAME()\" for a function, then usage:, a description, errors:\n"
                 " and example:; then run bash scripts/reference.sh)\n";
  if (command == "write") {
    for (const auto& [name, text] : ref.Pages) {
      const fs::path target = dir / name;
      // A page that already has the right text is left alone, which keeps its modification time
      // and limits the "wrote" lines to real changes.
      if (fs::exists(target) && Read(target) == text) continue;
      std::ofstream(target, std::ios::binary) << text;
      std::cout << "wrote " << target.string() << '\n';
    }
    return ref.Problems.empty() ? 0 : 1;
  }
  // check: the pages on disk are the ones the entries and the tables give, and no page is left over.
  int stale = 0;
  // An absent page counts as stale just like one whose text differs.
  for (const auto& [name, text] : ref.Pages)
    if (!fs::exists(dir / name) || Read(dir / name) != text) {
      std::cerr << "docs/reference/" << name << " is not current: run bash scripts/reference.sh\n";
      ++stale;
    }
  // Looks at the top folder only, so the sources in entries/ are not taken for left-over pages.
  // Files with other extensions are ignored.
  for (const auto& f : fs::directory_iterator(dir))
    if (f.path().extension() == ".md" && !ref.Pages.count(f.path().filename().string())) {
      std::cerr << "docs/reference/" << f.path().filename().string()
                << " has no entries file: remove it or run bash scripts/reference.sh\n";
      ++stale;
    }
  if (ref.Problems.empty() && stale == 0) {
    std::cout << "reference: " << Registered_Items().size() << " names, every one with its entry; pages current\n";
    return 0;
  }
  return 1;
}
