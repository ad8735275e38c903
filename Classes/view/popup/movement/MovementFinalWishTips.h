// The tip lines of one last-wishes goal, one under the other behind a question mark, on a background that grows with
// the text. Any touch closes it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string_view>

class RVLabel;
class ThreeDaysRewardInfo;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class MovementFinalWishTips : public engine::Creatable<MovementFinalWishTips, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MovementLastWishTips";
    static constexpr int kTouchPriority = 1;
    static constexpr float kTopMargin = 80;
    static constexpr float kLineHeight = 40;
    /// A line taller than this adds what it has more.
    static constexpr float kLineTextHeight = 30;
    static constexpr float kBottomMargin = 30;
    static constexpr float kLineFontSize = 24;
    static constexpr float kLineWidth = 250;
    static constexpr float kIconDrop = 15;

    MovementFinalWishTips();
    ~MovementFinalWishTips() override;

    bool init(ThreeDaysRewardInfo* goal);
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    float getContentHeight() const { return m_height; }
    engine::Node* getTopNode() const { return m_topNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void addLineHeight(RVLabel* label);

    SafeObject<ThreeDaysRewardInfo> m_goal;
    float m_height = 0;
    SafeObject<engine::Scale9Sprite> m_bg9Spr;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_topNode;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_tipTxt1;
    SafeObject<engine::Sprite> m_iconSpr1;
    SafeObject<RVLabel> m_tipTxt2;
    SafeObject<engine::Sprite> m_iconSpr2;
};
