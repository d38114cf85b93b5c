#pragma once
// What the game may ask of the device, each behind an interface with one implementation per
// backend (sdl/: a desktop window, headless/: tests, demos, CI). The Runtime holds a pointer to
// this; the backend that built the implementations owns them.

namespace engine {

class Audio;    // engine/audio/audio.h
class Capture;  // engine/render/capture.h
class Gallery;
class Log;
class Network;
class Opener;
class Settings;
class Store;

struct Devices {
    Store* store = nullptr;
    Gallery* gallery = nullptr;
    Opener* opener = nullptr;
    Network* network = nullptr;
    Audio* audio = nullptr;
    Log* log = nullptr;
    // The screen's pixels for photos and element copies; filled by the backend that draws.
    Capture* capture = nullptr;
    const Settings* settings = nullptr;
};

}  // namespace engine
