// cp932_literals SOURCE COPY: writes COPY, the source with its plain literals in CP932 escapes,
// headed by a #line that names SOURCE, so that the compilers' messages, __FILE__ and the
// debugger point at the source. COPY is rewritten only when its contents change, so that a
// rebuilt converter does not make every copy look new. A literal that cannot be converted
// stops with "SOURCE:line:column: error: ..." and leaves no copy.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "cp932_literals.h"

namespace {

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The path as a string literal of the #line directive.
std::string Quote(const std::string& path) {
  std::string s = "\"";
  for (char c : path) {
    if (c == '\\' || c == '"') s += '\\';
    s += c;
  }
  return s + "\"";
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cp932_literals SOURCE COPY\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const std::string source = argv[1];
  const fs::path copy = argv[2];
  std::string text;
  if (!ReadFile(source, &text)) {
    std::fprintf(stderr, "cp932_literals: cannot read %s\n", source.c_str());
    return 1;
  }
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3); // a byte order mark
  std::string rewritten, error;
  std::error_code ec;
  if (!cp932::RewriteLiterals(text, source, &rewritten, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    fs::remove(copy, ec);
    return 1;
  }
  const std::string contents = "#line 1 " + Quote(source) + "\n" + rewritten;
  std::string old;
  if (ReadFile(copy.string(), &old) && old == contents) return 0;
  fs::create_directories(copy.parent_path(), ec);
  const fs::path temp = copy.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out.flush()) {
      std::fprintf(stderr, "cp932_literals: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  fs::rename(temp, copy, ec);
  if (ec) {
    std::fprintf(stderr, "cp932_literals: cannot write %s: %s\n", copy.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
