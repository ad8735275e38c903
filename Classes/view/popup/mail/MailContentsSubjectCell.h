// One subject row of a report body: a title, a value beside it when given, and the two gold looks of a monster
// report's rewards (the kill bonus and first blood).
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
}

class MailContentsSubjectCell : public engine::Creatable<MailContentsSubjectCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterContentTitleItem";

    MailContentsSubjectCell();
    ~MailContentsSubjectCell() override;

    virtual bool init(const std::string& title);
    virtual bool init(const std::string& title, const std::string& value);

    void setsValue(const std::string& value);
    /// The kill-bonus look: the bonus text and the gold background.
    void setKilledGift();
    /// The first-blood look: the decoration and the gold background, the title centred.
    void setsfirBlood();

    RVLabel* getTitleLabel() const { return m_titleLabel; }
    RVLabel* getBonusLabel() const { return m_bonusLabel; }
    RVLabel* getValueLabel() const { return m_valueLabel; }
    engine::Node* getKillNode() const { return m_killNode; }
    engine::Scale9Sprite* getGoldBg() const { return m_goldBg; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_bonusLabel;
    SafeObject<RVLabel> m_valueLabel;
    SafeObject<engine::Node> m_killNode;
    SafeObject<engine::Scale9Sprite> m_goldBg;
};
