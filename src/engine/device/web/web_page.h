#pragma once
// What the page (web_page.js, linked into the game's JavaScript) does for the web devices.

#include <cstddef>

extern "C" {
// Copies the store folder (/store) into IndexedDB. Each file is one record and a sync is one
// transaction, so a tab closed at any moment keeps every store whole, as last synced. A sync
// asked for while one runs follows it.
void pelloria_page_persist_store();
// Offers the PNG photo: the system's share sheet where the browser has one for files, a
// download otherwise.
void pelloria_page_save_photo(const unsigned char* png, std::size_t size);
// Whether the page is shown (document.visibilityState).
int pelloria_page_visible();
// The browser's back presses (history) since the last call.
int pelloria_page_take_back_presses();
// Leaves the game as the browser's back would have: the history entry before the game's.
void pelloria_page_go_back();
// The game is running: the loading bar goes.
void pelloria_page_started();
// The game's clock after a frame's ticks (Module.gameSeconds), for tests that wait in game time.
void pelloria_page_frame(double gameSeconds);
}
