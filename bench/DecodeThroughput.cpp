// Decodes a 64 MiB firmware capture, and a 64 MiB binary-download capture whose every byte goes
// through the frame search, and reports MB/s (10^6 bytes a second). The adversarial captures are
// 1 MB each: shapes that make a naive frame search go back over the same bytes again and again.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "decode/StreamDecoder.h"
#include "tests/support/WireStreams.h"

namespace {

using vorn::test::Bytes;

// 64 << 20 = 67,108,864 bytes, whereas the MB/s counter counts in units of 10^6 bytes.
constexpr std::size_t kCaptureSize = std::size_t{64} << 20;
constexpr std::size_t kAdversarialSize = 1'000'000;

// A function-local static, built on first use, so generating the capture stays outside every timed
// loop and later runs share it.
const Bytes& firmwareCapture() {
  static const auto capture = vorn::test::firmwareStream(vorn::test::randomImage(kCaptureSize));
  return capture;
}

const Bytes& binaryCapture() {
  static const auto capture = vorn::test::randomImage(kCaptureSize, 99);
  return capture;
}

// `piece` repeated to the adversarial size, then `end`.
Bytes repeated(const std::string& piece, const std::string& end) {
  Bytes capture;
  // Stops before a piece would leave no room for end, so a capture never exceeds the adversarial
  // size. Example: piece "a" with end "\r" gives 999,999 letters and then the CR, exactly
  // 1,000,000 bytes.
  while (capture.size() + piece.size() + end.size() <= kAdversarialSize)
    vorn::test::append(capture, piece);
  vorn::test::append(capture, end);
  return capture;
}

void decodeCapture(benchmark::State& state, const Bytes& capture) {
  // Each iteration decodes the whole capture; DoNotOptimize keeps the frames from being dropped as
  // unused.
  for (auto _ : state) {
    auto frames = vorn::decode::decodeStream(capture);
    benchmark::DoNotOptimize(frames);
  }
  // Bytes over all iterations; kIsRate divides by the elapsed time, so the counter reads in 10^6
  // bytes per second.
  const auto bytes = static_cast<double>(capture.size()) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}

void BM_DecodeFirmwareCapture(benchmark::State& state) {
  decodeCapture(state, firmwareCapture());
}
void BM_DecodeBinaryCapture(benchmark::State& state) {
  decodeCapture(state, binaryCapture());
}

void BM_DecodeAdversarial(benchmark::State& state, const std::string& piece,
                          const std::string& end) {
  // Built before decodeCapture starts timing, so building is not measured, though each registered
  // case builds its own.
  const Bytes capture = repeated(piece, end);
  decodeCapture(state, capture);
}

// At least one second of runs for each 64 MiB capture; timings are reported in milliseconds.
BENCHMARK(BM_DecodeFirmwareCapture)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DecodeBinaryCapture)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// Each case passes its piece and end to BM_DecodeAdversarial under the name given before them.
BENCHMARK_CAPTURE(BM_DecodeAdversarial, LettersThenCr, "a", "\r")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAdversarial, LettersWithoutCr, "a", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAdversarial, LettersThenCrLf, "a", "\r\n")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAdversarial, SlotMarkers, "\r\n~H,TTF,A", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAdversarial, BareSlotPrefixes, "~H,", "\r")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAdversarial, CarriageReturns, "\r", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAdversarial, FirmwareMarkers, "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0,", "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAdversarial, CommandPrefixes, "^~\x10", "\r")
    ->Unit(benchmark::kMillisecond);
// The slot marker lengthened by 200 'n' bytes, repeated with an empty end.
BENCHMARK_CAPTURE(BM_DecodeAdversarial, LongSlotHeaders, "\r\n~H,TTF,A" + std::string(200, 'n'),
                  std::string())
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
