/*
 * Times two pieces of work against each other in alternating batches and prints the outcome as
 * Markdown-style table rows. Each inTurns overload gathers one per-call figure for either side per
 * batch, plus their ratio; Samples reduces these to a median and a range, duration and times turn
 * them into text, and row or figure prints it. Entries at the same index in measured, baseline and
 * ratio come from the same pair of batches, so callers may subtract or compare them index by
 * index.
 */
#include "table.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {
namespace {

// Takes a copy, so the caller's samples keep the batch order that pairs them up.
std::vector<double> sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// Patterns may use fewer than three numbers, as printf ignores surplus arguments; text beyond 95
// characters is cut off.
std::string format(const char* pattern, double a, double b, double c) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}  // namespace

double Samples::median() const {
    if (values.empty()) return 0;
    const std::vector<double> v = sorted(values);
    const std::size_t n = v.size();
    // An even count averages the middle two: 1, 2, 3, 10 gives 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Samples::low() const {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double Samples::high() const {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double timeBatch(const std::function<void()>& body, double batchSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    long calls = 0;
    double elapsed = 0;
    do {
        body();
        ++calls;
        // The clock is read after every call, so the last call may overrun the batch: 30 ms calls
        // in a 0.1 s batch run four times, and 0.12 s / 4 is still 30 ms.
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < batchSeconds);
    return elapsed / static_cast<double>(calls);
}

Turns inTurns(const std::function<void()>& measured, const std::function<void()>& baseline,
              int batches, double batchSeconds) {
    measured();  // warm caches and first-use allocations on both sides
    baseline();
    Turns turns;
    for (int i = 0; i < batches; ++i) {
        // Alternating which side goes first keeps a drift of the machine off one side.
        double m = 0, b = 0;
        if (i % 2) {
            b = timeBatch(baseline, batchSeconds);
            m = timeBatch(measured, batchSeconds);
        } else {
            m = timeBatch(measured, batchSeconds);
            b = timeBatch(baseline, batchSeconds);
        }
        turns.measured.values.push_back(m);
        turns.baseline.values.push_back(b);
        // Dividing within the pair lets a slowdown that hits both sides cancel out.
        turns.ratio.values.push_back(m / b);
    }
    return turns;
}

Turns inTurns(const TimedCall& measured, const TimedCall& baseline, int batches, int calls) {
    measured();
    baseline();
    Turns turns;
    auto batch = [calls](const TimedCall& call) {
        Samples s;
        for (int i = 0; i < calls; ++i) s.values.push_back(call());
        // Each call reports its own time, and the median keeps one slow call from shifting the
        // batch.
        return s.median();
    };
    for (int i = 0; i < batches; ++i) {
        double m = 0, b = 0;
        if (i % 2) {
            b = batch(baseline);
            m = batch(measured);
        } else {
            m = batch(measured);
            b = batch(baseline);
        }
        turns.measured.values.push_back(m);
        turns.baseline.values.push_back(b);
        turns.ratio.values.push_back(m / b);
    }
    return turns;
}

std::string duration(const Samples& s) {
    // The median picks the unit for the whole range, so all three numbers compare directly.
    if (s.median() >= 1e-3)
        return format("%.2f ms (%.2f-%.2f)", s.median() * 1e3, s.low() * 1e3, s.high() * 1e3);
    return format("%.1f us (%.1f-%.1f)", s.median() * 1e6, s.low() * 1e6, s.high() * 1e6);
}

std::string duration(double seconds) {
    if (seconds >= 1e-3) return format("%.2f ms", seconds * 1e3, 0, 0);
    return format("%.1f us", seconds * 1e6, 0, 0);
}

std::string times(const Samples& s) {
    return format("%.2fx (%.2f-%.2f)", s.median(), s.low(), s.high());
}

namespace {

void print(std::string_view goal, std::string_view measured, std::string_view baseline,
           std::string_view met) {
    // A string_view need not end in a null, hence the explicit lengths.
    std::printf("| %.*s | %.*s | %.*s | %.*s |\n", static_cast<int>(goal.size()), goal.data(),
                static_cast<int>(measured.size()), measured.data(),
                static_cast<int>(baseline.size()), baseline.data(), static_cast<int>(met.size()),
                met.data());
    std::fflush(stdout);
}

}  // namespace

void row(std::string_view goal, std::string_view measured, std::string_view baseline, bool met) {
    print(goal, measured, baseline, met ? "yes" : "no");
}

void figure(std::string_view what, std::string_view measured, std::string_view baseline) {
    print(what, measured, baseline, "-");
}

}  // namespace bench
