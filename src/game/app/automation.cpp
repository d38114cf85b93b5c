/*
 * Turns lines of JSON into calls on the headless game and describes the result as JSON. handle()
 * parses a line, dispatch() finds the command's function by name, and that function checks its
 * arguments, acts through the driver or backend and returns the answer's fields. A refusal is
 * thrown as BadCommand from any depth and becomes an error answer in handle(), so the functions
 * return only successes. Between commands the session remembers how many photos and which store
 * contents it has reported, and whether it has finished.
 */
#include "game/app/automation.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "engine/display/clip.h"
#include "engine/display/stage.h"
#include "game/app/headless_game.h"
#include "game/app/main_clip.h"
#include "game/app/main_menu.h"
#include "game/app/stations.h"

namespace game {

namespace {

using nlohmann::json;

// A command the session refuses; its text is the answer's "error".
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::map<std::string, engine::Key, std::less<>>& keyNames() {
    static const std::map<std::string, engine::Key, std::less<>> names{
        {"back", engine::Key::Back},   {"escape", engine::Key::Escape},
        {"enter", engine::Key::Enter}, {"space", engine::Key::Space},
        {"left", engine::Key::Left},   {"right", engine::Key::Right},
        {"up", engine::Key::Up},       {"down", engine::Key::Down},
        {"other", engine::Key::Other}};
    return names;
}

// Returns a reference into `command`, so the result is good only while the command lives.
const json& field(const json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) throw BadCommand(std::string("missing \"") + name + "\"");
    return *it;
}

// Takes integers and fractions alike but no numeric text: 5 and 5.0 pass, "5" is refused. Callers
// still check range and wholeness before they cast.
double number(const json& value, const char* name) {
    if (!value.is_number()) throw BadCommand(std::string("\"") + name + "\" must be a number");
    const double n = value.get<double>();
    if (!std::isfinite(n)) throw BadCommand(std::string("\"") + name + "\" must be finite");
    return n;
}

int direction(const json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) return 0;
    const double d = number(*it, name);
    // Compared as a double before the cast; otherwise 0.5 would be cut to 0 and pass as "no
    // movement".
    if (d != -1 && d != 0 && d != 1)
        throw BadCommand(std::string("\"") + name + "\" must be -1, 0 or 1");
    return static_cast<int>(d);
}

