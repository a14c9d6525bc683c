// Decodes a 64 MiB firmware capture, and a 64 MiB binary-download capture whose every byte goes
// through the frame search, and reports MB/s (10^6 bytes a second).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "decode/StreamDecoder.h"
#include "tests/support/WireStreams.h"

namespace {

constexpr std::size_t kCaptureSize = std::size_t{64} << 20;

const std::vector<std::uint8_t>& firmwareCapture() {
  static const auto capture = vorn::test::firmwareStream(vorn::test::randomImage(kCaptureSize));
  return capture;
}

const std::vector<std::uint8_t>& binaryCapture() {
  static const auto capture = vorn::test::randomImage(kCaptureSize, 99);
  return capture;
}

void decodeCapture(benchmark::State& state, const std::vector<std::uint8_t>& capture) {
  for (auto _ : state) {
    auto frames = vorn::decode::decodeStream(capture);
    benchmark::DoNotOptimize(frames);
  }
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

BENCHMARK(BM_DecodeFirmwareCapture)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DecodeBinaryCapture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
