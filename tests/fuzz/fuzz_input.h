// What every fuzz target shares: the entry point libFuzzer calls, a reader
// that takes the input apart, and the check that ends the run on a broken
// promise (libFuzzer keeps the input as a crash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One input, run once; called by libFuzzer, or by the replay driver in
// builds without it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);  // NOLINT(readability-identifier-naming)

namespace fuzz {

// Takes bytes off the front of the input; past its end every take gives
// zero bytes.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return next_ == size_; }
  uint8_t byte() { return next_ < size_ ? data_[next_++] : 0; }
  uint16_t word() { return static_cast<uint16_t>(byte() | byte() << 8); }
  // Up to count bytes.
  std::string bytes(size_t count) {
    const size_t n = count < size_ - next_ ? count : size_ - next_;
    std::string out(reinterpret_cast<const char*>(data_ + next_), n);
    next_ += n;
    return out;
  }
  std::string rest() { return bytes(size_ - next_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t next_ = 0;
};

// Ends the run with what was broken when ok is false.
void require(bool ok, const char* what);

// A fresh directory of its own under $TMPDIR (or /tmp), made on the first
// call and made the current directory; later calls empty it.
void enter_scratch_directory();

}  // namespace fuzz
