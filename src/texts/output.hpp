#pragma once

#include <concepts>
#include <string>
#include <string_view>

// Where the game's texts go: standard output or error (platform/text_output.hpp), or a string in
// the tests. Text alone, no formatting: a number goes in as its digits (printDecimal), so no
// locale can change a byte, and the game needs none of a stream library's machinery (the web
// page's module is two fifths smaller without it).
namespace texts {

class Output {
 public:
  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  Output(Output&&) = delete;
  Output& operator=(Output&&) = delete;
  virtual ~Output() = default;

  Output& operator<<(std::string_view text) {
    pending_.append(text);
    return *this;
  }
  Output& operator<<(char c) {
    pending_.push_back(c);
    return *this;
  }
  // A number would otherwise go in as the character of its code.
  template <std::integral Number>
  requires(!std::same_as<Number, char>) Output& operator<<(Number) = delete;

  // Hands on everything written since the last flush in one piece, so that a picture reaches the
  // terminal in one write. False where some of it, now or before, could not be written.
  bool flush();

 protected:
  // Writes all of the bytes, or says it could not.
  virtual bool write(std::string_view bytes) = 0;

 private:
  std::string pending_;
  bool failed_ = false;
};

// Keeps all that is written, for reading back.
class StringOutput final : public Output {
 public:
  // Everything written so far, flushed or not.
  const std::string& str() {
    flush();
    return written_;
  }

 protected:
  bool write(std::string_view bytes) override {
    written_.append(bytes);
    return true;
  }

 private:
  std::string written_;
};

}  // namespace texts
