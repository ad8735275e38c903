// The opening of a locked piece of city land: what it costs, the gold that replaces the resources the player
// lacks, and the unlock request.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string_view>

class RVLabel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
} // namespace engine

class TileOpenWindow : public engine::Creatable<TileOpenWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "TileOpenWindow";
    static constexpr int kPopupViewType = 7;

    TileOpenWindow();
    // Declared here without a body, so the SafeObject members of forward-declared types are
    // destroyed in a source file that can include the full definitions.
    ~TileOpenWindow() override;

    bool init(int tileId);
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void updateTileOpenInfo(engine::Ref* object);
    void dealClickCreateOrUpGrade();
    void dealConfirmUpgrade();
    void dealClickClose();
    using BasePopWindow::dealRemoveSelf;
    // An overload declared here hides the inherited functions of the same name. The
    // using-declaration above keeps those of BasePopWindow callable on this class, so it must stay
    // as long as this overload does.
    void dealRemoveSelf(engine::Ref* object);
    // Ignores its argument and returns null, so a caller has to cope with getting no node.
    engine::Node* getUiGuideNode(int unused) { return nullptr; }

    // Returns the stored amount without working it out again; a newly constructed window reports
    // 0.
    int getMissingGold() const { return m_missingGold; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::ControlButton> m_upBtn;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<RVLabel> m_nextMsgLabel;
    SafeObject<RVLabel> m_upBtnMsgLabel;
    SafeObject<RVLabel> m_unlockRequireLabel;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_nameLabel;
    int m_tileId = 0;
    int m_missingGold = 0;
    SafeObject<engine::ScrollView> m_scrollView;
    int m_enterCount = 0;
    // The shortages start at zero, like m_missingGold, so a new window reads as lacking nothing.
    int m_missingFood = 0;
    int m_missingWood = 0;
    int m_missingIron = 0;
    int m_missingStone = 0;
};
