// The troop levy: a three-reel slot machine on which levy items buy soldiers and rewards. Two modes on two tabs,
// each with its own symbols from the "slots" table; the server decides the draw and the reels only show it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <array>
#include <cstdint>
#include <string>

class RVLabel;

namespace engine {
class Array;
class ControlButton;
class Dictionary;
class Sprite;
enum class ControlEvent : uint32_t;
} // namespace engine

// One draw at a time: the arrays hold one entry per reel, and the frame update, the server reply
// and the timed stops all work on them.
class LevyWindow : public engine::Creatable<LevyWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "LevyWindow";
    static constexpr std::string_view kSlotsTable = "slots";
    static constexpr int kTouchPriority = 1;
    static constexpr int kReels = 3;
    /// The symbol that stands on the centre line of a strip at rest.
    static constexpr int kRestIndex = 3;
    static constexpr int kEffectTag = 99;
    // Units per frame. It stays well below the cell height of 130, so a strip moves by less than
    // one cell between two checks.
    static constexpr float kMaxSpeed = 30;

    LevyWindow();
    ~LevyWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    engine::Node* getGuideNode(const std::string& key);

    void startAct(engine::Ref* sender, engine::ControlEvent event);
    void onTab1Click(engine::Ref* sender, engine::ControlEvent event);
    void onTab2Click(engine::Ref* sender, engine::ControlEvent event);
    void showRewardReview(engine::Ref* sender, engine::ControlEvent event);

    void stopActByServer(engine::Ref* object);
    int updateCostItemCount();
    void dealBuy(engine::Ref* object);
    void dealBuyGoodsResult();

    void fillRollNodeWith();
    bool sortByOder(engine::Ref* first, engine::Ref* second);
    void onEnterFrame(float dt);
    // speed and rate are changed in place; reel counts from 1, unlike the array indexes.
    void checkOutSide(engine::Node* strip, int stopIndex, float& speed, float& rate, int reel);
    void tryStopRoll(float dt);
    void stop2(float dt);
    void stop3(float dt);
    void playEffectComplete(engine::Node* node, engine::Node* data);
    void playEffectComplete2(engine::Node* cell);
    void playEffectComplete3(engine::Node* cell);
    void showResultWindow();
    void removeCompleteEffect(engine::Node* node);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    int getTabIndex() const { return m_tabIndex; }
    bool isRolling() const { return m_isRolling; }
    engine::Array* getSlotArray() const { return m_slotArray; }
    // The reel accessors take 0 to 2; at() throws for anything else, including a negative number,
    // which the cast makes huge.
    engine::Node* getRollNode(int reel) const { return m_rollNodes.at(static_cast<size_t>(reel)); }
    int getStopIndex(int reel) const { return m_stopIndexes.at(static_cast<size_t>(reel)); }
    int getResultIndex(int reel) const { return m_resultIndexes.at(static_cast<size_t>(reel)); }
    float getRollSpeed(int reel) const { return m_rollSpeeds.at(static_cast<size_t>(reel)); }
    const engine::Size& getClipSize() const { return m_clipSize; }
    RVLabel* getCostText() const { return m_costTxt; }
    RVLabel* getHaveNum() const { return m_haveNum; }
    engine::ControlButton* getTab2() const { return m_Tab2; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showLockedTip() const;
    bool mode2Open() const;
    void setRules(const char* first, const char* second, const char* third);
    void unlock();
    engine::Node* makeSymbolCell(engine::Dictionary* row, int index) const;
    void flashCell(int reel, float delay, bool soundFirst);

    // 0 until init has chosen a tab, then 1 or 2. It selects the table rows by type and is sent to
    // the server as the index.
    int32_t m_tabIndex = 0;
    int32_t m_startTime = 0;
    // True from an accepted start until unlock. It does not tell whether strips are moving: after
    // a refused reply it is false while they still run out.
    bool m_isRolling = false;
    engine::Size m_clipSize;
    // The current mode's rows in sorted order; a position here equals the cell tag on every strip.
    SafeObject<engine::Array> m_slotArray;
    // The holders stay fixed on the centre line, and the strips in m_rollNodes scroll inside them.
    std::array<SafeObject<engine::Node>, kReels> m_rollFrames;
    std::array<SafeObject<engine::Node>, kReels> m_rollNodes;

    SafeObject<RVLabel> m_costTxt;
    SafeObject<RVLabel> m_haveNum;
    SafeObject<RVLabel> m_have;
    SafeObject<RVLabel> m_rule1;
    SafeObject<RVLabel> m_rule2;
    SafeObject<RVLabel> m_rule3;
    SafeObject<RVLabel> m_rule4;
    SafeObject<engine::ControlButton> m_Tab1;
    SafeObject<engine::ControlButton> m_Tab2;
    SafeObject<engine::ControlButton> m_start;
    SafeObject<engine::ControlButton> m_rewardReview;
    SafeObject<engine::Node> m_scrollArea1;
    SafeObject<engine::Node> m_scrollArea2;
    SafeObject<engine::Node> m_scrollArea3;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_middleNode;
    SafeObject<engine::Node> m_posNodeTop;
    SafeObject<engine::Node> m_posNodeUnder;
    SafeObject<engine::Sprite> m_shadow;

    // Compared with the world time in seconds, so the reels turn at least this long even if the
    // reply is immediate.
    int32_t m_minRollSeconds = 3;
    float m_speedUpRate = 1.05F;
    // Braking from speed v leaves about 49 times v still to travel, 1470 units at 30. The wanted
    // symbol has to come down from the top within that distance, so this rate, m_cellHeight and
    // the number of symbols depend on each other.
    float m_slowDownRate = 0.98F;
    // Per reel the factor applied each frame: the speed-up rate, the slow-down rate, or 0 once it
    // has stopped.
    std::array<float, kReels> m_rollRates{};
    int32_t m_cellHeight = 130;
    // A reel number from 1 to 3; 0 matches no reel, so nothing ticks before the first draw.
    int32_t m_tickRoll = 0;
    std::array<float, kReels> m_rollSpeeds{};
    // The list position each reel should stop on, where -1 lets it turn on.
    std::array<int32_t, kReels> m_stopIndexes{-1, -1, -1};
    // The translated reply, kept apart from m_stopIndexes so that the second and third reel can be
    // released later.
    std::array<int32_t, kReels> m_resultIndexes{-1, -1, -1};
};
