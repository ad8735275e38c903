// One row of the trap building window's list: a trap kind with its icon, name, description, the count the city
// owns, a lock or state text, an information button and a build button that selects the kind in the window.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>

class BuildDataInfoFun;
class RVLabel;
class troopsInfo;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
} // namespace engine

/// How a trap cell shows, as the trap window lays it out.
enum ProductTrapShoWType : int32_t {
    kTrapShowRefresh = 0,
    kTrapShowNormal = 1,
    kTrapShowSelected = 2,
    kTrapShowProducing = 3,
    kTrapShowOtherProducing = 4,
};

class TrapCell : public engine::TableViewCell, public engine::TouchDelegate, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "productTrapItem";
    static constexpr int kTouchPriority = 2;
    static constexpr int kIconTag = 10;
    static constexpr int kDefaultHeight = 200;

    TrapCell(BuildDataInfoFun* building, troopsInfo* trap, engine::ScrollView* scrollView, int showType);
    ~TrapCell() override;
    static TrapCell* create(BuildDataInfoFun* building, troopsInfo* trap, engine::ScrollView* scrollView, int showType);
    virtual bool init();

    void refreshView(int showType);
    void setBgHeight(float extra);
    int getCellHeight() const;
    void setData(BuildDataInfoFun* building, troopsInfo* trap, engine::ScrollView* scrollView);
    void onTrapBuildBtnClick();
    void onInfoBtnClick();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getShowType() const { return m_showType; }
    troopsInfo* getTrap() const { return m_trapInfo; }
    engine::ControlButton* getBuildButton() const { return m_trapBuildBtn; }
    RVLabel* getCountLabel() const { return m_trapCount; }
    RVLabel* getLimitLabel() const { return m_trapLimitText; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_contentNode;
    /// The world state's own record, kept in place by the replies; not retained.
    troopsInfo* m_trapInfo = nullptr;
    /// The window's list, which holds the cell: not retained, or neither would ever go.
    engine::ScrollView* m_scrollView = nullptr;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_moveNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_trapCount;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_contentText;
    SafeObject<RVLabel> m_trapLimitText;
    SafeObject<RVLabel> m_trapCountTitle;
    SafeObject<engine::ControlButton> m_trapDetailBtn;
    SafeObject<engine::ControlButton> m_trapBuildBtn;
    SafeObject<engine::Scale9Sprite> m_titleBg;
    SafeObject<engine::Scale9Sprite> m_contentBg;
    SafeObject<engine::Scale9Sprite> m_cellBg;
    int m_showType = kTrapShowRefresh;
    BuildDataInfoFun* m_building = nullptr;
    float m_cellBgBaseHeight = 0;
    float m_contentBgBaseHeight = 0;
};
