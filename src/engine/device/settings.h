#pragma once
// Settings of one run: defaults, then a settings file (`--settings FILE`, JSON), then single
// `--set key=value` overrides. Every key is documented in README.md ("Settings"); an unknown key
// or a bad value is an error that the caller prints before it exits, never silently ignored.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Settings {
  public:
    Settings();  // every key at its default

    // Applies every `--settings FILE` in `args`, then every `--set key=value`, then `--verbose`,
    // and removes them from `args`, so the caller is left with its own options. Overrides win
    // over files whatever their order on the line. Returns the error text of the first unreadable
    // file, malformed option, unknown key or bad value; the settings are then unspecified.
    std::optional<std::string> takeArguments(std::vector<std::string>& args);

    // Reads a JSON object of keys to values; nested objects name dotted keys
    // ({"network": {"maxBytes": 1024}} sets network.maxBytes). Returns the error text.
    std::optional<std::string> loadFile(const std::filesystem::path& file);
    // The same for the text of such a file; `file` names it in the error.
    std::optional<std::string> loadText(const std::string& text, const std::filesystem::path& file);
    // Sets one key from its text form ("--set key=value"). Returns the error text.
    std::optional<std::string> set(std::string_view key, std::string_view value);

    // The promotion server's scheme and host, without a trailing slash ("http://127.0.0.1:8765").
    const std::string& promoBaseUrl() const { return text("promo.baseUrl"); }
    const std::string& privacyUrl() const { return text("privacy.url"); }
    int tickRate() const { return static_cast<int>(number("tick.rate")); }
    // Unset: the platform's own place (the preference path on a desktop, a temp dir headless).
    std::optional<std::filesystem::path> storeDir() const { return path("store.dir"); }
    // Unset: the user's Pictures folder + "/Pelloria" on a desktop, a temp dir headless.
    std::optional<std::filesystem::path> galleryDir() const { return path("gallery.dir"); }
    // "granted", "denied" or "prompt".
    const std::string& galleryPermission() const { return text("gallery.permission"); }
    int windowWidth() const { return static_cast<int>(number("window.width")); }
    int windowHeight() const { return static_cast<int>(number("window.height")); }
    bool windowFullscreen() const { return flag("window.fullscreen"); }
    // Prefix that "market://REST" links become on a desktop: webBase + REST.
    const std::string& marketWebBase() const { return text("market.webBase"); }
    std::chrono::milliseconds networkConnectTimeout() const {
        return std::chrono::milliseconds(number("network.connectTimeoutMs"));
    }
    std::chrono::milliseconds networkTotalTimeout() const {
        return std::chrono::milliseconds(number("network.totalTimeoutMs"));
    }
    std::int64_t networkMaxBytes() const { return number("network.maxBytes"); }
    std::int64_t networkMaxImagePixels() const { return number("network.maxImagePixels"); }
    // Empty: SDL's own choice of audio driver.
    const std::string& audioDriver() const { return text("audio.driver"); }
    // The start value of the grown-ups' check before links out; the store's remembered choice
    // wins once the parent has used the switch.
    bool parentsGate() const { return flag("parents.gate"); }
    // The seed of the game's random source; 0: a new seed from the device each run.
    std::uint32_t randomSeed() const { return static_cast<std::uint32_t>(number("random.seed")); }
    bool verbose() const { return flag("verbose"); }

    // Every key in documentation order, for help texts.
    static std::vector<std::string> keys();

  private:
    using Value = std::variant<std::monostate, std::string, std::int64_t, bool>;
    std::optional<std::string> setValue(std::string_view key, Value value);
    const std::string& text(std::string_view key) const;
    std::int64_t number(std::string_view key) const;
    bool flag(std::string_view key) const;
    std::optional<std::filesystem::path> path(std::string_view key) const;
    const Value& value(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
