#include "texts/output.hpp"

namespace texts {

bool Output::flush() {
  if (!pending_.empty()) {
    failed_ = !write(pending_) || failed_;
    pending_.clear();
  }
  return !failed_;
}

}  // namespace texts
