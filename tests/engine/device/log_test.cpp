// Diagnostics: silent by default; verbose prints each distinct failure once.

#include "engine/device/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace engine {
namespace {

// The flush hands over what is still buffered before the rewind returns to the start. The
// character is read into an int so that EOF stays distinct from a 0xFF byte.
std::string printed(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

// Category and message together decide what is distinct: the second call repeats the first, the
// third changes the address and the fourth only the category, so four calls leave three entries.
TEST(Log, VerbosePrintsEachDistinctFailureOnceAndQuietPrintsNothing) {
    for (bool verbose : {true, false}) {
        std::FILE* out = std::tmpfile();
        Log log(verbose, out);
        log.failure("network", "http://127.0.0.1:8765/xml/6B.xml: HTTP 404");
        log.failure("network", "http://127.0.0.1:8765/xml/6B.xml: HTTP 404");
        log.failure("network", "http://127.0.0.1:8765/xml/6Bx.xml: HTTP 404");
        log.failure("store", "http://127.0.0.1:8765/xml/6B.xml: HTTP 404");
        EXPECT_EQ(printed(out),
                  verbose ? "pelloria: network: http://127.0.0.1:8765/xml/6B.xml: HTTP 404\n"
                            "pelloria: network: http://127.0.0.1:8765/xml/6Bx.xml: HTTP 404\n"
                            "pelloria: store: http://127.0.0.1:8765/xml/6B.xml: HTTP 404\n"
                          : "");
        // Checked in both rounds: the quiet log prints nothing but still records its failures.
        EXPECT_EQ(log.failures().size(), 3u);
        std::fclose(out);
    }
}

}  // namespace
}  // namespace engine
