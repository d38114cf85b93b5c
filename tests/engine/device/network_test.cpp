// The network loader against a real HTTP server on loopback: what arrives, what is refused,
// and that every failure completes as absent with one diagnostic naming the address.

#include <gtest/gtest.h>

#include <string>

#include "engine/device/curl_network.h"
#include "engine/device/log.h"
#include "engine/device/png_encoder.h"
#include "jpeg_sample.h"
#include "loop_queue.h"
#include "loopback_server.h"

namespace engine {
namespace {

using test::LoopbackServer;

class NetworkTest : public ::testing::Test {
  protected:
    static constexpr std::int64_t kMaxBytes = 1000;

    // The 400 ms total bounds how long the stall case takes, and the pixel cap is 64 * 64 = 4096.
    // Tests that need more room build their own loader.
    NetworkTest()
        : network_({.connectTimeout = std::chrono::milliseconds(2000),
                    .totalTimeout = std::chrono::milliseconds(400),
                    .maxBytes = kMaxBytes,
                    .maxImagePixels = 64 * 64},
                   log_, queue_.post()) {}

    // The done flag tells a load that completed as absent from one that never completed; both
    // leave text empty.
    struct TextResult {
        bool done = false;
        std::optional<std::string> text;
    };
    // The callback is posted to queue_ and runs inside runUntil on this thread, so it can write to
    // the local result without a lock. The request handle must live through the wait, because
    // dropping it cancels the load.
    TextResult fetchText(const std::string& url) {
        TextResult result;
        NetworkRequest request = network_.loadText(url, [&](std::optional<std::string> text) {
            result = {.done = true, .text = std::move(text)};
        });
        EXPECT_TRUE(queue_.runUntil([&] { return result.done; })) << url;
        EXPECT_FALSE(request.pending());
        return result;
    }
    struct ImageResult {
        bool done = false;
        std::optional<Image> image;
    };
    ImageResult fetchImage(const std::string& url) {
        ImageResult result;
        // Named and kept for the same reason as in fetchText: an unused temporary would cancel the
        // load at once.
        NetworkRequest request = network_.loadImage(url, [&](std::optional<Image> image) {
            result = {.done = true, .image = std::move(image)};
        });
        EXPECT_TRUE(queue_.runUntil([&] { return result.done; })) << url;
        return result;
    }
    std::string failuresText() const {
        std::string all;
        for (const std::string& line : log_.failures()) all += line + "\n";
        return all;
    }

