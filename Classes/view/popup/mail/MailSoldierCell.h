// The soldier icon of the report mails: a picture, a name and a count over a frame, bound from a layout.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"

class MailSoldierCell : public engine::Creatable<MailSoldierCell, engine::Node>, public LayoutBinder {
public:
    ~MailSoldierCell() override = default;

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
