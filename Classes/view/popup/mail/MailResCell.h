// One gathering of a resource report: the mine's name, its tappable coordinates, the date and what came back as a
// grid of item icons, or a notice that nothing came back or that the mine was taken.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class MailShortageInfo;
class RVLabel;

namespace engine {
class Scale9Sprite;
}

class MailResCell : public engine::Creatable<MailResCell, engine::Node>,
                    public LayoutBinder,
                    public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "LetterResourceItem";
    static constexpr float kBaseHeight = 70;
    static constexpr float kOccupiedHeight = 110;
    static constexpr float kEmptyExtra = 30;
    static constexpr float kIconStep = 135;
    static constexpr float kIconRowHeight = 150;
    static constexpr int kIconsPerRow = 4;

    MailResCell();
    ~MailResCell() override;

    bool init(MailShortageInfo* entry);
    void onEnter() override;
    void onExit() override;

    void addItemCell(int count, int index, engine::Node* icon, float step, float rowHeight, int perRow);
    /// The mine's name by the gathered kind: a fixed name at level -1, else the level and the product.
    std::string mineName(int kind) const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    float getHeight() const { return m_height; }
    engine::Node* getBaseNode() const { return m_baseNode; }
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getPointLabel() const { return m_pointLabel; }
    RVLabel* getOccupyLabel() const { return m_aliOccupyLabel; }
    engine::Node* getTouchNode() const { return m_touchNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<MailShortageInfo> m_entry;
    float m_height = kBaseHeight;
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;

    SafeObject<engine::Node> m_baseNode;
    SafeObject<engine::Scale9Sprite> m_bg9Spr;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_pointLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Scale9Sprite> m_underlineSpr;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_aliOccupyLabel;
};