    // The order matters: network_ is built from log_ and from a post function that points into
    // queue_, so it comes after them. Members are destroyed in reverse, so the loader goes first,
    // while the queue, log and server still exist.
    LoopbackServer server_;
    Log log_;
    test::LoopQueue queue_;
    CurlNetwork network_;
};

TEST_F(NetworkTest, DeliversTextAndFollowsAnHttpRedirect) {
    const std::string feed = "<ad><ShowAd>Yes</ShowAd></ad>";
    server_.route("/xml/6B.xml", {.bytes = LoopbackServer::ok(feed, "text/xml")});
    // The Location is relative, so following it also needs the address resolved against the
    // server's host and port.
    server_.route("/moved", {.bytes = "HTTP/1.1 302 Found\r\nLocation: /xml/6B.xml\r\n"
                                      "Content-Length: 0\r\nConnection: close\r\n\r\n"});
    EXPECT_EQ(fetchText(server_.url("/xml/6B.xml")).text, feed);
    EXPECT_EQ(fetchText(server_.url("/moved")).text, feed);
    EXPECT_TRUE(log_.failures().empty()) << failuresText();
}

// PNG stores straight alpha, so the picture goes through a conversion each way. The green pixel
// has 0x40 * 255 / 0x80 = 127.5 as its straight value; whether that is stored as 127 or 128,
// multiplying by 0x80 / 255 rounds back to 0x40. That is why the pixels can be compared exactly.
TEST_F(NetworkTest, DecodesASmallPngPremultiplied) {
    // Opaque red, half-transparent green (premultiplied: 0x80 alpha, 0x40 green), clear.
    Image picture{
        .width = 3,
        .height = 2,
        .pixels = {0xFFFF0000, 0x80004000, 0x00000000, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000}};
    server_.route("/pic.png", {.bytes = LoopbackServer::ok(encodePng(picture), "image/png")});
    ImageResult result = fetchImage(server_.url("/pic.png"));
    ASSERT_TRUE(result.image) << failuresText();
    EXPECT_EQ(result.image->width, 3);
    EXPECT_EQ(result.image->height, 2);
    EXPECT_EQ(result.image->pixels, picture.pixels);
}

// The explicit length 16 is needed because the literal holds zero bytes; without it the string
// would end at the first one. The sides follow with the high byte first.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    bytes += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA; the CRC and data are never reached
    // Filler in place of the CRC and data. The whole comes to 16 + 8 + 5 + 64 = 93 bytes, well
    // under kMaxBytes, so these pictures are refused for their pixels or contents and not for
    // their length.
    bytes += std::string(64, '\0');
    return bytes;
}

struct FailureCase {
    const char* name;
    const char* path;
    LoopbackServer::Reply reply;
    // Selects fetchImage when true, fetchText when false.
    bool image;
    const char* diagnostic;  // part of the one verbose line
};

// NetworkTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NetworkFailureTest : public NetworkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NetworkFailureTest, CompletesAsAbsentWithOneDiagnostic) {
    const FailureCase& c = GetParam();
    // Routed before the fetch, since an unknown path would get the server's own 404 instead.
    server_.route(c.path, c.reply);
    const std::string url = server_.url(c.path);
    if (c.image)
        EXPECT_FALSE(fetchImage(url).image);
    else
        EXPECT_FALSE(fetchText(url).text);
    std::vector<std::string> failures = log_.failures();
    // Exactly one entry: none would hide the failure, and two would mean it was reported at two
    // stages. It is an ASSERT because failures[0] is read next.
    ASSERT_EQ(failures.size(), 1u) << failuresText();
    // The line names the address that was asked for, also in the redirect cases, where the failure
    // happens at a later hop.
    EXPECT_NE(failures[0].find("network: " + url), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find(c.diagnostic), std::string::npos) << failures[0];
}

// The head must bring its own blank line; the filler follows it directly as the body.
std::string headersThen(const std::string& head, std::size_t bodyBytes) {
    return head + std::string(bodyBytes, 'x');
}

