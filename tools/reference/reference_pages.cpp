// Reading the hand-written entries, checking them against the registered language, and
// rendering the reference pages: each entry with its generated shape, its errors with their
// numbers and English texts from the error tables, and its example.
#include "tools/reference/reference_pages.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace vel::reference {

namespace {

// Turns hand-written entries into Markdown pages in two steps. Parse_Entry_File reads one file
// line by line into a title, an introduction and entries; Build_Reference then matches the entry
// names with the registered items and renders one page per entries file, plus the README.md index.
// The two sides meet in a shared key, "NAME()" for a function and "NAME" for the rest, so both
// must spell it alike. Faults in the entries do not stop the work: each adds a message to a
// problem list, and one run can report many.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// With position 0 given, rfind tries only the start of the string and does not search the rest.
bool Starts_With(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// Trims the pieces and drops the blank ones, so "A, ,B" gives A and B, and a blank list gives no
// pieces at all.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep))
    if (!Trim(part).empty()) out.push_back(Trim(part));
  return out;
}

// Accepts LF and CR LF ends alike. A last line without a line end still counts, and a final line
// end adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Drops blank lines at both ends.
void Trim_Block(std::vector<std::string>& block) {
  while (!block.empty() && Trim(block.back()).empty()) block.pop_back();
  while (!block.empty() && Trim(block.front()).empty()) block.erase(block.begin());
}

const char* Kind_Word(ItemKind k) {
  switch (k) {
    case ItemKind::Statement: return "statement";
    case ItemKind::Function: return "function";
    case ItemKind::System_Value: return "system value";
  }
  return "";
}

// An item's key as an entry names it: functions carry "()".
std::string Key_Of(const LanguageItem& item) { return item.Kind == ItemKind::Function ? item.Name + "()" : item.Name; }

// An HTML anchor for a name: letters, digits and "-" only.
std::string Anchor(const std::string& key) {
  // The page's anchor and the index's link both come from here, so a change moves them together.
  // The suffixes keep related names apart: "LEFT$()" becomes "left-s-f" and "LEFT()" becomes
  // "left-f". Characters without a rule, such as ")", are dropped.
  std::string a;
  for (char c : key) {
    if (c >= 'A' && c <= 'Z') a += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) a += c;
    else if (c == '_') a += '-';
    else if (c == '$') a += "-s";
    else if (c == '%') a += "-i";
    else if (c == '(') a += "-f";
  }
  // A name of signs only (the comment keyword "'") is spelled by its character codes.
  if (a.empty())
    for (unsigned char c : key) a += "c" + std::to_string(c);
  return a;
}

// "TN" as "a text and a number".
std::string Words_For_Kinds(const std::string& letters) {
  // The last letter is joined with "and", earlier ones with a comma: "TNN" gives "a text, a number
  // and a number". Any letter but T reads as a number, and no letters give an empty string.
  std::string out;
  for (size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) out += i + 1 == letters.size() ? " and " : ", ";
    out += letters[i] == 'T' ? "a text" : "a number";
  }
  return out;
}

// The arguments of a function pattern such as "W(T,N)", in words.
std::string Pattern_Words(const std::string& pattern) {
  std::string letters;
  // The kind letters stand at every second place from index 2: in "W(T,N)" T is at 2 and N at 4.
  // This holds only while the name before the bracket is one character long. A pattern of one or
  // two characters gives no letters, which the caller words as "no arguments".
  for (size_t i = 2; i < pattern.size(); i += 2) letters += pattern[i];
  return Words_For_Kinds(letters);
}