json boundsJson(const engine::Rect& r) {
    return {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
}

json storeJson(const engine::StoreData& data) {
    json out = json::object();
    for (const auto& [key, value] : data) {
        // A store value is a number or a text; whatever is not a double is read as a string.
        if (const double* n = std::get_if<double>(&value)) {
            out[key] = *n;
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    return out;
}

}  // namespace

Automation::Automation(HeadlessGame& game) : game_(game) {}

int Automation::run(std::istream& in, std::ostream& out) {
    std::string line;
    // finished_ is tested before getline(), so no further line is taken from the input once the
    // session is over.
    while (!finished_ && std::getline(in, line)) {
        // The \r counts as blank, so an empty line with a Windows line ending gets no answer
        // either.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed per answer: a caller on a pipe may wait for this line before it sends the next,
        // and a buffered answer would leave both sides waiting.
        out << handle(line) << '\n' << std::flush;
    }
    return 0;
}

std::string Automation::handle(std::string_view line) {
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which is tested before anything else.
    json command = json::parse(line, nullptr, false);
    json answer;
    if (command.is_discarded()) {
        answer = {{"ok", false}, {"error", "not a JSON object"}};
    } else if (!command.is_object()) {
        answer = {{"ok", false}, {"error", "a command is a JSON object"}};
    } else {
        try {
            answer = dispatch(command);
            answer["ok"] = true;
        } catch (const BadCommand& error) {
            // Replaces the whole answer, so nothing half-filled goes out beside the error.
            answer = {{"ok", false}, {"error", error.what()}};
        } catch (const json::exception& error) {
            // The library's own errors end here too, such as a "release" that is a text where
            // dragCommand() reads a bool.
            answer = {{"ok", false}, {"error", error.what()}};
        }
        // Set after the try block so that refused commands carry their id as well; a caller can
        // then match each answer to its command. Lines that are not objects have no id to return.
        if (auto id = command.find("id"); id != command.end()) answer["id"] = *id;
    }
    // Tested after every line, refused ones included, since a click or an advance can make the
    // game itself ask to quit.
    if (game_.backend().quitRequested()) {
        answer["quit"] = true;
        finished_ = true;
    }
    // An indent of -1 keeps the answer on one line, as the protocol needs. Invalid UTF-8 in a
    // value is replaced, where the default handler would throw outside the try block above.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Automation::dispatch(const json& command) {
    using Handler = std::function<json(Automation&, const json&)>;
    // Wraps a driver action as a handler, so that the four pointer commands share
    // pointerCommand(). It captures only the member pointer; the session comes in with the call,
    // which lets one static table serve every Automation.
    auto pointer = [](void (engine::Driver::*action)(engine::Point)) -> Handler {
        return [action](Automation& a, const json& c) { return a.pointerCommand(c, action); };
    };
    // One small function per command.
    static const std::map<std::string, Handler, std::less<>> commands{
        {"advance", &Automation::advanceCommand},
        {"skipSplash", &Automation::skipSplashCommand},
        {"press", pointer(&engine::Driver::pressAt)},
        {"release", pointer(&engine::Driver::releaseAt)},
        {"move", pointer(&engine::Driver::moveAt)},
        {"click", pointer(&engine::Driver::clickAt)},
        {"drag", &Automation::dragCommand},
        {"swipe", &Automation::swipeCommand},
        {"key", &Automation::keyCommand},
        {"activate", &Automation::activateCommand},
        {"deactivate", &Automation::deactivateCommand},
        {"query", &Automation::queryCommand},
        {"scene", &Automation::sceneCommand},
        {"sound", &Automation::soundCommand},
        {"sounds", &Automation::soundsCommand},
        {"links", &Automation::linksCommand},
        {"photos", &Automation::photosCommand},
        {"store", &Automation::storeCommand},
        {"screenshot", &Automation::screenshotCommand},
        {"quit", &Automation::quitCommand},
    };
    const json& cmdField = field(command, "cmd");
    if (!cmdField.is_string()) throw BadCommand("\"cmd\" must be a text");
    const std::string cmd = cmdField.get<std::string>();
    auto handler = commands.find(cmd);
    if (handler == commands.end()) throw BadCommand("unknown command \"" + cmd + "\"");
    return handler->second(*this, command);
}

// A place: "path" (an element, acted on at its centre) or "x" and "y" in design units, in the
// command itself or in a nested object ("from", "to").
engine::Point Automation::pointOf(const json& where) const {
    engine::Driver& driver = game_.driver();
    if (!where.is_object())
        throw BadCommand("a place is an object with \"path\", or \"x\" and \"y\"");
    // "path" wins when the command also gives "x" and "y". The centre is worked out now, so the
    // point does not follow an element that moves later.
    if (auto path = where.find("path"); path != where.end()) {
        if (!path->is_string()) throw BadCommand("\"path\" must be a text");
        engine::Element* e = driver.find(path->get<std::string>());
        if (!e) throw BadCommand("no element at path \"" + path->get<std::string>() + "\"");
        return driver.centreOf(*e);
    }
    // One coordinate is enough to enter here, so that field() can name the absent one: {"x":10}
    // answers that "y" is missing.
    if (where.contains("x") || where.contains("y")) {
        return driver.designToStage(
            {number(field(where, "x"), "x"), number(field(where, "y"), "y")});
    }
    throw BadCommand("needs \"path\", or \"x\" and \"y\" in design units");
}

// Describes what a pointer at `p` would hit at this moment. Hitting nothing and hitting the bare
// stage both give an empty target.
json Automation::targetJson(engine::Point p) const {
    engine::Runtime& runtime = game_.runtime();
    const engine::Element* hit = runtime.input().hitTest(p);
    return json{{"tick", runtime.tickCount()},
                {"target", hit && !hit->isStage() ? hit->path() : ""}};
}

// press, release, move and click: at a place, answering what lies there before the action.
json Automation::pointerCommand(const json& command,
                                void (engine::Driver::*action)(engine::Point)) {
    engine::Driver& driver = game_.driver();
    const engine::Point p = pointOf(command);
    // Asked before the action, which may remove the element or change the scene under the point.
    // Only the tick is renewed afterwards, so the answer pairs the old target with the new tick.
    json answer = targetJson(p);
    (driver.*action)(p);
    answer["tick"] = game_.runtime().tickCount();
    return answer;
}

json Automation::advanceCommand(const json& command) {
    engine::Driver& driver = game_.driver();
    engine::Runtime& runtime = game_.runtime();
    double wanted = 0;
    // "ticks" wins over "seconds". The contains() tests are needed because operator[] on a const
    // object must not be given an absent key.
    if (command.contains("ticks")) {
        wanted = number(command["ticks"], "ticks");
        if (wanted != std::floor(wanted)) throw BadCommand("\"ticks\" must be a whole number");
    } else if (command.contains("seconds")) {
        // Rounds to the nearest tick: at 60 ticks a second, 0.51 seconds is 30.6 and runs 31
        // ticks.
        wanted = std::round(number(command["seconds"], "seconds") * runtime.tickRate());
    } else {
        throw BadCommand("advance needs \"ticks\" or \"seconds\"");
    }
    // Checked while still a double: casting a value too large for long long would be undefined. A
    // product that overflowed to infinity fails here too.
    if (!(wanted >= 0 && wanted <= static_cast<double>(kMaxAdvanceTicks)))
        throw BadCommand("advance runs 0 to " + std::to_string(kMaxAdvanceTicks) + " ticks");
    const long long ticks = static_cast<long long>(wanted);
    // One tick at a time, so that a quit request ends the run early. The answer reports the tick
    // reached, which may be short of the one asked for.
    for (long long i = 0; i < ticks && !game_.backend().quitRequested(); ++i)
        driver.advanceTicks(1);
    return {{"tick", runtime.tickCount()}, {"seconds", runtime.elapsedSeconds()}};
}

json Automation::skipSplashCommand(const json&) {
    engine::Driver& driver = game_.driver();
    engine::Runtime& runtime = game_.runtime();
    // Until the host exists (at once when it does).
    while (!MainMenu::singleton && !game_.backend().quitRequested()) driver.advanceTicks(1);
    return {{"tick", runtime.tickCount()}};
}

json Automation::dragCommand(const json& command) {
    engine::Driver& driver = game_.driver();
    engine::Runtime& runtime = game_.runtime();
    int steps = 10;
    if (command.contains("steps")) {
        const double s = number(command["steps"], "steps");
        if (s < 1 || s > 10000 || s != std::floor(s)) throw BadCommand("\"steps\" runs 1 to 10000");
        steps = static_cast<int>(s);
    }
    // With "release" false the pointer stays down, and a later drag without "from" carries on from
    // there; a long gesture can thus be built from several commands.
    const bool release = command.value("release", true);
    // Both places are resolved before the press, so a bad path or coordinate is refused before any
    // input is sent.
    const engine::Point to = pointOf(field(command, "to"));
    json answer = json::object();
    // Without "from" there is no press and the answer has no "target".
    if (command.contains("from")) {
        const engine::Point from = pointOf(command["from"]);
        answer = targetJson(from);
        driver.pressAt(from);
    }
    driver.dragToAt(to, steps);
    if (release) driver.releaseAt(to);
    answer["tick"] = runtime.tickCount();
    return answer;
}

json Automation::swipeCommand(const json& command) {
    engine::Driver& driver = game_.driver();
    engine::Runtime& runtime = game_.runtime();
    // Each axis is optional and counts as 0 when absent, so {"dx":1} is a level swipe and both
    // together make a diagonal one.
    const int dx = direction(command, "dx"), dy = direction(command, "dy");
    if (dx == 0 && dy == 0) throw BadCommand("swipe needs \"dx\" or \"dy\" of -1 or 1");
    const engine::Point p = pointOf(command);
    json answer = targetJson(p);
    driver.swipeAt(p, dx, dy);
    answer["tick"] = runtime.tickCount();
    return answer;
}

json Automation::keyCommand(const json& command) {
    engine::Driver& driver = game_.driver();
    engine::Runtime& runtime = game_.runtime();
    const json& name = field(command, "key");
    if (!name.is_string()) throw BadCommand("\"key\" must be a text");
    auto key = keyNames().find(name.get<std::string>());
    if (key == keyNames().end())
        throw BadCommand("unknown key \"" + name.get<std::string>() + "\"");
    const std::string action = command.value("action", std::string("tap"));
    // Counted before the key goes in, so the answer holds only this command's share: 2 entries
    // before and 3 after give "backDefaults" 1.
    const std::size_t defaultsBefore = game_.backend().backDefaults().size();
    if (action == "down") {
        driver.keyDown(key->second);
    } else if (action == "up") {
        driver.keyUp(key->second);
    } else if (action == "tap") {
        driver.keyTap(key->second);
    } else {
        // Reached before any key is sent, so a misspelt action leaves the game untouched.
        throw BadCommand("\"action\" is \"down\", \"up\" or \"tap\"");
    }
    return {{"tick", runtime.tickCount()},
            {"backDefaults", game_.backend().backDefaults().size() - defaultsBefore}};
}

json Automation::activateCommand(const json&) {
    game_.backend().activate();
    return json::object();
}

json Automation::deactivateCommand(const json&) {
    game_.backend().deactivate();
    return json::object();
}

json Automation::queryCommand(const json& command) {
    engine::Driver& driver = game_.driver();
    const json& path = field(command, "path");
    if (!path.is_string()) throw BadCommand("\"path\" must be a text");
    const engine::ElementState s = driver.query(path.get<std::string>());
    // An unknown path is an error, not a state full of defaults that could pass for a real
    // element.
    if (!s.found) throw BadCommand("no element at path \"" + path.get<std::string>() + "\"");
    return {{"path", s.path},
            {"frame", s.frame},
            {"totalFrames", s.totalFrames},
            {"label", s.label},
            {"playing", s.playing},
            {"visible", s.visible},
            {"shown", s.shown},
            {"alpha", s.alpha},
            {"x", s.x},
            {"y", s.y},
            {"scaleX", s.scaleX},
            {"scaleY", s.scaleY},
            {"rotation", s.rotation},
            {"bounds", boundsJson(s.bounds)}};
}

json Automation::sceneCommand(const json&) {
    engine::Runtime& runtime = game_.runtime();
    json answer = {{"tick", runtime.tickCount()}};
    // The registry may not exist yet, so "sounds" is left out of the answer instead of being
    // reported as silent.
    if (game_.context().hasSounds()) {
        answer["sounds"] = {{"isMusicPlaying", game_.context().sounds().isMusicPlaying},
                            {"isSoundPlaying", game_.context().sounds().isSoundPlaying}};
    }
    MainMenu* host = MainMenu::singleton;
    if (!host) {
        // The splash: the document clip alone.
        answer["frame"] = 0;
        answer["label"] = "splash";
        answer["scene"] = Main::singleton ? "Main" : "";
        answer["state"] = json::object();
        return answer;
    }
    answer["frame"] = host->currentFrame();
    // A station's label is its row's, whatever the host's own frame labels say.
    const Station* station = stationAtFrame(host->currentFrame());
    // Frames that belong to no station fall back to the host's own label.
    answer["label"] = station ? std::string(station->label) : host->currentLabel();
    answer["host"] = host->automationState();
    // The host can be between scenes; the name is then empty and the state an empty object, so
    // both keys are present either way.
    Scene* scene = host->currentScene();
    answer["scene"] = scene ? std::string(scene->symbolName()) : "";
    answer["state"] = scene ? scene->automationState() : json::object();
    return answer;
}

json Automation::soundCommand(const json& command) {
    const json& name = field(command, "name");
    if (!name.is_string()) throw BadCommand("\"name\" must be a text");
    if (!game_.context().hasSounds()) throw BadCommand("no sound registry yet (the splash is on)");
    SoundsPlayer& sounds = game_.context().sounds();
    // Read before getSound(), so the answer tells how things stood before that lookup.
    const bool registered = sounds.isRegistered(name.get<std::string>());
    const SoundsManager& m = sounds.getSound(name.get<std::string>());
    return {{"registered", registered},
            {"isPlaying", m.isPlaying()},
            {"isLoop", m.isLoop()},
            {"volume", m.volume()},
            {"music", m.type()}};
}

json Automation::soundsCommand(const json&) {
    json started = json::array();
    for (const engine::SoundStart& s : game_.audio().takeStarted()) {
        started.push_back({{"asset", s.asset}, {"startMs", s.startMs}, {"loops", s.loops}});
    }
    return {{"started", started}};
}

json Automation::linksCommand(const json&) {
    return {{"links", game_.devices().opener().openedLinks()}};
}

json Automation::photosCommand(const json&) {
    engine::Driver& driver = game_.driver();
    engine::Runtime& runtime = game_.runtime();
    // The wait must come before the tick: completions queued by then run in it, while later ones
    // would miss it. The command therefore moves the game clock on by one tick.
    game_.devices().gallery().waitIdle();
    driver.advanceTicks(1);  // the photos' completions reach the frame loop
    const auto& stored = game_.devices().gallery().storedPhotos();
    json photos = json::array();
    // Reports only photos not yet answered: with photosRead_ at 2 and 5 stored, it sends entries 2
    // to 4, and the next call starts at 5.
    for (std::size_t i = photosRead_; i < stored.size(); ++i) photos.push_back(stored[i].string());
    photosRead_ = stored.size();
    return {{"photos", photos}, {"tick", runtime.tickCount()}};
}

json Automation::storeCommand(const json&) {
    engine::FileStore& store = game_.devices().store();
    json stores = json::object();
    json changed = json::array();
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty loop, and the
    // answer simply lists no stores.
    for (const auto& entry : std::filesystem::directory_iterator(store.folder(), error)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // Skips other JSON files in the folder whose names could not be a store's.
        if (!engine::isValidStoreName(name)) continue;
        json contents = storeJson(store.read(name));
        const std::string text = contents.dump();
        // A store seen for the first time has an empty remembered text, while even an empty object
        // dumps as "{}", so it always counts as changed. Object keys are kept sorted, so equal
        // contents give equal text.
        if (storesRead_[name] != text) changed.push_back(name);
        storesRead_[name] = text;
        // Moved last, since the dump above still needs the contents.
        stores[name] = std::move(contents);
    }
    return {{"stores", stores}, {"changed", changed}};
}

json Automation::screenshotCommand(const json& command) {
    const json& path = field(command, "path");
    // The type is tested first, because get<std::string>() throws on other types.
    if (!path.is_string() || path.get<std::string>().empty())
        throw BadCommand("\"path\" must be a file name");
    if (!game_.screenshot(path.get<std::string>()))
        throw BadCommand("cannot write \"" + path.get<std::string>() + "\"");
    return {{"path", path}};
}

json Automation::quitCommand(const json&) {
    // Ends only the session: run() still writes this answer and then stops reading. The backend is
    // not asked to quit, so this alone does not put "quit" in the answer.
    finished_ = true;
    return json::object();
}

}  // namespace game