// AnnouncedTooLarge states its 5000 bytes in the headers, while GrowsTooLarge states no length, so
// its excess shows only as the body arrives. DroppedMidBody announces 900 bytes, under the cap of
// 1000, and closes after 10. Stall sends 3 of 50 and is ended by the 400 ms total.
// JustOverThePixelCap has 65 * 64 = 4160 pixels against 4096, and CorruptPng claims 2x2 so that it
// passes the cap and reaches the decoder.
INSTANTIATE_TEST_SUITE_P(
    Loopback, NetworkFailureTest,
    ::testing::Values(
        FailureCase{"NotFound",
                    "/xml/none.xml",
                    {.bytes = "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!"},
                    false,
                    "HTTP 404"},
        FailureCase{"ServerError",
                    "/xml/broken.xml",
                    {.bytes = "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n"},
                    false,
                    "HTTP 500"},
        FailureCase{"Stall",
                    "/stall",
                    {.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nabc",
                     .then = LoopbackServer::Then::Stall},
                    false,
                    "timed out"},
        FailureCase{"AnnouncedTooLarge",
                    "/big",
                    {.bytes = headersThen("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n", 5000)},
                    false,
                    "larger than 1000 bytes"},
        FailureCase{"GrowsTooLarge",
                    "/stream",
                    {.bytes = headersThen("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 5000)},
                    false,
                    "larger than 1000 bytes"},
        FailureCase{"DroppedMidBody",
                    "/drop",
                    {.bytes = headersThen("HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n", 10)},
                    false,
                    "partial"},
        FailureCase{"RedirectToFile",
                    "/to-file",
                    {.bytes = "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n"
                              "Content-Length: 0\r\n\r\n"},
                    false,
                    "refused"},
        FailureCase{"RedirectLoop",
                    "/loop",
                    {.bytes = "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n"},
                    false,
                    "more than 3 redirects"},
        FailureCase{"DecompressionBomb",
                    "/bomb.png",
                    {.bytes = LoopbackServer::ok(pngClaiming(100000, 100000), "image/png")},
                    true,
                    "100000x100000 is over the cap"},
        FailureCase{"JustOverThePixelCap",
                    "/wide.png",
                    {.bytes = LoopbackServer::ok(pngClaiming(65, 64), "image/png")},
                    true,
                    "over the cap"},
        FailureCase{"CorruptPng",
                    "/corrupt.png",
                    {.bytes = LoopbackServer::ok(pngClaiming(2, 2), "image/png")},
                    true,
                    "undecodable"},
        FailureCase{"NotAPicture",
                    "/page.png",
                    {.bytes = LoopbackServer::ok("<html></html>", "image/png")},
                    true,
                    "not a PNG or JPEG"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(NetworkTest, AJpegOfThousandsOfScansIsRefusedAfterItsHundredth) {
    // The fixture's loader would refuse this file by its length before decoding it: a scan's
    // marker and header alone take at least 10 bytes, so 20000 copies exceed 200000 bytes. This
    // one allows 1 << 22 bytes (4 MiB) and more time, but keeps the pixel cap, which 8x8 easily
    // meets.
    CurlNetwork roomy({.connectTimeout = std::chrono::milliseconds(2000),
                       .totalTimeout = std::chrono::milliseconds(3000),
                       .maxBytes = 1 << 22,
                       .maxImagePixels = 64 * 64},
                      log_, queue_.post());
    const std::string hostile =
        test::withRepeatedLastScan(test::jpegOfColour(8, 8, 9, 9, 9, true), 20000);
    server_.route("/scans.jpg", {.bytes = LoopbackServer::ok(hostile, "image/jpeg")});
    bool done = false;
    std::optional<Image> image;
    // Declared after done and image, so the handle is dropped before the variables its callback
    // writes to.
    NetworkRequest request =
        roomy.loadImage(server_.url("/scans.jpg"), [&](std::optional<Image> i) {
            done = true;
            image = std::move(i);
        });
    ASSERT_TRUE(queue_.runUntil([&] { return done; }));
    EXPECT_FALSE(image);
    EXPECT_NE(failuresText().find("more than 100 scans"), std::string::npos) << failuresText();
}

TEST_F(NetworkTest, RefusesAddressesThatAreNotHttp) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        EXPECT_FALSE(fetchText(url).text) << url;
    }
    // The log keeps distinct failures, and three different addresses make three.
    EXPECT_EQ(log_.failures().size(), 3u) << failuresText();
}

// Before its first real load the worker waits without curl: an empty address fails there, and
// loads queued together after it still all arrive.
TEST_F(NetworkTest, AnEmptyAddressFailsAndLaterLoadsStillArrive) {
    // Must come before any load with an address, so that the failure happens while the worker has
    // not yet needed curl.
    EXPECT_FALSE(fetchText("").text);
    ASSERT_EQ(log_.failures().size(), 1u) << failuresText();
    EXPECT_NE(failuresText().find("no address"), std::string::npos) << failuresText();

    server_.route("/a.xml", {.bytes = LoopbackServer::ok("<a/>", "text/xml")});
    server_.route("/b.xml", {.bytes = LoopbackServer::ok("<b/>", "text/xml")});
    std::optional<std::string> a, b;
    int done = 0;
    NetworkRequest first = network_.loadText(server_.url("/a.xml"), [&](auto text) {
        a = std::move(text);
        ++done;
    });
    NetworkRequest second = network_.loadText(server_.url("/b.xml"), [&](auto text) {
        b = std::move(text);
        ++done;
    });
    // Waits for the count and not for either load, as the two may finish in any order.
    ASSERT_TRUE(queue_.runUntil([&] { return done == 2; }));
    EXPECT_EQ(a, "<a/>");
    EXPECT_EQ(b, "<b/>");
    // Still the one entry from the empty address: the two good loads added none.
    EXPECT_EQ(log_.failures().size(), 1u) << failuresText();
}

// A window holds its first loads until its first frame is out: nothing reaches the server
// before the release, and everything held arrives after it, in one go.
TEST_F(NetworkTest, HeldLoadsReachTheServerOnlyOnceReleased) {
    server_.route("/a.xml", {.bytes = LoopbackServer::ok("<a/>", "text/xml")});
    network_.holdLoads();
    // Starting from "never" lets the check at the end prove that the callback ran and delivered
    // nothing; an empty start would look the same if it had not run.
    std::optional<std::string> a, empty = "never";
    int done = 0;
    NetworkRequest first = network_.loadText(server_.url("/a.xml"), [&](auto text) {
        a = std::move(text);
        ++done;
    });
    NetworkRequest second = network_.loadText("", [&](auto text) {
        empty = std::move(text);
        ++done;
    });
    // This wait is meant to run out. Even the load without an address, which would fail without
    // the network, must not complete while loads are held.
    EXPECT_FALSE(queue_.runUntil([&] { return done > 0; }, std::chrono::milliseconds(300)));
    EXPECT_EQ(server_.requests("/a.xml"), 0);
    EXPECT_TRUE(first.pending());

    // The library is loaded beside this thread: the release returns true once it is in.
    ASSERT_TRUE(queue_.runUntil([&] { return network_.releaseLoads(); }));
    // Completion comes through the queue after the release, so the queue has to be run again for
    // both callbacks.
    ASSERT_TRUE(queue_.runUntil([&] { return done == 2; }));
    EXPECT_EQ(a, "<a/>");
    EXPECT_FALSE(empty);
    EXPECT_EQ(server_.requests("/a.xml"), 1);
    // A further release with nothing held is allowed and reports true as well.
    EXPECT_TRUE(network_.releaseLoads());
}

// Held loads that need no curl are released at once.
TEST_F(NetworkTest, HeldLoadsWithoutAddressAreReleasedAtOnce) {
    network_.holdLoads();
    bool done = false;
    NetworkRequest request = network_.loadText("", [&](auto) { done = true; });
    // Expected to be true on the first call, with no retry through the queue, because no library
    // has to be loaded for an empty address.
    EXPECT_TRUE(network_.releaseLoads());
    ASSERT_TRUE(queue_.runUntil([&] { return done; }));
    EXPECT_NE(failuresText().find("no address"), std::string::npos) << failuresText();
}

TEST_F(NetworkTest, ACancelledLoadNeverCompletes) {
    server_.route("/xml/6B.xml", {.bytes = LoopbackServer::ok("<ad/>")});
    bool called = false;
    // Taken before the load starts, so that the worker's post is sure to raise the count above it.
    std::size_t before = queue_.posts();
    {
        NetworkRequest request =
            network_.loadText(server_.url("/xml/6B.xml"), [&](auto) { called = true; });
        EXPECT_TRUE(request.pending());
    }  // the owner goes away with its handle
    // The worker still posts once (to release the callback on the loop); running it calls nothing.
    ASSERT_TRUE(queue_.runUntil([&] { return queue_.posts() > before; }));
    // Needed because runUntil runs the queue before it tests the condition: the post may arrive
    // between the two, leaving its work still queued when runUntil returns.
    queue_.runPending();
    EXPECT_FALSE(called);
}

TEST_F(NetworkTest, ACancelledStalledLoadEndsSilently) {
    // Nine bytes are announced and none sent, so the load cannot finish by itself; only the cancel
    // or the 400 ms total can end it.
    server_.route("/stall", {.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n",
                             .then = LoopbackServer::Then::Stall});
    bool called = false;
    NetworkRequest request = network_.loadText(server_.url("/stall"), [&](auto) { called = true; });
    // Cancels through the handle while it still exists, where the test above drops it; pending()
    // must turn false at once, before the worker has posted.
    request.cancel();
    EXPECT_FALSE(request.pending());
    ASSERT_TRUE(queue_.runUntil([&] { return queue_.posts() > 0; }));
    queue_.runPending();
    EXPECT_FALSE(called);
    // A stalled load normally logs "timed out"; a cancelled one must leave no entry, since nobody
    // is waiting for it.
    EXPECT_TRUE(log_.failures().empty()) << failuresText();
}

}  // namespace
}  // namespace engine
