// One reward icon of a report with its name and amount: a resource, gold, experience or an item.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string_view>

class RVLabel;

namespace engine {
class Dictionary;
}

class MailsItemIconCells : public engine::Creatable<MailsItemIconCells, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterItemCell";
    static constexpr int kIconFit = 109;
    static constexpr float kItemSize = 100;

    MailsItemIconCells();
    ~MailsItemIconCells() override;

    bool init(engine::Dictionary* reward);
    void hidedName();
    /// Shows the amount as a loss, in red with a minus.
    void setLoss();

    engine::Node* getPicNode() const { return m_picNode; }
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getNumLabel() const { return m_numLabel; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
};
