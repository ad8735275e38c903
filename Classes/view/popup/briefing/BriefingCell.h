// One row of the briefing window: the summary of one report mail with its age, a read or unread look, a title and a
// few content lines, and a way into the full report in the mailbox. Each report kind fills the row its own way.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine
class RVLabel;

/// Lines are laid out top-down inside `m_root`; battle and scouting rows grow their background to fit them.
class BriefingCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "BriefingCell";
    static constexpr float kFirstLineY = -55;

    BriefingCell();
    ~BriefingCell() override;

    virtual bool init();
    void onExit() override;
    void onEnter() override;
    /// Fills the row once; a mail id, or for a gathering row the index of an entry.
    virtual void setData(int value) = 0;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// Shows the age of a mail time (world-time seconds).
    void setMailTime(long mailTime);
    void setReadState(bool unread);

    RVLabel* addContentLabel(const std::string& text);
    RVLabel* addCaptionLabel(const std::string& text, bool grey);
    engine::Node* addCaptionLabelWithIcon(const std::string& text, const std::string& icon, bool grey);
    engine::Node* addResourceSingle(int type, long amount);
    engine::Node* addResourceMulti(const std::map<int, long>& amounts, bool withSign);
    engine::Node* addSeperator();
    engine::Sprite* addImage(const std::string& name, const engine::Vec2& point);
    void updateBGSize();
    float getCellHeight() const;

    void onDetailBtnClick(engine::Ref* sender, engine::ControlEvent event);

    int32_t getMailId() const { return m_mailId; }
    float getNextLineY() const { return m_nextLineY; }
    engine::Node* getRoot() const { return m_root; }
    RVLabel* getTitleTxt() const { return m_titleTxt; }
    RVLabel* getTimeTxt() const { return m_timeTxt; }
    /// Whether the row wears the unread look.
    bool showsUnread() const { return m_barUnread && m_barUnread->isVisible(); }

protected:
    void bindLayout(LayoutBindings& bind) override;
    /// Shows the title line.
    void showTitle(const std::string& text);
    /// The coordinates text of a world position index.
    static std::string coordinatesOf(int32_t positionIndex);

    int32_t m_mailId = 0;
    float m_nextLineY = kFirstLineY;
    SafeObject<engine::ControlButton> m_btnDetail;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Sprite> m_barRead;
    SafeObject<engine::Sprite> m_barUnread;
    SafeObject<RVLabel> m_labelGoto;
    SafeObject<engine::Node> m_root;

private:
    bool m_touchRegistered = false;
};

/// A battle report (mail type 6).
class BriefingCellBattle : public engine::Creatable<BriefingCellBattle, BriefingCell> {
public:
    void setData(int mailId) override;
};

/// A scouting report (mail type 7).
class BriefingCellDetecting : public engine::Creatable<BriefingCellDetecting, BriefingCell> {
public:
    void setData(int mailId) override;
};

/// A monster attack report (mail type 3).
class BriefingCellMonster : public engine::Creatable<BriefingCellMonster, BriefingCell> {
public:
    void setData(int mailId) override;
};

/// One entry of the newest resource gathering report (mail type 5), counted from the newest.
class BriefingCellFarming : public engine::Creatable<BriefingCellFarming, BriefingCell> {
public:
    void setData(int entryIndex) override;
};
