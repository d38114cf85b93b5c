/*
 * Classifies each link, logs the refused ones and keeps the rest until they are read.
 */
#include "engine/device/headless/opener_recorder.h"

#include "engine/device/log.h"

namespace engine {

bool HeadlessOpener::open(std::string_view url) {
    if (classifyLink(url) == LinkKind::Refused) {
        log_.failure("opener", "refused link \"" + std::string(url) + "\"");
        return false;
    }
    opened_.emplace_back(url);
    return true;
}

std::vector<std::string> HeadlessOpener::openedLinks() {
    std::vector<std::string> links;
    // Swapping empties the record, so a second call straight after returns an empty list.
    links.swap(opened_);
    return links;
}

}  // namespace engine
