// Standard output and error on every platform, through the platform's writeAll: descriptor 1 and
// 2, as POSIX and the C runtime on Windows number them.

#include "platform/text_output.hpp"

namespace platform {
namespace {

class DescriptorOutput final : public texts::Output {
 public:
  explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {}

 protected:
  bool write(std::string_view bytes) override { return writeAll(descriptor_, bytes); }

 private:
  int descriptor_;
};

}  // namespace

texts::Output& standardOutput() {
  static DescriptorOutput out(1);
  return out;
}

texts::Output& standardError() {
  static DescriptorOutput err(2);
  return err;
}

}  // namespace platform
