#include "run/keys_meanwhile.hpp"

#include "keys/key_codes.hpp"

namespace verschiebepuzzle {

int KeysMeanwhile::next() {
  if (kept_.empty()) {
    return io_.readKey();
  }
  const int code = kept_.front();
  kept_.pop_front();
  return code;
}

bool KeysMeanwhile::goOn(void* self) {
  auto& keys = *static_cast<KeysMeanwhile*>(self);
  if (std::chrono::steady_clock::now() - keys.lastLook_ >= kLookEvery) {
    keys.lookNow();
  }
  return !keys.endRead_ && !keys.keyboardLost_;
}

void KeysMeanwhile::lookNow() {
  lastLook_ = std::chrono::steady_clock::now();
  readWaitingKeys();
}

bool KeysMeanwhile::goOnUntilNextKey(void* self) {
  return goOn(self) && static_cast<KeysMeanwhile*>(self)->kept_.empty();
}

void KeysMeanwhile::readWaitingKeys() {
  while (io_.keyWaiting != nullptr && io_.keyWaiting() && !endRead_ && !keyboardLost_) {
    const int code = io_.readKey();
    kept_.push_back(code);
    keyboardLost_ = code == keys::kKeyUnreadable;
    endRead_ = classify_.next(code).kind == KeyCommand::Kind::End;
  }
}

}  // namespace verschiebepuzzle
