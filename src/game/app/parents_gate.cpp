/*
 * Puts an arithmetic-free reading check in front of a held action: opening a link, or switching
 * the check itself off. ask() draws random numbers, shows them and keeps the action; onKey()
 * compares each press with the next expected digit and runs the action after the last right one. A
 * wrong digit or the close button drops the action. The on/off switch starts from the settings,
 * gives way to a number in the store, and is written back by remember() whenever it changes.
 */
#include "game/app/parents_gate.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/device/store.h"
#include "game/app/scene.h"

namespace game {

std::string numberInWords(int number) {
    static constexpr std::array<std::string_view, 10> kOnes = {
        "", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    static constexpr std::array<std::string_view, 10> kTeens = {
        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<std::string_view, 10> kTens = {
        "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    // The table lookups below need a two-digit number, so anything outside the gate's range gives
    // an empty string first.
    if (number < kGateFirstNumber || number > kGateLastNumber) return "";
    if (number < 20) return std::string(kTeens[static_cast<std::size_t>(number - 10)]);
    std::string words(kTens[static_cast<std::size_t>(number / 10)]);
    // 42 takes kTens[4] and kOnes[2] for "forty-two"; 40 stays "forty".
    if (number % 10 != 0) words.append("-").append(kOnes[static_cast<std::size_t>(number % 10)]);
    return words;
}

ParentsGate::ParentsGate(engine::Element& gate, Scene& host)
    : context_(host.context()), gate_(gate), enabled_(host.context().settings().parentsGate()) {
    for (int i = 0; i < kGateNumbers; ++i)
        numbers_[static_cast<std::size_t>(i)] =
            &gate_.child<engine::Clip>("number_" + std::to_string(i + 1));
    for (int i = 0; i < kGateDigits; ++i)
        slots_[static_cast<std::size_t>(i)] =
            &gate_.child<engine::Clip>("slot_" + std::to_string(i + 1));
    engine::Input& input = context_.runtime().input();
    // The handlers capture `this`, so the gate has to live as long as their registration in the
    // host's scope.
    for (int digit = 0; digit <= 9; ++digit) {
        input.on(
            gate_.child("key_" + std::to_string(digit)), engine::PointerType::Click,
            engine::keyOf(this, digit),
            [this, digit](const engine::PointerEvent&) { onKey(digit); }, host.scope());
    }
    input.on(gate_.child("close"), engine::PointerType::Click, this, &ParentsGate::onClose,
             host.scope());
    gate_.visible = false;

    if (engine::Store* store = context_.devices().store) {
        const engine::StoreData data = store->read(kGateStore);
        // Anything but a number there reads as never switched.
        if (auto it = data.find(kGateKey); it != data.end()) {
            // A stored number overrides the settings: 0 is off, any other value on.
            if (const double* value = std::get_if<double>(&it->second)) enabled_ = *value != 0;
        }
    }
}

void ParentsGate::turnOn() {
    enabled_ = true;
    remember();
}

// `alive` guards only the callback: a right answer switches the check off and saves that even if
// the asker's scope has ended.
void ParentsGate::askToTurnOff(engine::ScopeToken alive, std::function<void()> answered) {
    ask([this, alive = std::move(alive), answered = std::move(answered)] {
        enabled_ = false;
        remember();
        if (alive.alive() && answered) answered();
    });
}

// True means the link was taken over and the caller must not open it; false leaves the opening to
// the caller.
bool ParentsGate::holdLink(const std::string& url) {
    if (!enabled_) return false;
    ask([this, url] { context_.openLinkPastGuard(url); });
    return true;
}

void ParentsGate::ask(std::function<void()> answered) {
    // A request made while a question is open is ignored, so the first action stays pending.
    if (isOpen()) return;
    std::uniform_int_distribution<int> pick(kGateFirstNumber, kGateLastNumber);
    for (int i = 0; i < kGateNumbers; ++i) {
        const int number = pick(context_.random());
        question_[static_cast<std::size_t>(i)] = number;
        numbers_[static_cast<std::size_t>(i)]->gotoAndStop(number - kGateFirstNumber + 1);
    }
    for (engine::Clip* slot : slots_) slot->gotoAndStop(1);
    entered_ = 0;
    answered_ = std::move(answered);
    gate_.visible = true;
}

void ParentsGate::close() {
    gate_.visible = false;
    entered_ = 0;
    answered_ = nullptr;
}

void ParentsGate::onClose() {
    context_.sounds().getSound("Click").play();
    close();
}

// With 42 and 17 asked, entered_ 0 to 3 gives 4, 2, 1, 7. Needs entered_ below kGateDigits.
int ParentsGate::expectedDigit() const {
    const int number = question_[static_cast<std::size_t>(entered_ / 2)];
    return entered_ % 2 == 0 ? number / 10 : number % 10;
}

void ParentsGate::onKey(int digit) {
    if (!isOpen()) return;
    context_.sounds().getSound("Click").play();
    if (digit != expectedDigit()) {
        close();
        return;
    }
    slots_[static_cast<std::size_t>(entered_)]->gotoAndStop(2);
    if (++entered_ < kGateDigits) return;
    // Closed first: what it opens may ask for the check again.
    std::function<void()> answered = std::move(answered_);
    // close() clears answered_, hence the move to a local beforehand.
    close();
    if (answered) answered();
}

void ParentsGate::remember() {
    engine::Store* store = context_.devices().store;
    if (!store) return;
    // Reading first keeps the store's other entries through the write.
    engine::StoreData data = store->read(kGateStore);
    data[std::string(kGateKey)] = enabled_ ? 1.0 : 0.0;
    if (auto error = store->write(kGateStore, data)) context_.reportFailure("store", *error);
}

// close() leaves question_ alone, so the last question is still reported after the gate shuts.
nlohmann::json ParentsGate::automationState() const {
    nlohmann::json numbers = nlohmann::json::array(), words = nlohmann::json::array();
    // Nothing asked yet: no question.
    if (question_[0] != 0) {
        for (int number : question_) {
            numbers.push_back(number);
            words.push_back(numberInWords(number));
        }
    }
    return {{"enabled", enabled_},
            {"open", isOpen()},
            {"question", numbers},
            {"words", words},
            {"entered", entered_}};
}

}  // namespace game
