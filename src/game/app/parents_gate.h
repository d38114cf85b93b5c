#pragma once
// The grown-ups' check before every link out of the game (the rate page, the privacy page, more
// apps, every promotion): three numbers between 10 and 99 written in words, to be tapped as their
// six digits on a keypad, new each time. A young child tapping about cannot pass it: a wrong
// digit closes the check and opens nothing, so every try starts again from a new question. The
// close button and the back key leave it as well. Off, it takes no link and the game opens each
// one at once.
//
// The check is an authored pop-up of the scene host ("parentsGate", over every screen); the host
// owns this part for the run. Whether it is on is remembered in the store "parentsGate" once the
// parent has used the switch; before that the setting `parents.gate` says.

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/anim/scope.h"
#include "engine/display/clip.h"
#include "game/app/game_context.h"

namespace game {

class Scene;

inline constexpr std::string_view kGateStore = "parentsGate";
inline constexpr std::string_view kGateKey = "gate";
inline constexpr int kGateNumbers = 3;
inline constexpr int kGateDigits = 2 * kGateNumbers;
// The numbers asked for; "GateNumber" shows kGateFirstNumber on its frame 1.
inline constexpr int kGateFirstNumber = 10;
inline constexpr int kGateLastNumber = 99;

// "forty-two", "seventeen", "ninety": how the check writes a number from 10 to 99.
std::string numberInWords(int number);

class ParentsGate final : public LinkGuard {
  public:
    // `gate` is the host's pop-up; the handlers live in `host`'s scope.
    ParentsGate(engine::Element& gate, Scene& host);

    bool enabled() const { return enabled_; }
    bool isOpen() const { return gate_.visible; }
    const std::array<int, kGateNumbers>& question() const { return question_; }

    // The parent's switch: on at once; off only once the check itself has been answered
    // (`answered` then runs, while `alive` is).
    void turnOn();
    void askToTurnOff(engine::ScopeToken alive, std::function<void()> answered);

    // On: shows the check with a new question and takes `url`, which opens only once the check
    // is answered. A link asked for while the check is up is dropped.
    bool holdLink(const std::string& url) override;
    // Leaves the check; what it was asked for does not happen.
    void close();

    // enabled, open, question (the three numbers), words, entered (digits tapped so far).
    nlohmann::json automationState() const;

  private:
    void ask(std::function<void()> answered);
    void onKey(int digit);
    void onClose();
    int expectedDigit() const;
    void remember();

    GameContext& context_;
    engine::Element& gate_;
    std::array<engine::Clip*, kGateNumbers> numbers_{};
    std::array<engine::Clip*, kGateDigits> slots_{};
    std::array<int, kGateNumbers> question_{};
    int entered_ = 0;
    bool enabled_ = false;
    std::function<void()> answered_;
};

}  // namespace game