// What the shape of a statement means for the one who writes it.
std::string Shape_Words(const std::string& s) {
  if (s == "None") return "no arguments: the keyword is the whole statement";
  if (s == "A1") return "one argument: the rest of the line after the keyword and one blank";
  if (s == "A1U") return "one argument: the rest of the line, read in upper case";
  if (s == "Raw_Upper") return "a label: the rest of the line after exactly one blank, in upper case";
  // The digit is copied into the words, so "P3" reads "3 arguments". "A1" has two characters as
  // well but was answered above.
  if (s.size() == 2 && s[0] == 'P')
    return std::string(1, s[1]) + " arguments separated by commas; the last one takes the rest of the line";
  if (s == "Condition") return "a condition: the rest of the line";
  if (s == "If_Form") return "a condition, then either THEN and one statement on the same line, or a block";
  if (s == "For_Form") return "a variable, a start, an end and an optional STEP";
  if (s == "Skip_Args") return "skipped when the run reaches it; the rest of the line is kept for the statement that reads it";
  if (s == "Skip_None") return "skipped when the run reaches it";
  // A shape that has no wording here appears under its own name, so a new shape needs a line above
  // to read well.
  return s;
}

std::string Item_Shape_Line(const LanguageItem& item) {
  std::ostringstream out;
  switch (item.Kind) {
    case ItemKind::Statement:
    {
      out << "Statement (" << item.Family << "), shape " << item.Shape << ": ";
      bool first = true;
      // Several shapes come joined by " or ", so splitting "None or P2" at blanks gives None, or
      // and P2, and the joining word is skipped. A shape name must therefore hold no blank itself.
      for (const std::string& shape : Split(item.Shape, ' ')) {
        if (shape == "or") continue;
        out << (first ? "" : "; or ") << Shape_Words(shape);
        first = false;
      }
      out << '.';
      if (!item.Alias_Of.empty()) out << " Another spelling of `" << item.Alias_Of << "`.";
      break;
    }
    case ItemKind::Function: {
      out << "Function (" << item.Family << "), pattern " << item.Shape << ": ";
      bool first = true;
      for (const std::string& p : Split(item.Shape, ' ')) {
        if (p == "or") continue;
        if (!first) out << "; or ";
        first = false;
        const std::string words = Pattern_Words(p);
        out << (words.empty() ? "no arguments" : "takes " + words);
      }
      // The result's kind is taken from the name alone: a final '$' means a text.
      out << "; gives " << (!item.Name.empty() && item.Name.back() == '$' ? "a text" : "a number") << '.';
      break;
    }
    case ItemKind::System_Value:
      out << "System value: read like a variable, gives a " << item.Shape
          << "; a program cannot assign it or declare a variable of that name.";
      break;
  }
  return out.str();
}

}  // namespace

// Works as a small state machine: before the first "### " heading, lines belong to the title or
// the introduction; after it, to the current entry, either in its example or among its fields and
// description. The checks for absent parts wait until the whole file is read, since the parts may
// come in any order.
EntryFile Parse_Entry_File(const std::string& slug, const std::string& text, std::vector<std::string>& problems) {
  EntryFile file;
  file.Slug = slug;
  const std::string where = "entries/" + slug + ".md";
  const auto lines = Lines(text);
  // Points into file.Entries, whose growth may move the elements, so it is set again right after
  // each push_back.
  Entry* current = nullptr;
  bool in_example = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = static_cast<int>(i) + 1;
    // Tested before anything else, so a heading also ends an example that is still open.
    if (Starts_With(line, "### ")) {
      file.Entries.push_back({});
      current = &file.Entries.back();
      current->File = where;
      current->Line = number;
      current->Names = Split(line.substr(4), ',');
      in_example = false;
      continue;
    }
    if (!current) {
      // Only the first "# " line is the title; a later one stays in the introduction.
      if (Starts_With(line, "# ") && file.Title.empty()) file.Title = Trim(line.substr(2));
      else file.Intro.push_back(line);
      continue;
    }
    if (in_example) {
      // Blank lines do not end an example; the first line with text and fewer than four leading
      // blanks does, and it is then read as a field or description below. Just four blanks are
      // removed, so a line indented by six keeps two and nested code stays nested.
      if (Starts_With(line, "    ") || Trim(line).empty()) {
        current->Example.push_back(Trim(line).empty() ? std::string() : line.substr(4));
        continue;
      }
      in_example = false;
    }
    if (Starts_With(line, "usage:")) {
      current->Usage.push_back(Trim(line.substr(6)));
    } else if (Starts_With(line, "errors:")) {
      const std::string list = Trim(line.substr(7));
      // An empty "errors:" line sets neither No_Errors nor Errors and is reported below, so an
      // entry without errors has to say "none".
      if (list == "none") current->No_Errors = true;
      else
        for (const std::string& e : Split(list, ',')) current->Errors.push_back(e);
    } else if (Starts_With(line, "example:")) {
      in_example = true;
    } else {
      current->Text.push_back(line);
    }
  }
  if (file.Title.empty()) problems.push_back(where + ": no \"# \" title");
  Trim_Block(file.Intro);
  for (Entry& e : file.Entries) {
    // Trimming comes before the tests, so a description or example made of blank lines only counts
    // as absent.
    Trim_Block(e.Example);
    Trim_Block(e.Text);
    const std::string at = e.File + ":" + std::to_string(e.Line) + ": ";
    if (e.Names.empty()) problems.push_back(at + "an entry without a name");
    if (e.Usage.empty()) problems.push_back(at + "no usage: line");
    if (e.Text.empty()) problems.push_back(at + "no description");
    if (e.Example.empty()) problems.push_back(at + "no example");
    if (e.Errors.empty() && !e.No_Errors) problems.push_back(at + "no errors: line (write \"errors: none\")");
  }
  return file;
}

