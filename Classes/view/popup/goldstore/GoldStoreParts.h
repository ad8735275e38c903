// What the gold store's windows and cells share: the store edition of the sales channel, the offer records and their
// contents texts, the purchase, and the node base of the cells with its touch, notice and tick ceremony.
#pragma once

#include "Ext/GUI/RvAnimNode.h"

#include "engine/base/Geometry.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GoldSwapItem;
class RVLabel;

namespace engine {
class ControlButton;
class Node;
class Ref;
class Touch;
} // namespace engine

namespace goldstore {

/// The notices of the store.
inline constexpr std::string_view kPayReturn = "pay_return";
inline constexpr std::string_view kShowCommand = "GOLDEXCHANGE_SHOW_COMMAND";
inline constexpr std::string_view kStoreRefresh = "GoldExchangeView_refresh";
inline constexpr std::string_view kStopScroll = "goldexchange.advertising.stop.scroll";
inline constexpr std::string_view kResumeScroll = "goldexchange.advertising.scroll";

/// The offer type codes.
inline constexpr std::string_view kItemOffer = "1";
inline constexpr std::string_view kSaleOffer = "2";
inline constexpr std::string_view kGoldPack = "3";
inline constexpr std::string_view kMonthCard = "4";
inline constexpr std::string_view kAdMonthCard = "5";
inline constexpr std::string_view kVipRebate = "5";

/// Ids below this in a contents text are resource types.
inline constexpr int kFirstItemId = 10;
/// The quality colour of a resource's frame.
inline constexpr int kResourceFrameColour = 2;
/// How far a finger may move and still tap, on each axis.
inline constexpr float kTapSlop = 10;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;
/// The picture prefix of an offer without one.
inline constexpr std::string_view kDefaultImage = "1";
/// What the gift button passes the player picker as the page to come back to.
inline constexpr int kGiftBackTo = 2;
/// The title fit of the price buttons.
inline constexpr float kTitleFit = 0.9F;
inline constexpr float kTitleMinScale = 0.75F;

/// The alternate store edition: channel 1043 of game 1019; the game id is asked only when the channel matches.
bool isAlternateEdition();

/// The offer's picture prefix, or the default when it has none. The prefix only names a frame of the loaded sheets.
std::string imageNameOf(const GoldSwapItem& offer);

/// One entry of a contents text.
struct ContentsEntry {
    int id = 0;
    int count = 0;
};
/// "id;count" entries separated by "|"; empty pieces drop, an entry of other than two parts is skipped, and a part
/// that is no number reads as 0.
std::vector<ContentsEntry> parseContents(const std::string& text);

/// The offer under that id in the world state, held so that a payment push's rebuild leaves it valid; null when
/// there is none (nothing is added).
std::shared_ptr<GoldSwapItem> offerById(const std::string& id);

/// Hands the offer to the platform purchase.
void purchase(const GoldSwapItem& offer);
/// Opens the player picker for giving the offer, closing every window first.
void giftOffer(const GoldSwapItem& offer);
/// Opens the package contents of the offer with that id, centred, and with `stopScroll` tells the advertisement
/// strip to stop turning.
void openPackageContents(const GoldSwapItem& offer, bool stopScroll);

/// The button's rectangle in the cell's coordinates.
engine::Rect rectInNode(const engine::ControlButton* button, const engine::Node* node);
/// True when the end lies within `slop` of the start on each axis.
bool isTap(const engine::Vec2& start, const engine::Vec2& end, float slop = kTapSlop);

void setText(RVLabel* label, const std::string& text);
void setText(engine::Node* label, const std::string& text);
void show(engine::Node* node, bool shown);
/// The title of every state.
void setTitleForAll(engine::ControlButton* button, const std::string& title);

/// Draws one contents row's picture and texts: an item (its icon, frame and name) or a resource type (the blue
/// frame and the resource's icon, with its name). `iconFit` is the side the icon is fitted to.
void drawContents(const ContentsEntry& entry, engine::Node* iconNode, RVLabel* nameLabel, RVLabel* numLabel,
                  float frameSide, float iconFit);

} // namespace goldstore

/// The base of the store's plain cells and views: touches, notices and a one-second tick that run while the node is
/// on the screen.
class GoldStoreNode : public engine::Creatable<GoldStoreNode, RvAnimNode>, public engine::TouchDelegate {
public:
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

protected:
    /// Registers the node's own touches while it is on the screen.
    void listenTouches(int priority, bool swallows);
    /// Observes the notice while the node is on the screen.
    void observeWhileShown(std::string_view name, std::function<void(engine::Ref*)> handler);
    /// The tick runs every second while the node is on the screen, from its entry on.
    void tickEverySecond(engine::SEL_SCHEDULE tick);
    template <class T>
    void tickEverySecond(void (T::*tick)(float))
    {
        tickEverySecond(static_cast<engine::SEL_SCHEDULE>(tick));
    }
    void stopTick();
    /// Leaving the screen clears the world state's leaving-the-app flag.
    void setClearsLeavingFlag(bool clears) { m_clearsLeavingFlag = clears; }

private:
    struct Observed {
        std::string name;
        std::function<void(engine::Ref*)> handler;
    };
    int m_touchPriority = 0;
    bool m_swallows = false;
    bool m_listens = false;
    bool m_clearsLeavingFlag = false;
    std::vector<Observed> m_observed;
    engine::SEL_SCHEDULE m_tick = nullptr;
};
