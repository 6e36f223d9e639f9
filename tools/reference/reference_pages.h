// The language reference: hand-written entries read from docs/reference/entries/*.md, checked
// against the registered statements, functions and system values, and merged with their shapes
// into the pages of docs/reference/.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/reference/language_items.h"

namespace vel::reference {

// One hand-written entry: one or more names sharing a text. A function is named with "()"
// after it ("LEFT$()"), a statement or system value by its bare name.
struct Entry {
  std::string File;  // the entries file, for messages
  int Line = 0;      // the line of its "### " heading
  std::vector<std::string> Names;
  std::vector<std::string> Usage;
  std::vector<std::string> Errors;  // "29" a run-time error, "S27" a structure error
  bool No_Errors = false;           // "errors: none"
  std::vector<std::string> Example;
  std::vector<std::string> Text;    // the description, Markdown lines
};

// One entries file: a page of the reference.
struct EntryFile {
  std::string Slug;   // file name without ".md"
  std::string Title;  // its "# " heading
  std::vector<std::string> Intro;
  std::vector<Entry> Entries;
};

// Reads an entries file; problems with its form are added to `problems`.
EntryFile Parse_Entry_File(const std::string& slug, const std::string& text, std::vector<std::string>& problems);

using ErrorLookup = std::function<ErrorText(int number, bool structure)>;

struct Reference {
  std::map<std::string, std::string> Pages;  // file name in docs/reference/ -> content
  std::vector<std::string> Problems;         // empty when every item has exactly one entry
};

// Checks the entries against the items and renders every page, the index included. `index_intro`
// is the text that opens the index page.
Reference Build_Reference(const std::vector<LanguageItem>& items, const std::vector<EntryFile>& files,
                          const std::vector<std::string>& index_intro, const ErrorLookup& errors);

}  // namespace vel::reference
