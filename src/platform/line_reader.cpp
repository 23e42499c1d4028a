#include <algorithm>

#include "platform/fs_error.h"
#include "platform/text_file.h"

// The line reader both back ends share: they open the file and fill the buffer.
namespace qm::platform {
namespace {

// The first CR or LF at or after `from`; npos when there is none.
std::size_t FindLineEnd(const std::string& buffer, std::size_t from) {
  const auto end = std::find_if(buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.end(),
                                [](char c) { return c == '\r' || c == '\n'; });
  return end == buffer.end() ? std::string::npos : static_cast<std::size_t>(end - buffer.begin());
}

}  // namespace

bool TextFileReader::AtEnd() {
  return pos_ >= buffer_.size() && !Fill();
}

std::string TextFileReader::ReadLine() {
  if (AtEnd()) throw FsError("read line", path_, "past the end of the file");
  std::string line;
  for (;;) {
    const std::size_t end = FindLineEnd(buffer_, pos_);
    if (end == std::string::npos) {
      line.append(buffer_, pos_);
      pos_ = buffer_.size();
      if (!Fill()) return line;  // the last line ends at the end of the file
      continue;
    }
    line.append(buffer_, pos_, end - pos_);
    pos_ = end + 1;
    // A CR at the end of the block: the LF that may follow belongs to this line end.
    if (buffer_[end] == '\r' && (pos_ < buffer_.size() || Fill()) && buffer_[pos_] == '\n') ++pos_;
    return line;
  }
}

}  // namespace qm::platform