// The returned pages hold their own text; the pointers into items serve only during this call.
Reference Build_Reference(const std::vector<LanguageItem>& items, const std::vector<EntryFile>& files,
                          const std::vector<std::string>& index_intro, const ErrorLookup& errors) {
  Reference ref;
  // The items by the key an entry uses; a name registered twice under one key keeps its first row.
  std::map<std::string, const LanguageItem*> by_key;
  for (const LanguageItem& item : items) {
    auto [it, added] = by_key.emplace(Key_Of(item), &item);
    // Only a statement and a system value can clash here, because a function's key ends in "()". A
    // repeat of the same kind passes without a message.
    if (!added && it->second->Kind != item.Kind)
      ref.Problems.push_back(Key_Of(item) + " is both a " + Kind_Word(it->second->Kind) + " and a " +
                             Kind_Word(item.Kind) + ": the reference cannot tell them apart");
  }
  // Where each key is documented: page slug.
  std::map<std::string, std::string> page_of;
  for (const EntryFile& f : files)
    for (const Entry& e : f.Entries)
      for (const std::string& name : e.Names) {
        const std::string at = e.File + ":" + std::to_string(e.Line) + ": ";
        // An unknown name gets no place in page_of, and its heading is still rendered below,
        // without a shape line.
        if (!by_key.count(name)) {
          const bool function = name.size() > 2 && name.compare(name.size() - 2, 2, "()") == 0;
          ref.Problems.push_back(at + name + " is no registered " +
                                 (function ? "function" : "statement or system value"));
        } else if (!page_of.emplace(name, f.Slug).second) {
          ref.Problems.push_back(at + name + " has another entry already (on " + page_of[name] + ".md)");
        }
      }
  // The opposite check: a registered item that no entry names.
  for (const LanguageItem& item : items)
    if (!page_of.count(Key_Of(item)))
      ref.Problems.push_back(std::string("no entry for the ") + Kind_Word(item.Kind) + " " + item.Name + " (" +
                             item.Family + ")");

  // The pages of the entries files.
  for (const EntryFile& f : files) {
    std::ostringstream page;
    page << "<!-- Generated by scripts/reference.sh from docs/reference/entries/" << f.Slug
         << ".md and the interpreter's tables: edit those, not this page. -->\n\n";
    page << "# " << f.Title << "\n\n";
    for (const std::string& l : f.Intro) page << l << '\n';
    if (!f.Intro.empty()) page << '\n';
    page << "[All statements and functions](README.md)\n\n";
    for (const Entry& e : f.Entries) {
      page << "## ";
      for (size_t k = 0; k < e.Names.size(); ++k) page << (k ? ", " : "") << '`' << e.Names[k] << '`';
      page << "\n\n";
      for (const std::string& name : e.Names) page << "<a id=\"" << Anchor(name) << "\"></a>";
      page << "\n\n";
      for (const std::string& u : e.Usage) page << "    " << u << '\n';
      page << '\n';
      for (const std::string& name : e.Names) {
        auto it = by_key.find(name);
        if (it == by_key.end()) continue;
        page << "- " << (e.Names.size() > 1 ? "`" + name + "`: " : std::string()) << Item_Shape_Line(*it->second)
             << '\n';
      }
      page << '\n';
      for (const std::string& l : e.Text) page << l << '\n';
      page << '\n';
      if (e.No_Errors) {
        page << "Errors: none of its own.\n\n";
      } else if (!e.Errors.empty()) {
        page << "Errors:\n\n";
        for (const std::string& code : e.Errors) {
          // "S12" asks for structure error 12 and "12" for runtime error 12; the two are looked up
          // in separate tables.
          const bool structure = !code.empty() && code[0] == 'S';
          int number = 0;
          try {
            number = std::stoi(structure ? code.substr(1) : code);
          } catch (...) {
            // std::stoi throws on text that is no number or does not fit an int. The -1 skips the
            // lookup, so the code is reported like an unknown number.
            number = -1;
          }
          const ErrorText t = number > 0 ? errors(number, structure) : ErrorText{};
          if (!t.Found) {
            ref.Problems.push_back(e.File + ":" + std::to_string(e.Line) + ": error " + code +
                                   " is in no error table");
            continue;
          }
          page << "- " << (structure ? "structure error " : "") << number << " \"" << t.English << '"';
          // A text ending in ": " is the head of a longer message, so the page says what follows
          // it.
          if (t.English.size() >= 2 && t.English.compare(t.English.size() - 2, 2, ": ") == 0)
            page << ", followed by what went wrong in the expression";
          page << '\n';
        }
        page << '\n';
      }
      page << "Example:\n\n```basic\n";
      for (const std::string& l : e.Example) page << l << '\n';
      page << "```\n\n";
    }
    // Each entry ends with a blank line; the loop below cuts the end of the page back to a single
    // line end.
    std::string text = page.str();
    while (text.size() > 1 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
    ref.Pages[f.Slug + ".md"] = text;
  }

  // The index: every name in alphabetical order with its shape and its page.
  std::ostringstream index;
  index << "<!-- Generated by scripts/reference.sh from docs/reference/entries/ and the interpreter's tables. -->\n\n";
  for (const std::string& l : index_intro) index << l << '\n';
  index << "\n## Pages\n\n";
  for (const EntryFile& f : files) index << "- [" << f.Title << "](" << f.Slug << ".md)\n";
  for (ItemKind kind : {ItemKind::Statement, ItemKind::Function, ItemKind::System_Value}) {
    // Filled from by_key, so a key registered twice takes one row and counts once in the heading.
    std::vector<const LanguageItem*> list;
    for (const auto& [key, item] : by_key)
      if (item->Kind == kind) list.push_back(item);
    // The map is ordered by key, where "LEFT$()" comes before "LEFT()" because '$' sorts before
    // '('. Sorting by name puts LEFT first.
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->Name < b->Name; });
    index << "\n## " << (kind == ItemKind::Statement ? "Statements"
                         : kind == ItemKind::Function ? "Functions"
                                                      : "System values")
          << " (" << list.size() << ")\n\n| name | " << (kind == ItemKind::Function ? "pattern" : kind == ItemKind::Statement ? "shape" : "kind")
          << " | family |\n| --- | --- | --- |\n";
    for (const LanguageItem* item : list) {
      const std::string key = Key_Of(*item);
      auto page = page_of.find(key);
      index << "| ";
      // An item without an entry is still listed, as plain code, because a link would lead
      // nowhere.
      if (page != page_of.end()) index << '[' << '`' << item->Name << '`' << "](" << page->second << ".md#" << Anchor(key) << ')';
      else index << '`' << item->Name << '`';
      index << " | " << item->Shape << (item->Alias_Of.empty() ? "" : ", as " + item->Alias_Of) << " | "
            << item->Family << " |\n";
    }
  }
  ref.Pages["README.md"] = index.str();
  return ref;
}

}  // namespace vel::reference
