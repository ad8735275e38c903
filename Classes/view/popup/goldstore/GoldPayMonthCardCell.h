// The monthly card at the top of the gold store's offers tab: while the player's card runs, the days left and the
// day's gold; otherwise the card's gold and what it gives. Buy buttons, a gift button and sparkles.
#pragma once

#include "view/popup/goldstore/GoldStoreParts.h"

#include <memory>
#include <vector>

class GoldSwapItem;
class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
class ParticleBatchNode;
class ParticleSystem;
class Sprite;
} // namespace engine

class GoldPayMonthCardCell : public engine::Creatable<GoldPayMonthCardCell, GoldStoreNode> {
public:
    GoldPayMonthCardCell();
    ~GoldPayMonthCardCell() override;
    static constexpr std::string_view kLayout = "MoneyAdMonthCardItem";
    static constexpr int kTouchPriority = 2;
    /// The centre of the days-left pair, and the space between its two labels.
    static constexpr float kPairCentreX = 308;
    static constexpr float kPairGap = 10;

    bool init(std::shared_ptr<GoldSwapItem> offer);
    void onExit() override;

    void refreshData();
    void onEnterFrame(float elapsed);
    void initParticle();
    void addParticleToBatch(engine::ParticleSystem* particle, int group);
    engine::Rect getCostBtnRect() const;

    void onClickCostBtn();
    void onAllClick();
    void onClickGivePackageBtn();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    GoldSwapItem* getOffer() const { return m_goldSwapItem.get(); }
    std::size_t batchCount(int group) const { return group == 0 ? m_batches0.size() : m_batches1.size(); }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_cellNode;
    SafeObject<RVLabel> m_name;
    SafeObject<engine::Node> m_buyNode;
    SafeObject<engine::Node> m_adNode;
    SafeObject<RVLabel> m_leftLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_monthItemNameLabel;
    SafeObject<RVLabelBMFont> m_getGoldNumText;
    SafeObject<engine::Sprite> m_goldIconSpr;
    SafeObject<RVLabel> m_mulDayLabel;
    SafeObject<RVLabel> m_addDayLabel;
    SafeObject<RVLabel> m_percentLabel;
    SafeObject<engine::ControlButton> m_costBtn;
    SafeObject<engine::ControlButton> m_besttBtn;
    SafeObject<engine::Node> m_touchMoreNode1;
    SafeObject<engine::Node> m_monthCardBgNode;
    SafeObject<engine::Node> m_monthCardNode;
    SafeObject<engine::Node> m_par0;
    SafeObject<engine::Node> m_par1;

    std::shared_ptr<GoldSwapItem> m_goldSwapItem;
    engine::Vec2 m_touchBeganPos;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_batches0;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_batches1;
};
