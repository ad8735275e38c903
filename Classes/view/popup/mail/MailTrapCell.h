// The traps of a scout report, one trap kind per row with its count ("~" when it is an estimate).
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string_view>

class RVLabel;

namespace engine {
class Array;
class Scale9Sprite;
} // namespace engine

class MailTrapCell : public engine::Creatable<MailTrapCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterTrapItem";
    static constexpr float kRowHeight = 40;
    static constexpr float kPad = 7;
    static constexpr float kRowFontSize = 22;

    ~MailTrapCell() override;

    /// The cell holds the list while it lives.
    virtual bool init(engine::Array* traps, bool approximate);

    float getCellHeight() const { return m_height; }
    engine::Array* getTraps() const { return m_traps; }
    engine::Node* getRowHolder() const { return m_baseNode; }
    engine::Node* getBackground() const;
    RVLabel* getNameLabel(int row) const { return row == 1 ? m_trapNameLabel1 : m_trapNameLabel2; }
    RVLabel* getNumberLabel(int row) const { return row == 1 ? m_trapNumLabel1 : m_trapNumLabel2; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Array> m_traps;
    float m_height = 0;

    SafeObject<RVLabel> m_trapNameLabel1;
    SafeObject<RVLabel> m_trapNumLabel1;
    SafeObject<RVLabel> m_trapNameLabel2;
    SafeObject<RVLabel> m_trapNumLabel2;
    SafeObject<engine::Node> m_baseNode;
    SafeObject<engine::Scale9Sprite> m_bg9Spr;
};
