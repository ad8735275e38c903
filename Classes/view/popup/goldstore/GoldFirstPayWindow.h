// The frame of a first purchase's rewards: a title, a caption and a scroll area for reward rows, which nothing fills
// yet; `GoldFirstPayAwardCell` is one reward row, an item or a resource with its name and count.
#pragma once

#include "view/popup/goldstore/GoldStoreParts.h"

class RVLabel;

namespace engine {
class ScrollView;
} // namespace engine

class GoldFirstPayAwardCell : public engine::Creatable<GoldFirstPayAwardCell, RvAnimNode> {
public:
    GoldFirstPayAwardCell();
    ~GoldFirstPayAwardCell() override;

    static constexpr std::string_view kLayout = "GoldFirstPayCell";
    static constexpr float kFrameSide = 55;
    static constexpr float kIconSide = 52;

    /// Ids from 10 up are items, the others resource types; with a flag other than 0 the row shows its layout only.
    bool init(int id, int count, int flag);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_iconNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
};

class GoldFirstPayWindow : public engine::Creatable<GoldFirstPayWindow, GoldStoreNode> {
public:
    GoldFirstPayWindow();
    ~GoldFirstPayWindow() override;

    static constexpr std::string_view kLayout = "GoldFirstPayView";
    static constexpr int kTouchPriority = 1;

    /// The integer is kept and read by nothing.
    bool init(int value);
    void setScrollViewfromParent(engine::ScrollView* view) { m_parentScroll = view; }
    engine::ScrollView* getListView() const { return m_listScrollView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_moreLabel;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::ScrollView> m_listScrollView;
    SafeObject<engine::Node> m_touchMoreNode;
    int m_value = 0;
    engine::ScrollView* m_parentScroll = nullptr;
};
