#pragma once
// The rows every benchmark prints: one markdown row per goal,
//   | goal | measured (median, spread) | baseline (median) | met? |
// under the one header `make bench` prints (bench/README.md). A goal is measured against its
// baseline in the same run: the two are timed in turns, batch after batch, and each figure is the
// median of its batches with the lowest and highest batch as the spread, so a slow moment of a
// noisy machine falls on both sides or shows in the spread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The figures of one side: one per batch.
struct Samples {
    std::vector<double> values;
    double median() const;
    double low() const;
    double high() const;
};

struct Turns {
    Samples measured, baseline;
    Samples ratio;  // measured / baseline, batch by batch
};

// A call that times itself: returns the seconds of the part that counts (a call that must tidy
// up after itself, off the clock).
using TimedCall = std::function<double()>;

// Runs `measured` and `baseline` in turns, `batches` times each, `calls` calls to a batch; the
// samples are each batch's median seconds per call.
Turns inTurns(const TimedCall& measured, const TimedCall& baseline, int batches, int calls);

// Runs `measured` and `baseline` in turns, `batches` times each, every batch repeating its body
// for at least `batchSeconds` (and at least once). The samples are seconds per call.
Turns inTurns(const std::function<void()>& measured, const std::function<void()>& baseline,
              int batches = 11, double batchSeconds = 0.1);

// Seconds per call of `body` over one batch, as inTurns() times it.
double timeBatch(const std::function<void()>& body, double batchSeconds);

// "12.3 ms (11.9-13.0)", "1.04x (1.01-1.07)": a median and its spread; durations in ms from a
// millisecond up, in us below.
std::string duration(const Samples& seconds);
std::string duration(double seconds);
std::string times(const Samples& ratio);

// Prints one row of the table to stdout, "yes" or "no" in its last column.
void row(std::string_view goal, std::string_view measured, std::string_view baseline, bool met);
// A row for a figure that has no goal of its own: a dash in the last column.
void figure(std::string_view what, std::string_view measured, std::string_view baseline);

}  // namespace bench
