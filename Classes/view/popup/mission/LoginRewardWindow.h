// The login-reward lottery: four reels (gold, silver, card, multiplier) of five colour levels each, which spin and
// stop on the colours of the lottery's result, then show the amount of every kind and colour. It sends nothing: the
// result comes from the world state, and the button's last press closes the window and refreshes the resources.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <string>

class CutNode;
class RVLabel;

/// One item of a reel: a kind (0 gold, 1 silver, 2 card, 3 multiplier) at one colour level (0 to 4).
class LotteryItem : public engine::Node {
public:
    static constexpr float kWidth = 150;
    static constexpr float kHeight = 188;

    LotteryItem();
    ~LotteryItem() override;

    /// Null for a kind above 3.
    static LotteryItem* create(int type, int colour);

    virtual int getType() const { return m_type; }
    virtual int getCOLOR() const { return m_colour; }
    virtual RVLabel* getLabel() const { return m_label; }
    virtual void setLabel(RVLabel* label);

    /// The language key of a kind's name.
    static std::string nameKeyOf(int type);

private:
    bool initItem(int type, int colour);

    int m_type = 0;
    int m_colour = 0;
    SafeObject<RVLabel> m_label;
};

class LoginRewardWindow : public engine::Node,
                          public engine::TouchDelegate,
                          public engine::KeypadDelegate,
                          public LayoutBinder {
public:
    static constexpr int kTag = 5489;
    static constexpr int kReels = 4;
    static constexpr int kColours = 5;
    static constexpr int kDimOpacity = 80;
    static constexpr float kLoop = 940;
    static constexpr float kItemHeight = 188;
    static constexpr float kAcceleration = 564;
    static constexpr float kTopSpeed = 564;
    static constexpr float kCrawlSpeed = 188;
    static constexpr float kStartPosition = 752;
    static constexpr float kReelGap = 160;
    /// Reels stand this much apart from each other's left edges, 150 wide.
    static constexpr float kReelsWidth = 600 + 30;

    /// Builds the window, which puts itself on the running scene; null when that fails.
    static LoginRewardWindow* create();
    ~LoginRewardWindow() override;

    LotteryItem* getItemByTypeAndColor(int type, int colour) const;
    void initItemList();
    void initItemPos();
    void setItemListLabel();
    void doLottery();
    void lotteryFinishHandler();
    /// Takes the result from the world state and starts the spin.
    void onLotteryCallbackHandler(engine::Ref* object);
    /// The lottery asks the server for nothing.
    void requestLottery() {}
    void afterGetRewardHandler();
    void closeSelf();
    void keypressedBtnLottery(engine::Ref* sender, engine::ControlEvent event);
    void updateSingle(int reel, float seconds);

    virtual int getPriority() const { return 0; }
    virtual bool isClickSwallowed() const { return true; }

    void onEnter() override;
    void onExit() override;
    void update(float elapsed) override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void keyBackClicked() override;

    bool isRunning() const { return m_running; }
    int getStop(int reel) const { return m_stop.at(static_cast<size_t>(reel)); }
    bool isSpinning(int reel) const { return m_spinning.at(static_cast<size_t>(reel)); }
    float getReelPosition(int reel) const { return m_position.at(static_cast<size_t>(reel)); }
    float getSpeed(int reel) const { return m_speed.at(static_cast<size_t>(reel)); }
    float getDelay(int reel) const { return m_delay.at(static_cast<size_t>(reel)); }
    void setDelay(int reel, float seconds) { m_delay.at(static_cast<size_t>(reel)) = seconds; }
    engine::ControlButton* getLotteryButton() const { return m_btnLottery; }
    CutNode* getClipNode() const { return m_clip; }
    engine::Node* getLotteryView() const { return m_nodeLotteryView; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    LoginRewardWindow();
    bool initWindow();
    /// Gives the game its touches back, once; the spin took them all.
    void restoreTouches();
    float reelX(int reel) const;

    SafeObject<engine::Node> m_nodeLotteryView;
    SafeObject<engine::Node> m_nodeLotteryCell;
    SafeObject<engine::ControlButton> m_btnLottery;
    SafeObject<RVLabel> m_title;
    SafeObject<CutNode> m_clip;
    std::array<SafeObject<LotteryItem>, kReels * kColours> m_items;
    std::array<int, kReels> m_stop{};
    std::array<float, kReels> m_delay{};
    std::array<float, kReels> m_position{};
    std::array<float, kReels> m_speed{};
    std::array<bool, kReels> m_spinning{};
    bool m_running = false;
    /// Set while the spin holds the whole game's touches.
    bool m_touchesTaken = false;
};
