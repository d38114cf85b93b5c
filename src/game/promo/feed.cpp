#include "game/promo/feed.h"

#include <pugixml.hpp>

namespace game {

namespace {

// Finds the deepest element and any DOCTYPE without recursion, so a hostile nesting cannot
// exhaust the stack.
struct Inspector : pugi::xml_tree_walker {
    int maxDepth = 0;
    bool doctype = false;
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_doctype) doctype = true;
        // depth() counts from 0 at the root's level.
        if (node.type() == pugi::node_element && depth() + 1 > maxDepth) maxDepth = depth() + 1;
        return !doctype && maxDepth <= kFeedMaxDepth;
    }
};

std::optional<Feed> refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

const std::string& Feed::text(std::string_view name) const {
    static const std::string none;
    auto it = texts.find(name);
    return it == texts.end() ? none : it->second;
}

std::optional<Feed> parseFeed(std::string_view document, std::string* why) {
    if (document.size() > kFeedMaxBytes)
        return refuse(why, "feed larger than " + std::to_string(kFeedMaxBytes) + " bytes");
    pugi::xml_document xml;
    // DOCTYPE nodes are kept so they can be refused; pugixml never expands entities declared in
    // one, but a feed that declares any is not a feed.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(document.data(), document.size(), options);
    if (!parsed) return refuse(why, std::string("malformed XML: ") + parsed.description());
    Inspector inspector;
    xml.traverse(inspector);
    if (inspector.doctype) return refuse(why, "feed with a DOCTYPE");
    if (inspector.maxDepth > kFeedMaxDepth)
        return refuse(why, "feed nested deeper than " + std::to_string(kFeedMaxDepth));
    const pugi::xml_node root = xml.document_element();
    if (!root) return refuse(why, "feed without a root element");
    Feed feed;
    for (pugi::xml_node value : root.children()) {
        if (value.type() != pugi::node_element) continue;
        feed.texts.emplace(value.name(), value.child_value());  // the first of a name counts
    }
    return feed;
}

}  // namespace game
