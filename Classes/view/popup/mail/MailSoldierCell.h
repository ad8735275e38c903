// The soldier icon of the report mails: the kind's head picture, its name and its count (marked "~" when it is an
// estimate) over a frame, bound from a layout. The alliance war's soldier icon derives from it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"

#include <string>
#include <string_view>

class MailSoldierCell : public engine::Creatable<MailSoldierCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterSoldierItem";
    static constexpr int kSheet = 205;
    static constexpr float kPictureSize = 113;

    ~MailSoldierCell() override = default;

    /// A count below 0 shows no count.
    virtual bool init(const std::string& armId, int count, bool approximate);
    void setBgVisible(bool visible);

    RVLabel* getCountLabel() const { return m_countLabel; }
    RVLabel* getNameLabel() const { return m_nameLabel; }
    engine::Node* getPictureHolder() const { return m_picNode; }
    engine::Node* getBackground() const { return m_bg9Spr; }

    /// The count as the soldier icons write it: "~" for an estimate, then the digits in groups of three.
    static std::string countText(int count, bool approximate);

protected:
    void bindLayout(LayoutBindings& bind) override
    {
        bind.member("m_picNode", m_picNode);
        bind.member("m_nameLabel", m_nameLabel);
        bind.member("m_countLabel", m_countLabel);
        bind.member("m_bg9Spr", m_bg9Spr);
    }

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_countLabel;
    SafeObject<engine::Scale9Sprite> m_bg9Spr;
};
