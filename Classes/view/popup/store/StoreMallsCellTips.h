// The tip that a held chest picture shows in the store: the chest's name over a grid of what it holds, four to a row,
// each entry an icon with its name and count. It lives on the floating-hint layer until that layer is cleared.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include <string>

class RVLabel;

namespace engine {
class Scale9Sprite;
}

class StoreMallsCellTips : public engine::Creatable<StoreMallsCellTips, BasePopWindow> {
public:
    static constexpr int kColumns = 4;
    static constexpr float kColumnWidth = 113.5F;
    static constexpr float kRowHeight = 155;

    StoreMallsCellTips();
    ~StoreMallsCellTips() override;

    /// `contents` is "item;count" entries separated by "|"; width and alignment are not used.
    virtual bool init(const std::string& contents, const std::string& title, int width, int alignment);
    void dealClickClose(engine::Ref* sender, engine::ControlEvent event) {}

    engine::Node* getRewardList() const { return m_rewardList; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_rewardList;
    SafeObject<engine::Scale9Sprite> m_rewardBG;
    SafeObject<RVLabel> m_titleName;
};

/// One entry of the tip: kind 7 or 8 an item (7 a downloadable goods picture), any other kind a resource.
class StoreMallsCellTipsRed : public engine::Creatable<StoreMallsCellTipsRed, engine::Node>, public LayoutBinder {
public:
    static constexpr int kItemKind = 7;
    static constexpr int kPlainItemKind = 8;
    static constexpr engine::Color3B kGrey{90, 85, 81};

    StoreMallsCellTipsRed();
    ~StoreMallsCellTipsRed() override;

    virtual bool init(int kind, int id, int count, int unused, bool grey);
    void setCellData(int kind, int id, int count, int unused, bool grey);
    engine::Node* getMallCellPicNode() const { return m_picNode; }
    RVLabel* getNameText() const { return m_nameText; }
    RVLabel* getNumText() const { return m_numText; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_numText;
    int m_kind = 0;
    int m_id = 0;
    int m_count = 0;
    int m_unused = 0;
    bool m_grey = false;
};
