#pragma once
// What the promotion pieces share: the feeds' fixed paths on the promotion server, the boxes
// their pictures are fitted into (the frames the content draws around them), and how an
// address from a feed is opened or fetched.

#include <optional>
#include <string>
#include <string_view>

#include "game/promo/link_policy.h"
#include "game/promo/picture_holder.h"

namespace game {

class GameContext;

inline constexpr std::string_view kFirstFeedPath = "/xml/6B.xml";
inline constexpr std::string_view kSecondFeedPath = "/xml/6Bx.xml";
inline constexpr std::string_view kSpecialFeedPath = "/xml/specialXML.xml";
inline constexpr std::string_view kBannerFeedPath = "/VadaVezuzXML/com.kestrow.pelloria2.xml";

// The host's pop-ups' "image" (the second pop-up scales it by 1.32 x 1.25), the level select's
// pop-up "imageAd" and button "butImage", and the banner's "image".
inline constexpr PictureBox kPopUpPictureBox{600, 420};
inline constexpr PictureBox kSpecialPictureBox{560, 340};
inline constexpr PictureBox kButtonPictureBox{120, 120};
inline constexpr PictureBox kBannerPictureBox{300, 100};

// The promotion server's address + `path`.
std::string promotionUrl(const GameContext& context, std::string_view path);
// The rules for addresses from feeds of this run's promotion server.
LinkPolicy promotionPolicy(const GameContext& context);
// A picture's address from a feed, when it may be fetched; a refusal is reported.
std::optional<std::string> promotionPicture(const GameContext& context, std::string_view address);
// Opens an address from a feed when the policy allows it; a refusal is reported.
void openPromotionLink(const GameContext& context, std::string_view address);

}  // namespace game
