#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace qm::platform {

// What the command line writes to a console: the program's ANSI text, shown as the characters
// it means whatever code page the console is set to (the OEM one unless the user chose
// another). The text is decoded in the ANSI code page and handed on as UTF-16, whole lines at a
// time, so a character of a double-byte code page is never cut in two.
class ConsoleTextBuffer : public std::streambuf {
 public:
  using Sink = std::function<void(std::wstring_view)>;
  explicit ConsoleTextBuffer(Sink sink);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void HandOn(std::size_t count);

  Sink sink_;
  std::string pending_;
};

}  // namespace qm::platform
